#include "stock/Compositions.h"

#include "core/data/QueryRows.h"
#include "core/data/StockLedger.h"
#include "core/text/Money.h"
#include "core/text/NumberEntry.h"
#include "core/text/NumberFormat.h"

#include <QSqlQuery>

namespace compositions {

namespace {

const QString kListSql = QStringLiteral("SELECT ID,CODIGO, NOME, VALOT, COMISSAO FROM KITMASTER ORDER BY NOME");
const QString kItemsSql = QStringLiteral(
    "SELECT KITPROD.ID, KITPROD.CODIGO, KITPROD.CODPROD, KITPROD.QUANT, PRODUTOS.NOME  FROM KITPROD LEFT JOIN "
    "PRODUTOS ON KITPROD.CODPROD = PRODUTOS.CODIGO  WHERE KITPROD.CODIGO = CAST(? AS VARCHAR(40)) ORDER BY "
    "KITPROD.CODPROD");
const QString kCostSql = QStringLiteral(
    "SELECT kp.CODIGO, kp.CODPROD, COALESCE(kp.QUANT, 0), COALESCE(p.CUSTO, 0) FROM KITPROD kp "
    "LEFT JOIN PRODUTOS p ON p.CODIGO = kp.CODPROD WHERE kp.CODIGO = CAST(? AS VARCHAR(40))");

// The system always wrote numbers with three decimals.
double threeDecimals(double v)
{
    return RoundToDecimals(v, 3);
}

bool isWholeNumber(const QString& text)
{
    int ignored = 0;
    return TryParseWholeNumber(text, &ignored);
}

}

void OpenList(QueryRows& rows, QSqlDatabase db)
{
    rows.setDisplayMask("VALOT", "0.00");
    rows.open(kListSql, {}, 0, db);
}

void OpenItems(QueryRows& rows, const QString& code, QSqlDatabase db)
{
    rows.open(kItemsSql, {code}, 0, db);
}

double CostTotal(const QString& code, QSqlDatabase db)
{
    QSqlQuery q = ExecSql(kCostSql, {code}, db);
    // Each item to four decimals, as the system always valued them, added exactly.
    qint64 total = 0;
    while (q.next()) {
        // An item stored beyond the range (an older database) is left out of the total.
        qint64 item = 0;
        if (ScaledProduct(q.value(2).toDouble(), q.value(3).toDouble(), 4, &item))
            total += item;
    }
    ThrowIfFetchFailed(q);
    return static_cast<double>(total) / 10000.0;
}

QString HeaderCaption(const QString& code, const QString& name)
{
    return code + " | " + name;
}

QString CostCaption(double total)
{
    return "  Total custo R$ " + FormatFloat("0.00", total);
}

QString AlterTitle(const QString& code)
{
    return kAlterTitlePrefix + code;
}

bool IsAlterTitle(const QString& title)
{
    return title.left(kAlterTitlePrefix.size()) == kAlterTitlePrefix;
}

QString CodeFromTitle(const QString& title)
{
    return title.mid(kAlterTitlePrefix.size(), 20).trimmed();
}

std::optional<Fields> Load(const QString& code, QSqlDatabase db)
{
    QSqlQuery q = ExecSql("SELECT FIRST 1 CODIGO, NOME, VALOT, COMISSAO FROM KITMASTER "
                          "WHERE CODIGO = CAST(? AS VARCHAR(40)) ORDER BY ID",
                          {code}, db);
    if (!q.next()) {
        ThrowIfFetchFailed(q);
        return std::nullopt;
    }
    Fields f;
    f.code = q.value(0).toString();
    f.name = q.value(1).toString();
    f.price = FormatFloat("0.00", q.value(2).toDouble());
    f.commission = FormatFloat("0.##", q.value(3).toDouble());
    return f;
}

QString BadNumberMessage(const QString& start, const QString& typed)
{
    return start + typed.trimmed() + "\r\nDigite um número até " + NumberLimitText();
}

SaveResult Save(bool alter, const Fields& typed, QSqlDatabase db)
{
    SaveResult r;
    double price = 0;
    double commission = 0;
    // An empty field is 0; a typed amount that does not read is refused rather than stored
    // as 0, which would sell the composition for nothing.
    if (!typed.price.trimmed().isEmpty() && !TryParseAmount(typed.price, &price)) {
        r.message = BadNumberMessage(kMsgBadPrice, typed.price);
        r.refused = Field::Price;
        return r;
    }
    if (!typed.commission.trimmed().isEmpty() && !TryParseAmount(typed.commission, &commission)) {
        r.message = BadNumberMessage(kMsgBadCommission, typed.commission);
        r.refused = Field::Commission;
        return r;
    }
    r.stored.code = typed.code.trimmed();
    r.stored.name = typed.name.left(kNameLength);
    r.stored.price = FormatNumberForEdit(RoundMoney(price));
    r.stored.commission = FormatNumberForEdit(threeDecimals(commission));

    const QString& code = r.stored.code;
    if (code.isEmpty() || code == "0" || code.size() > kCodeLength) {
        r.message = kMsgInvalidCode;
        r.refused = Field::Code;
        return r;
    }
    if (typed.name.isEmpty()) {
        r.message = kMsgNameRequired;
        r.refused = Field::Name;
        return r;
    }
    const QVariantList values = {r.stored.name, RoundMoney(price), threeDecimals(commission), code};
    if (alter) {
        ExecSql("UPDATE KITMASTER SET NOME = ?, VALOT = ?, COMISSAO = ? WHERE CODIGO = ?", values, db);
        r.saved = true;
        return r;
    }
    bool taken = false;
    RunInTransaction(
        [&] {
            // Two workstations creating the same code wait for each other here; the second
            // then sees the first one's row.
            ExecSql("UPDATE GERAID SET ID = ID", {}, db);
            taken = ScalarSql("SELECT FIRST 1 ID FROM KITMASTER WHERE CODIGO = ?", {code}, db).isValid();
            if (taken)
                return;
            ExecSql("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT, COMISSAO) "
                    "VALUES (GEN_ID(KITMASTER,1), ?, ?, ?, ?)",
                    {code, r.stored.name, RoundMoney(price), threeDecimals(commission)}, db);
        },
        db);
    if (taken) {
        r.message = kMsgCodeTaken;
        r.refused = Field::Code;
        return r;
    }
    r.saved = true;
    return r;
}

void Remove(const QVariant& id, const QString& code, QSqlDatabase db)
{
    RunInTransaction(
        [&] {
            ExecSql("DELETE FROM KITPROD WHERE CODIGO = ?", {code}, db);
            ExecSql("DELETE FROM KITMASTER WHERE ID = ?", {id}, db);
        },
        db);
}

void RemoveItem(const QVariant& itemId, QSqlDatabase db)
{
    ExecSql("DELETE FROM KITPROD WHERE ID = ?", {itemId}, db);
}

CodeCheck CheckProductCode(const QString& typed, QSqlDatabase db)
{
    CodeCheck c;
    c.code = isWholeNumber(typed) ? typed : typed.trimmed();
    c.closeForm = c.code.isEmpty() || c.code == "0";
    QSqlQuery q = ExecSql("SELECT FIRST 1 NOME FROM PRODUTOS WHERE CODIGO = CAST(? AS VARCHAR(40)) ORDER BY ID",
                          {c.code}, db);
    if (q.next()) {
        c.found = true;
        c.productName = q.value(0).toString();
    } else {
        ThrowIfFetchFailed(q);
        c.message = kMsgProductNotFound;
    }
    return c;
}

ItemResult AddItem(const QString& compositionCode, const QString& productCode, const QString& productName,
                   const QString& quantity, QSqlDatabase db)
{
    ItemResult r;
    double quant = 0;
    const TypedNumber typedQuantity = ReadTypedNumber(quantity);
    if (typedQuantity.status == TypedNumber::Status::OutOfRange ||
        typedQuantity.status == TypedNumber::Status::NotANumber) {
        // Said like the price: the user corrects what was typed. Stored, a quantity beyond
        // the range would make every comanda with this composition fail to close.
        r.quantity = quantity;
        r.message = BadNumberMessage(kMsgBadQuantity, quantity);
        return r;
    }
    if (!typedQuantity.read()) {
        r.quantity = "0";
    } else {
        quant = typedQuantity.value;
        r.quantity = quantity;
    }
    // Kept to the decimals of the stock it moves, as a manual movement rounds its quantity: what
    // rounds to 0 consumes nothing and is refused below.
    quant = RoundToDecimals(quant, stockledger::kStockDecimals);
    const QString code = productCode.trimmed();
    // A quantity that reads as zero ("0", "0,00") would post an item that consumes nothing.
    if (code.isEmpty() || code == "0" || productName.isEmpty() || quant == 0) {
        r.message = kMsgFillError;
        return r;
    }
    ExecSql("INSERT INTO KITPROD (ID, CODIGO, CODPROD, QUANT) VALUES (GEN_ID(KITPROD,1), ?, ?, ?)",
            {compositionCode, productCode, quant}, db);
    r.saved = true;
    return r;
}

QString FailureReason(const DatabaseError& e)
{
    if (e.lockConflict)
        return QStringLiteral("outra estação está alterando estes dados; tente novamente.");
    return QStringLiteral("o banco de dados recusou a operação.");
}

}
