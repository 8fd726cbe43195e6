#include "stock/ProductCatalogue.h"

#include "core/data/BoundedWrite.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/Sql.h"
#include "core/text/ConversionError.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"
#include "stock/StockMovement.h"

namespace catalogue {

namespace {

QString amountText(const QVariant& v)
{
    return v.isNull() ? QString() : FormatFloat("0.00", v.toDouble());
}

QString numberText(const QVariant& v)
{
    return v.isNull() ? QString() : FormatNumberForEdit(v.toDouble());
}

// The type a product is shown with: a product without one (empty or blank) as the upgrade's
// fill makes it, as the product search lists it (see FillValue).
QString shownType(const QVariant& stored)
{
    const QString type = stored.toString();
    return type.trimmed().isEmpty() ? FillValue("PRODUTOS", "TIPOPROD").toString() : type;
}

// Whether a product other than `id` has the code.
bool otherProductHas(const QString& code, const QVariant& id)
{
    return ScalarSql("SELECT FIRST 1 ID FROM PRODUTOS WHERE CODIGO = ? AND ID <> ?", {code, id}).isValid();
}

}

QString CodeTakenMessage(const QString& code)
{
    return "O código " + code + " já é de outro produto.\r\nInforme outro código.";
}

QString MovementsKeptMessage(const QString& code)
{
    return "O código " + code + " também é de outro produto:\r\n"
           "as movimentações de estoque desse código foram mantidas.";
}

bool ReadAmount(const QString& text, QVariant* out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *out = QVariant(QMetaType(QMetaType::Double));
        return true;
    }
    double v = 0;
    if (!TryParseAmount(t, &v))
        return false;
    *out = v;
    return true;
}

ProductCatalogue::ProductCatalogue() : m_ds("PRODUTOS", QString(), "CODIGO") {}

void ProductCatalogue::open()
{
    discardNew();
    m_ds.open();
    m_ds.first();
    readGroups();
}

void ProductCatalogue::close()
{
    discardNew();
    m_ds.close();
}

void ProductCatalogue::readGroups()
{
    m_groups.clear();
    QSqlQuery q = ExecSql("SELECT CODIGO, NOME FROM TIPOS ORDER BY NOME, CODIGO");
    while (q.next())
        m_groups.push_back({q.value(0).toInt(), q.value(1).toString().trimmed()});
    ThrowIfFetchFailed(q);
}

QVariant ProductCatalogue::shownId() const
{
    if (editingNew())
        return m_newId;
    if (m_ds.recNo() < 0)
        return QVariant();
    return m_ds.field("ID");
}

ProductFields ProductCatalogue::fields() const
{
    ProductFields f;
    if (editingNew()) {
        f.code = m_newCode;
        f.type = shownType(QVariant());
        f.stock = FormatFloat("0.00", 0);
        return f;
    }
    if (m_ds.recNo() < 0)
        return f;
    f.code = m_ds.text("CODIGO");
    f.group = m_ds.field("CLASSE");
    f.name = m_ds.text("NOME");
    f.unit = m_ds.text("UNIDADE");
    f.cost = amountText(m_ds.field("CUSTO"));
    f.price = amountText(m_ds.field("VALOR"));
    f.commission = numberText(m_ds.field("PESO"));
    f.type = shownType(m_ds.field("TIPOPROD"));
    f.stock = FormatFloat("0.00", m_ds.field("ESTGERAL").toDouble());
    return f;
}

ProductFields ProductCatalogue::startNew()
{
    if (m_ds.state() != Dataset::State::Browse)
        m_ds.cancel();
    discardNew();
    try {
        const int id = NextGeneratorId("PRODUTOS");
        m_newId = id;
        m_newCode = QString::number(id);
    } catch (const DatabaseError&) {
        m_ds.first();
        throw;
    }
    return fields();
}

QString ProductCatalogue::save(const ProductFields& f)
{
    QVariant cost, price, commission;
    if (!ReadAmount(f.cost, &cost))
        return "Custo do produto inválido: " + f.cost.trimmed();
    if (!ReadAmount(f.price, &price))
        return "Valor do produto ou serviço inválido: " + f.price.trimmed();
    if (!ReadAmount(f.commission, &commission))
        return "Comissão inválida: " + f.commission.trimmed();
    if (f.name.trimmed().isEmpty())
        return kMsgNameMissing;

    const bool adding = editingNew();
    if (!adding && m_ds.recNo() < 0)
        return QString();
    const QString code = f.code.trimmed().toUpper().left(14);
    const bool codeChanged = adding || code != m_ds.field("CODIGO").toString();
    const QVariant id = adding ? m_newId : m_ds.field("ID");
    if (adding) {
        m_ds.insert();
        m_ds.setField("ID", m_newId);
    }
    bool taken = false;
    try {
        m_ds.setField("CODIGO", code);
        m_ds.setField("CLASSE", f.group.isValid() && !f.group.isNull() ? QVariant(f.group.toInt())
                                                                       : QVariant(QMetaType(QMetaType::Int)));
        m_ds.setField("NOME", f.name.toUpper().left(40));
        m_ds.setField("UNIDADE", f.unit.toUpper().left(2));
        m_ds.setField("CUSTO", cost);
        m_ds.setField("VALOR", price);
        m_ds.setField("PESO", commission);
        // The type is written when one is chosen: a new product's, or one other than the
        // product is shown with. A product without a type keeps none while it is shown as
        // the fill makes it, and neither button ticked (a type this window does not offer)
        // is no choice.
        if (!f.type.isEmpty() && (adding || f.type != shownType(m_ds.field("TIPOPROD"))))
            m_ds.setField("TIPOPROD", f.type);
        if (adding)
            m_ds.setField("ESTGERAL", 0.0);
        // A second product under a code on file would share its stock card. The code is
        // looked up under the lock every workstation takes before writing a code, so two
        // workstations typing the same code at once cannot both get it.
        // The product's row may be kept by another workstation in the middle of a movement.
        RunBoundedWrite(
            [&] {
                if (codeChanged) {
                    ExecSql("UPDATE GERAID SET ID = ID");
                    taken = otherProductHas(code, id);
                    if (taken)
                        return;
                }
                m_ds.post();
            },
            stockmove::ProductHeldMessage(code, f.name.toUpper().left(40)));
    } catch (const DatabaseError&) {
        m_ds.cancel();
        throw;
    }
    if (taken) {
        m_ds.cancel();
        return CodeTakenMessage(code);
    }
    if (adding) {
        discardNew();
        m_ds.refresh();
        showId(id);
    }
    return QString();
}

bool ProductCatalogue::showId(const QVariant& id)
{
    for (int r = 0; r < m_ds.recordCount(); ++r)
        if (m_ds.value(r, "ID") == id) {
            m_ds.moveTo(r);
            return true;
        }
    return false;
}

void ProductCatalogue::moveTo(int row)
{
    discardNew();
    if (m_ds.state() != Dataset::State::Browse)
        m_ds.cancel();
    m_ds.moveTo(row);
}

bool ProductCatalogue::moveToId(const QVariant& id)
{
    discardNew();
    if (m_ds.state() != Dataset::State::Browse)
        m_ds.cancel();
    return showId(id);
}

bool ProductCatalogue::locate(const QString& code)
{
    if (m_ds.state() != Dataset::State::Browse)
        m_ds.cancel();
    const int before = m_ds.recNo();
    if (code.isEmpty() || !m_ds.locate("CODIGO", code)) {
        if (before >= 0)
            m_ds.moveTo(before);
        return false;
    }
    discardNew();
    return true;
}

bool ProductCatalogue::canDelete() const
{
    return !fields().code.trimmed().isEmpty();
}

QString ProductCatalogue::removeCurrent()
{
    if (m_ds.state() != Dataset::State::Browse)
        m_ds.cancel();
    if (editingNew()) {
        discardNew();
        m_ds.first();
        return QString();
    }
    if (m_ds.recNo() < 0)
        return QString();
    const QVariant id = m_ds.field("ID");
    const QString code = m_ds.text("CODIGO");
    bool shared = false;
    RunBoundedWrite(
        [&] {
            // Movements name a product only by its code: with another product under the same
            // code they are that one's stock card as well.
            shared = otherProductHas(code, id);
            if (!shared)
                ExecSql("DELETE FROM ESTFIC WHERE CODIGO = ?", {code});
            ExecSql("DELETE FROM PRODUTOS WHERE ID = ?", {id});
        },
        stockmove::ProductHeldMessage(code, m_ds.text("NOME")));
    m_ds.refresh();
    m_ds.first();
    return shared ? MovementsKeptMessage(code) : QString();
}

}
