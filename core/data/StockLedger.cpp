#include "core/data/StockLedger.h"

#include "core/data/BoundedWrite.h"

#include "core/text/ConversionError.h"
#include "core/text/Money.h"

namespace stockledger {

namespace {

double Number(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

// One statement moves the stock and rounds it, so a movement made at the same moment on
// another workstation waits for this one (or fails it, and it is run again) instead of being
// lost. The sum is taken on decimals (each figure to six places, the total rounded half away
// from zero to three), as the program would on the values it shows; figures too large for
// those decimals are summed as they are, and the stock read back is rounded here and checked
// against the range either way.
void MoveStock(int productId, double delta, QSqlDatabase db)
{
    if (productId == 0 || delta == 0)
        return;
    QSqlQuery& q = ExecCached(MoveStockSql(), {delta, delta, delta, productId}, db);
    // A singleton UPDATE ... RETURNING gives a row of NULLs when no row matched.
    const bool moved = q.next() && !q.value(0).isNull();
    ThrowIfFetchFailed(q);
    if (!moved)
        return; // deleted meanwhile: the row alone, as for a code not on file
    const double stored = q.value(0).toDouble();
    const double stock = RoundToDecimals(stored, kStockDecimals);
    if (!InMoneyRange(stock))
        throw ConversionError(OutOfRangeMessage().toStdString());
    if (stock != stored)
        ExecCached("UPDATE PRODUTOS SET ESTGERAL = ? WHERE ID = ?", {stock, productId}, db);
}

// Two texts for every row, empty values bound as NULL: the statement is prepared once per
// transaction whatever the row fills in. CODKIT is named only by a composition's own line
// (a database not yet upgraded has no such column).
void InsertRow(const Movement& m, QSqlDatabase db)
{
    static const QString kInsert = QStringLiteral(
        "INSERT INTO ESTFIC (ID,CODIGO,DATA,HISTORICO,ENTRADA,SAIDA,NFISCAL,VENDEDOR,VALOR,COMANDA,CAIXA,CLIENTE) "
        "VALUES (GEN_ID(ESTFIC,1),?,?,?,?,?,?,?,?,?,?,?)");
    static const QString kInsertKit = QStringLiteral(
        "INSERT INTO ESTFIC (ID,CODIGO,DATA,HISTORICO,ENTRADA,SAIDA,NFISCAL,VENDEDOR,VALOR,COMANDA,CAIXA,CLIENTE,"
        "CODKIT) VALUES (GEN_ID(ESTFIC,1),?,?,?,?,?,?,?,?,?,?,?,?)");
    const QVariant code = m.codigo.isNull() ? QVariant() : QVariant(m.codigo);
    QVariantList params{code,      m.data,    m.historico, m.entrada, m.saida,  m.nfiscal,
                        m.vendedor, m.valor, m.comanda,   m.caixa,   m.cliente};
    const bool kit = m.codkit.isValid() && !m.codkit.isNull();
    if (kit)
        params << m.codkit;
    ExecCached(kit ? kInsertKit : kInsert, params, db);
}

} // namespace

const QString& MoveStockSql()
{
    static const QString kMove =
        QStringLiteral(
            "UPDATE PRODUTOS SET ESTGERAL = IIF(ABS(COALESCE(ESTGERAL, 0)) < 1E12 AND ABS(CAST(? AS DOUBLE PRECISION)) < 1E12, "
            "CAST(ROUND(CAST(COALESCE(ESTGERAL, 0) AS NUMERIC(18, 6)) + CAST(CAST(? AS DOUBLE PRECISION) AS NUMERIC(18, 6)), "
            "%1) AS DOUBLE PRECISION), COALESCE(ESTGERAL, 0) + CAST(? AS DOUBLE PRECISION)) WHERE ID = ? RETURNING ESTGERAL")
            .arg(kStockDecimals);
    return kMove;
}

double Movement::stockDelta() const
{
    return Number(entrada) - Number(saida);
}

int FindProductId(const QString& code, QSqlDatabase db)
{
    const QVariant id = ScalarSql("SELECT FIRST 1 ID FROM PRODUTOS WHERE CODIGO = ? ORDER BY ID", {code}, db);
    return id.isValid() ? id.toInt() : 0;
}

void BookMovementFor(int productId, const Movement& m, QSqlDatabase db)
{
    Transaction tx(db);
    InsertRow(m, db);
    MoveStock(productId, m.stockDelta(), db);
    tx.commit();
}

void BookMovement(const Movement& m, QSqlDatabase db)
{
    Transaction tx(db);
    BookMovementFor(m.codigo.isEmpty() ? 0 : FindProductId(m.codigo, db), m, db);
    tx.commit();
}

void RecordMovement(const Movement& m, QSqlDatabase db)
{
    Transaction tx(db);
    InsertRow(m, db);
    tx.commit();
}

bool ChangeMovement(int id, const MovementEdit& e, QSqlDatabase db)
{
    Transaction tx(db);
    // The lock keeps another workstation from changing the row between this read and the
    // update, so the difference booked is the one really made.
    QSqlQuery old = ExecSql("SELECT CODIGO, ENTRADA, SAIDA FROM ESTFIC WHERE ID = ? WITH LOCK", {id}, db);
    if (!old.next()) {
        ThrowIfFetchFailed(old);
        return false;
    }
    const QString code = old.value(0).toString();
    const double before = Number(old.value(1)) - Number(old.value(2));
    old.finish();
    ExecSql("UPDATE ESTFIC SET DATA = ?, HISTORICO = ?, ENTRADA = ?, SAIDA = ? WHERE ID = ?",
            {e.data, e.historico, e.entrada, e.saida, id}, db);
    const double after = Number(e.entrada) - Number(e.saida);
    if (!code.isEmpty())
        MoveStock(FindProductId(code, db), after - before, db);
    tx.commit();
    return true;
}

bool DeleteMovement(int id, QSqlDatabase db)
{
    Transaction tx(db);
    QSqlQuery q = ExecSql("DELETE FROM ESTFIC WHERE ID = ?", {id}, db);
    const bool deleted = q.numRowsAffected() > 0;
    tx.commit();
    return deleted;
}

QString ProductHeldMessage(const QString& code, const QString& name)
{
    const QString named = name.trimmed().isEmpty() ? QString() : " - " + name.trimmed();
    return HeldElsewhereText("o produto " + code.trimmed() + named);
}

} // namespace stockledger
