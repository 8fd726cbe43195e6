#include "core/data/LookupQueries.h"

#include "core/data/SchemaUpgrade.h"
#include "core/data/Session.h"

namespace {
// A typed text is compared with names of at most a few dozen characters, so a longer one
// matches nothing either way; it is cut so that the bound value always fits its cast
// (an uncast parameter takes the column's width and a long text failed with "string
// right truncation").
constexpr int kMaxTyped = 400;
// "%" and "_" typed by the user stay wildcards of the pattern ("ANA%SOUZA"), as the salon
// has always searched; the text is a bound value, so they change only what matches.
const QString kLikeName = QStringLiteral("UPPER(NOME) LIKE CAST(? AS VARCHAR(1000))");
const QString kStartingWith = QStringLiteral("NOME STARTING WITH CAST(? AS VARCHAR(1000))");
}

QString ContainsPattern(const QString& typed)
{
    return '%' + typed.left(kMaxTyped).toUpper() + '%';
}

void LookupList::setCurrent(int row)
{
    if (m_rows.isEmpty())
        m_current = -1;
    else
        m_current = qBound(0, row, m_rows.rowCount() - 1);
}

QString LookupList::closeWithCode(const QString& emptyCode)
{
    QString code = currentText("CODIGO");
    if (code.isEmpty() && !emptyCode.isEmpty())
        code = emptyCode;
    Session().SelectedCode = code;
    closeRows();
    return code;
}

void LookupList::reopen(const QString& sql, const QVariantList& params, int initialRows)
{
    m_current = -1;
    m_rows.open(sql, params, initialRows);
    setCurrent(0);
}

// ---------------------------------------------------------------- clients

const QStringList& ClientLookup::GridColumns()
{
    static const QStringList c{"CODIGO", "NOME", "CNPJ", "ENDERECO", "CIDADE", "FONE", "REF"};
    return c;
}

namespace {
QString clientColumns()
{
    return ClientLookup::GridColumns().join(", ");
}
}

void ClientLookup::open()
{
    Session().SelectedCode.clear();
    reopen(QString("SELECT FIRST %1 %2 FROM CLIENTES ORDER BY CODIGO").arg(OpeningLimit).arg(clientColumns()), {},
           0);
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        if (m_rows.text(r, "CODIGO") == "1") {
            setCurrent(r);
            break;
        }
    }
}

QString ClientLookup::SearchSql()
{
    // Rows in code order: the index gives them as they are read, so the first screen
    // does not wait for every match.
    return "SELECT " + clientColumns() + " FROM CLIENTES WHERE " + kLikeName + " ORDER BY CODIGO";
}

bool ClientLookup::search(const QString& typed)
{
    if (typed.toUpper().isEmpty())
        return false;
    reopen(SearchSql(), {ContainsPattern(typed)}, LookupFirstScreenRows);
    return true;
}

QString ClientLookup::close()
{
    return closeWithCode();
}

// ---------------------------------------------------------------- products and compositions

const QStringList& ProductLookup::GridColumns()
{
    static const QStringList c{"CODIGO", "NOME", "VALOR"};
    return c;
}

namespace {
// Products and services for sale. A product without a type is taken as the upgrade's fill
// makes it: a workstation still running an older program writes products without the column,
// whenever it adds one, and an older product whose fill was left for a later start has none
// yet. Empty and blank types count as none.
struct SaleCondition {
    QString sql;
    QVariantList params;
};

SaleCondition saleCondition()
{
    return {QStringLiteral("COALESCE(NULLIF(TIPOPROD, CAST(? AS VARCHAR(15))), CAST(? AS VARCHAR(15))) = ?"),
            {QString(""), FillValue("PRODUTOS", "TIPOPROD"), QStringLiteral("Vendas")}};
}
}

void ProductLookup::open()
{
    m_kind = Kind::Products;
    const SaleCondition sale = saleCondition();
    reopen(QString("SELECT FIRST %1 CODIGO, NOME, VALOR FROM PRODUTOS WHERE %2 ORDER BY NOME, CODIGO")
               .arg(ListLimit)
               .arg(sale.sql),
           sale.params, 0);
    m_rows.setDisplayMask("VALOR", "0.00");
}

void ProductLookup::run(const QString& typed, bool limited)
{
    const QString first = limited ? QString("FIRST %1 ").arg(ListLimit) : QString();
    const QString pattern = ContainsPattern(typed);
    if (m_kind == Kind::Products) {
        // The condition is saleCondition's constant text; its values are bound.
        const SaleCondition sale = saleCondition();
        reopen("SELECT " + first + "CODIGO, NOME, VALOR FROM PRODUTOS WHERE " + kLikeName + " AND " + sale.sql +
                   " ORDER BY NOME, CODIGO",
               QVariantList{pattern} + sale.params, limited ? 0 : LookupFirstScreenRows);
    } else
        reopen("SELECT " + first + "CODIGO, NOME, VALOT AS VALOR FROM KITMASTER WHERE " + kLikeName +
                   " ORDER BY NOME, CODIGO",
               {pattern}, limited ? 0 : LookupFirstScreenRows);
    m_rows.setDisplayMask("VALOR", "0.00");
}

void ProductLookup::setKind(Kind kind, const QString& typed)
{
    m_kind = kind;
    run(typed, true);
}

bool ProductLookup::search(const QString& typed)
{
    if (typed.toUpper().isEmpty())
        return false;
    run(typed, false);
    return true;
}

ProductLookup::Choice ProductLookup::currentChoice() const
{
    Choice c;
    c.code = currentText("CODIGO");
    c.productCode = m_kind == Kind::Compositions ? "*" + c.code : c.code;
    return c;
}

ProductLookup::Choice ProductLookup::close()
{
    const Choice c = currentChoice();
    Session().SelectedCode = c.code;
    Session().SelectedProductCode = c.productCode;
    closeRows();
    return c;
}

// ---------------------------------------------------------------- suppliers

const QStringList& SupplierLookup::GridColumns()
{
    static const QStringList c{"CODIGO", "NOME", "CNPJ"};
    return c;
}

namespace {
// One order for the list and for the locate, so both agree on "the first".
const QString kSupplierOrder = QStringLiteral(" ORDER BY NOME, ID");
}

void SupplierLookup::open()
{
    reopen("SELECT ID, CODIGO, NOME, CNPJ FROM FORNECEDOR" + kSupplierOrder, {}, LookupFirstScreenRows);
}

bool SupplierLookup::locate(const QString& typed)
{
    const QString text = typed.left(kMaxTyped).toUpper();
    if (text.isEmpty())
        return false;
    // The search runs in the database; only the rows up to the one found are read.
    const QVariant id =
        ScalarSql("SELECT FIRST 1 ID FROM FORNECEDOR WHERE " + kStartingWith + kSupplierOrder, {text});
    if (!id.isValid())
        return false;
    const int row = m_rows.find("ID", id);
    if (row < 0)
        return false;
    setCurrent(row);
    return true;
}

QString SupplierLookup::close()
{
    return closeWithCode();
}

// ---------------------------------------------------------------- professionals

const QStringList& ProfessionalLookup::GridColumns()
{
    static const QStringList c{"CODIGO", "NOME"};
    return c;
}

void ProfessionalLookup::open()
{
    reopen(QString("SELECT FIRST %1 ID, CODIGO, NOME FROM VENDEDOR ORDER BY NOME, CODIGO").arg(OpeningLimit), {}, 0);
}

void ProfessionalLookup::search(const QString& typed)
{
    reopen(QString("SELECT FIRST %1 ID, CODIGO, NOME FROM VENDEDOR WHERE %2 ORDER BY NOME, CODIGO")
               .arg(SearchLimit)
               .arg(kLikeName),
           {ContainsPattern(typed)}, 0);
}

QString ProfessionalLookup::close()
{
    return closeWithCode(QStringLiteral("0"));
}

// ---------------------------------------------------------------- cash registers

const QStringList& CashRegisterLookup::GridColumns()
{
    static const QStringList c{"DATA", "CAIXA"};
    return c;
}

void CashRegisterLookup::open()
{
    Session().SelectedCode.clear();
    reopen(QString("SELECT FIRST %1 DATA, CAIXA, COUNT(*) FROM ESTFIC WHERE CAIXA <> ? "
                   "GROUP BY DATA, CAIXA ORDER BY CAIXA DESC, DATA DESC")
               .arg(ListLimit),
           {0}, 0);
}

QString CashRegisterLookup::pick()
{
    const QString cash = currentCash();
    Session().SelectedCode = cash;
    return cash;
}

QString CashRegisterLookup::close()
{
    const QString cash = currentCash();
    closeRows();
    return cash;
}
