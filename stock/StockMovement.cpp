#include "stock/StockMovement.h"

#include "core/data/BoundedWrite.h"
#include "core/data/StockLedger.h"
#include "core/text/Dates.h"
#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

#include <stdexcept>

namespace stockmove {

namespace {

QVariant NumberOrNull(const QString& text)
{
    double v = 0;
    return TryParseAmount(text, &v) ? QVariant(v) : QVariant();
}

// A typed quantity as the stock keeps it: rounded to the stock's decimals, half away from zero
// (the close of a comanda books its exits the same way), so the row and the stock it moves
// hold the same figure. Empty when the text does not read.
QVariant QuantityOrNull(const QString& text)
{
    const QVariant v = NumberOrNull(text);
    return v.isValid() ? QVariant(RoundToDecimals(v.toDouble(), stockledger::kStockDecimals)) : QVariant();
}

bool beyondRange(const QString& text)
{
    bool outOfRange = false;
    TryParseAmount(text, nullptr, &outOfRange);
    return outOfRange;
}

// The product a stock card row belongs to, for the message when its row is held.
QString rowProductHeld(int movementId, QSqlDatabase db)
{
    QSqlQuery q = ExecSql("SELECT FIRST 1 E.CODIGO, (SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO "
                          "ORDER BY P.ID) FROM ESTFIC E WHERE E.ID = ?",
                          {movementId}, db);
    const bool found = q.next();
    ThrowIfFetchFailed(q);
    // A row without a product is named as a row.
    if (!found || q.value(0).toString().trimmed().isEmpty())
        return HeldElsewhereText(QStringLiteral("o lançamento"));
    return ProductHeldMessage(q.value(0).toString(), q.value(1).toString());
}

QVariant DateOrNull(const QString& text)
{
    const QDate d = IsValidDate(text) == "S" ? ParseDate(text) : QDate();
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

ProductInfo FindProduct(const QString& code, QSqlDatabase db)
{
    ProductInfo p;
    QSqlQuery q = ExecSql("SELECT FIRST 1 ID, CODIGO, NOME, VALOR, FORNECEDOR, ESTGERAL FROM PRODUTOS "
                          "WHERE CODIGO = ? ORDER BY ID",
                          {code}, db);
    if (q.next()) {
        p.found = true;
        p.id = q.value(0).toInt();
        p.code = q.value(1).toString();
        p.name = q.value(2).toString();
        p.price = q.value(3).toDouble();
        p.supplier = q.value(4);
        p.stock = q.value(5).toDouble();
    }
    ThrowIfFetchFailed(q);
    return p;
}

QString SupplierName(const QString& codeText, bool* found, QSqlDatabase db)
{
    int code = 0;
    *found = false;
    if (!TryParseWholeNumber(codeText.trimmed(), &code))
        return {};
    const QVariant v = ScalarSql("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE CODIGO = ? ORDER BY ID", {code}, db);
    *found = v.isValid();
    return v.toString();
}

QString StockText(double stock)
{
    return FormatFloat("#,##0.000", stock);
}

QString CheckManualMovement(const ManualMovement& m, QSqlDatabase db)
{
    // A code not on file would book the movement on the product found last.
    if (m.productCode.trimmed().isEmpty() || !FindProduct(m.productCode.trimmed(), db).found)
        return kProductNotFound;
    // An empty date or quantity leaves its column empty; a typed one that does not read
    // would be dropped without a word (a movement dated nowhere, or a stock that does not
    // move by what was typed).
    if (!QString(m.dateText).remove(' ').remove('/').isEmpty() && IsValidDate(m.dateText) != "S")
        return QStringLiteral("Data inválida");
    if (!m.quantityText.trimmed().isEmpty() && !NumberOrNull(m.quantityText).isValid())
        return QStringLiteral("Quantidade inválida");
    if (beyondRange(m.priceText))
        return OutOfRangeMessage();
    return {};
}

void BookManualMovement(const ManualMovement& m, QSqlDatabase db)
{
    const QString problem = CheckManualMovement(m, db);
    if (!problem.isEmpty())
        throw std::invalid_argument(problem.toStdString());
    // "0" is an exit; any other movement code books an entry.
    const bool entry = m.movementCode.trimmed() != "0";
    const QVariant quantity = QuantityOrNull(m.quantityText);
    const QVariant price = NumberOrNull(m.priceText);
    RunBoundedWrite(
        [&] {
            const ProductInfo p = FindProduct(m.productCode.trimmed(), db);
            const HeldRowSubject held(ProductHeldMessage(p.code, p.name));
            stockledger::Movement row;
            row.codigo = p.code;
            row.data = DateOrNull(m.dateText);
            row.historico = m.history.toUpper();
            (entry ? row.entrada : row.saida) = quantity;
            stockledger::BookMovementFor(p.id, row, db);
            if (entry && price.isValid())
                ExecSql("UPDATE PRODUTOS SET VALOR = ? WHERE ID = ?", {price, p.id}, db);
        },
        ProductHeldMessage(m.productCode, QString()), db);
}

std::vector<MovementRow> ProductMovements(const QString& code, QSqlDatabase db)
{
    std::vector<MovementRow> rows;
    QSqlQuery q = ExecSql("SELECT ID, CODIGO, DATA, CCUSTO, HISTORICO, ENTRADA, SAIDA FROM ESTFIC "
                          "WHERE CODIGO = ? ORDER BY ID",
                          {code}, db);
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate(), q.value(3),
                        q.value(4).toString(), q.value(5), q.value(6)});
    ThrowIfFetchFailed(q);
    return rows;
}

void SaveMovementEdit(int id, const QString& dateText, const QString& history, const QString& entradaText,
                      const QString& saidaText, QSqlDatabase db)
{
    QVariant date;
    if (!QString(dateText).remove(' ').remove('/').isEmpty()) {
        date = DateOrNull(dateText);
        if (!date.isValid())
            throw std::invalid_argument("Data inválida");
    }
    // A number beyond the range would otherwise be stored as an empty quantity.
    if (beyondRange(entradaText) || beyondRange(saidaText))
        throw std::invalid_argument(OutOfRangeMessage().toStdString());
    // An empty quantity is allowed (an entry turned into an exit); a text that is no number
    // is a typing slip and would silently empty the quantity and move the stock.
    for (const QString& q : {entradaText, saidaText})
        if (!q.trimmed().isEmpty() && !NumberOrNull(q).isValid())
            throw std::invalid_argument("Quantidade inválida");
    const QString h = history.toUpper();
    // The row and the stock it moves are the product's: a held one is named by the product.
    const QString held = rowProductHeld(id, db);
    RunBoundedWrite(
        [&] {
            stockledger::ChangeMovement(id, {date, h.isEmpty() ? QVariant() : QVariant(h), QuantityOrNull(entradaText),
                                             QuantityOrNull(saidaText)},
                                        db);
        },
        held, db);
}

bool DeleteMovement(int id, QSqlDatabase db)
{
    bool deleted = false;
    const QString held = rowProductHeld(id, db);
    RunBoundedWrite([&] { deleted = stockledger::DeleteMovement(id, db); }, held, db);
    return deleted;
}

QString BookedText(const ManualMovement& m, const QString& productName)
{
    const QString kind = m.movementCode.trimmed() == "0" ? QStringLiteral("Saida") : QStringLiteral("Entrada");
    // The figure booked, which may be the typed one rounded to the stock's decimals.
    const QVariant quantity = QuantityOrNull(m.quantityText);
    const QString figure = quantity.isValid() ? FormatNumberForEdit(quantity.toDouble()) : m.quantityText.trimmed();
    return QStringLiteral("%1 de %2 gravada: %3").arg(kind, figure, productName);
}

} // namespace stockmove
