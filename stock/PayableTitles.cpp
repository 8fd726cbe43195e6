#include "stock/PayableTitles.h"

#include "core/data/Sql.h"
#include "core/text/Dates.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

#include <QDate>
#include <QSqlQuery>

namespace payables {

namespace {

// A masked date field left blank ("  /  /  " or "//").
bool blankDate(const QString& text)
{
    QString t = text;
    return t.remove('/').trimmed().isEmpty();
}

QString dateText(const QVariant& v)
{
    return v.isNull() ? QString() : FormatDate(v.toDate());
}

QString amountText(const QVariant& v)
{
    return v.isNull() ? QString() : FormatFloat("0.00", v.toDouble());
}

QString wholeText(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// The fields read for a save: each a value to write, or null when the field was empty.
struct Parsed {
    QVariant supplier, issue, due, paid, type, value, interest;
};

bool readDate(const QString& text, QVariant* out)
{
    if (blankDate(text))
        return true;
    const QDate d = ParseDate(text);
    if (!d.isValid())
        return false;
    *out = d;
    return true;
}

bool readWhole(const QString& text, QVariant* out)
{
    if (text.trimmed().isEmpty())
        return true;
    int v = 0;
    if (!TryParseWholeNumber(text, &v))
        return false;
    *out = v;
    return true;
}

bool readAmount(const QString& text, QVariant* out)
{
    if (text.trimmed().isEmpty())
        return true;
    Money m;
    if (!Money::parse(text, &m))
        return false;
    *out = m.toDouble();
    return true;
}

SaveResult refuse(Field field, const QString& message)
{
    SaveResult r;
    r.outcome = SaveResult::Outcome::Refused;
    r.field = field;
    r.message = message;
    return r;
}

}  // namespace

QString TypeItem(int code, const QString& name)
{
    return FormatFloatPadded("000", 3, code) + " " + name;
}

TitleEditor::TitleEditor(Dataset& titles, Dataset& moves, Dataset& suppliers, Dataset& types)
    : m_titles(titles), m_moves(moves), m_suppliers(suppliers), m_types(types)
{
}

void TitleEditor::open()
{
    m_titles.close();
    m_titles.clearFilter();
    m_titles.setOrderBy("DUPLICATA, ID");
    m_titles.open();
    m_suppliers.close();
    m_suppliers.clearFilter();
    m_suppliers.setOrderBy("CODIGO, ID");
    m_suppliers.open();
    m_moves.close();
    m_moves.clearFilter();
    m_moves.open();
    m_types.close();
    m_types.clearFilter();
    m_types.setOrderBy("CODIGO, ID");
    m_types.open();
    forgetShown();
    m_mode = Mode::None;
}

void TitleEditor::close()
{
    m_titles.clearFilter();
    for (Dataset* ds : {&m_titles, &m_suppliers, &m_moves, &m_types})
        ds->close();
}

QStringList TitleEditor::typeItems() const
{
    QStringList items;
    for (int i = 0; i < m_types.recordCount(); ++i)
        items << TypeItem(m_types.value(i, "CODIGO").toInt(), m_types.value(i, "NOME").toString());
    return items;
}

Fields TitleEditor::currentFields() const
{
    Fields f;
    if (m_titles.recNo() < 0)
        return f;
    f.title = m_titles.text("DUPLICATA");
    f.supplierCode = wholeText(m_titles.field("CODIGO"));
    f.supplierName = m_titles.text("NOME");
    f.value = amountText(m_titles.field("VALOR"));
    f.interest = amountText(m_titles.field("JUROS"));
    f.type = wholeText(m_titles.field("TIPO"));
    f.bank = m_titles.text("BANCO");
    f.issue = dateText(m_titles.field("EMISSAO"));
    f.due = dateText(m_titles.field("VENCIMENTO"));
    f.paid = dateText(m_titles.field("BAIXA"));
    return f;
}

void TitleEditor::keepChangeOnly()
{
    // A new title's mode ends when a title on file is shown, or confirming would insert that
    // title a second time; "Alterar" pressed before the title was typed still holds.
    if (m_mode == Mode::New)
        m_mode = Mode::None;
}

void TitleEditor::forgetShown()
{
    m_shownId = QVariant();
    m_shownTitle.clear();
}

Lookup TitleEditor::leaveTitle(const QString& typed, Fields* out)
{
    const QString title = typed.trimmed();
    if (title.isEmpty())
        return Lookup::Empty;
    if (!m_titles.locate("DUPLICATA", title) || m_titles.text("DUPLICATA").trimmed() != title) {
        forgetShown();
        return Lookup::NotFound;
    }
    m_shownId = m_titles.field("ID");
    m_shownTitle = title;
    keepChangeOnly();
    *out = currentFields();
    return Lookup::Found;
}

Fields TitleEditor::acceptNew(const Fields& shown)
{
    m_mode = Mode::New;
    forgetShown();
    Fields f;
    f.title = shown.title;
    f.type = shown.type;
    f.bank = shown.bank;
    return f;
}

Fields TitleEditor::showCurrent()
{
    keepChangeOnly();
    if (m_titles.recNo() < 0) {
        forgetShown();
        return {};
    }
    m_shownId = m_titles.field("ID");
    m_shownTitle = m_titles.text("DUPLICATA").trimmed();
    return currentFields();
}

bool TitleEditor::supplierName(const QString& code, QString* name)
{
    int c = 0;
    if (!TryParseWholeNumber(code, &c) || !m_suppliers.locate("CODIGO", c))
        return false;
    *name = m_suppliers.text("NOME");
    return true;
}

bool TitleEditor::supplierByCode(const QString& code, QString* codeOut, QString* name)
{
    m_suppliers.refresh();
    int c = 0;
    if (!TryParseWholeNumber(code, &c) || !m_suppliers.locate("CODIGO", c))
        return false;
    *codeOut = wholeText(m_suppliers.field("CODIGO"));
    *name = m_suppliers.text("NOME");
    return true;
}

void TitleEditor::startNew()
{
    m_mode = Mode::None;
    forgetShown();
}

void TitleEditor::startChange()
{
    m_mode = Mode::Change;
}

SaveResult TitleEditor::save(const Fields& f, bool clearPaid)
{
    const QString title = f.title.trimmed().left(kTitleLength);
    if (title.isEmpty())
        return {};
    if (m_mode != Mode::New && (!m_shownId.isValid() || title != m_shownTitle)) {
        SaveResult r;
        r.outcome = SaveResult::Outcome::NotShown;
        return r;
    }

    Parsed p;
    if (!readWhole(f.supplierCode, &p.supplier))
        return refuse(Field::SupplierCode, "Código do fornecedor inválido: " + f.supplierCode.trimmed());
    if (!readDate(f.issue, &p.issue))
        return refuse(Field::Issue, "Data de emissão inválida: " + f.issue);
    if (!readDate(f.due, &p.due))
        return refuse(Field::Due, "Data de vencimento inválida: " + f.due);
    if (!readDate(f.paid, &p.paid))
        return refuse(Field::Paid, "Data da baixa inválida: " + f.paid);
    // A type code that is not a number (such as "Ban", left by the list's prompt) is simply
    // not stored.
    if (!readWhole(f.type, &p.type))
        p.type = QVariant();
    if (!readAmount(f.value, &p.value))
        return refuse(Field::Value, "Valor inválido: " + f.value.trimmed());
    if (!readAmount(f.interest, &p.interest))
        return refuse(Field::Interest, "Juros inválido: " + f.interest.trimmed());

    // Texts are written as typed, an empty one as an empty text.
    const QString name = f.supplierName.isNull() ? QString("") : f.supplierName.left(kNameLength);
    const QString bank = f.bank.isNull() ? QString("") : f.bank.left(kBankLength);
    const Mode mode = m_mode;
    const QVariant shownId = m_shownId;
    QVariant savedId;

    RunInTransaction([&] {
        if (mode == Mode::New) {
            savedId = NextGeneratorId("PAGARQ");
            ExecSql("INSERT INTO PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, TIPO, VALOR, "
                    "JUROS, BANCO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {savedId, title, p.supplier, name, p.issue, p.due, p.paid, p.type, p.value, p.interest, bank});
        } else {
            // Only what was typed is written; an empty field keeps the stored value.
            QStringList sets{"DUPLICATA = ?", "NOME = ?", "BANCO = ?"};
            QVariantList params{title, name, bank};
            const std::pair<const char*, const QVariant*> optional[] = {
                {"CODIGO", &p.supplier}, {"EMISSAO", &p.issue}, {"VENCIMENTO", &p.due}, {"BAIXA", &p.paid},
                {"TIPO", &p.type},       {"VALOR", &p.value},   {"JUROS", &p.interest}};
            for (const auto& [column, value] : optional) {
                if (value->isNull())
                    continue;
                sets << QString::fromLatin1(column) + " = ?";
                params << *value;
            }
            if (clearPaid && p.paid.isNull())
                sets << "BAIXA = NULL";
            params << shownId;
            QSqlQuery q = ExecSql("UPDATE PAGARQ SET " + sets.join(", ") + " WHERE ID = ?", params);
            if (q.numRowsAffected() == 0)
                throw DatabaseError("O título foi excluído em outra estação.");
            savedId = shownId;
        }
        if (mode == Mode::New || mode == Mode::Change) {
            const bool created = mode == Mode::New;
            ExecSql("INSERT INTO PAGFIC (ID, DUPLICATA, CODIGO, DATA, VENCIMENTO, VALOR, JUROS, DC) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {NextGeneratorId("PAGFIC"), title, p.supplier, created ? p.issue : p.paid, p.due, p.value,
                     p.interest, created ? "D" : "C"});
        }
    });

    m_mode = Mode::None;
    forgetShown();
    m_titles.refresh();
    m_moves.refresh();
    SaveResult r;
    r.outcome = SaveResult::Outcome::Saved;
    return r;
}

bool TitleEditor::removeShown(const Fields& f)
{
    if (!m_shownId.isValid())
        return false;
    int supplier = 0;
    if (!TryParseWholeNumber(f.supplierCode, &supplier))
        supplier = 0;
    const QString title = f.title.trimmed();
    const QVariant id = m_shownId;
    RunInTransaction([&] {
        ExecSql("DELETE FROM PAGARQ WHERE ID = ?", {id});
        ExecSql("DELETE FROM PAGFIC WHERE CODIGO = ? AND TRIM(DUPLICATA) = ?", {supplier, title});
    });
    m_mode = Mode::None;
    forgetShown();
    m_titles.refresh();
    m_moves.refresh();
    return true;
}

}  // namespace payables
