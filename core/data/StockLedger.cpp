#include "core/data/StockLedger.h"

#include <QStringList>

namespace stockledger {

namespace {

double Number(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

void MoveStock(int productId, double delta, QSqlDatabase db)
{
    if (productId == 0 || delta == 0)
        return;
    ExecCached("UPDATE PRODUTOS SET ESTGERAL = COALESCE(ESTGERAL, 0) + ? WHERE ID = ?", {delta, productId}, db);
}

void InsertRow(const Movement& m, QSqlDatabase db)
{
    struct Column {
        const char* name;
        const QVariant* value;
    };
    const Column columns[] = {{"DATA", &m.data},         {"HISTORICO", &m.historico}, {"ENTRADA", &m.entrada},
                              {"SAIDA", &m.saida},       {"NFISCAL", &m.nfiscal},     {"VENDEDOR", &m.vendedor},
                              {"VALOR", &m.valor},       {"COMANDA", &m.comanda},     {"CAIXA", &m.caixa},
                              {"CLIENTE", &m.cliente},   {"CODKIT", &m.codkit}};
    QStringList names{"ID"};
    QStringList marks{"GEN_ID(ESTFIC,1)"};
    QVariantList params;
    if (!m.codigo.isNull()) {
        names << "CODIGO";
        marks << "?";
        params << m.codigo;
    }
    for (const Column& c : columns) {
        if (!c.value->isValid() || c.value->isNull())
            continue;
        names << QString::fromLatin1(c.name);
        marks << "?";
        params << *c.value;
    }
    ExecCached("INSERT INTO ESTFIC (" + names.join(',') + ") VALUES (" + marks.join(',') + ")", params, db);
}

} // namespace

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

} // namespace stockledger
