/*
 * Keeps the open register's small expenses in the shared dataset. open filters the dataset to one
 * register and stamps that register on every new expense. addNew and beginEdit start an edit that
 * save writes, and removeEmpty deletes the rows with a zero amount when the window closes.
 */
#include "sales/Expenses.h"

#include "sales/CashRegister.h"

#include "core/text/Money.h"
#include "core/text/NumberFormat.h"

#include <QSqlQuery>

namespace expenses {

int ReadOpenCashNumber(QSqlDatabase db)
{
    return cash::ReadState(db).openNumber;
}

void ExpenseBook::open(int cashNumber)
{
    m_cash = cashNumber;
    // Closed first, so the new order and register filter apply when the dataset reopens.
    m_ds.close();
    m_ds.setOrderBy("CAIXA");
    m_ds.setFilter("CAIXA", cashNumber);
    m_ds.setDisplayMask("VALOR", "0.00");
    m_ds.open();
}

void ExpenseBook::close()
{
    if (editing())
        m_ds.cancel();
    m_ds.close();
    m_ds.clearFilter();
}

void ExpenseBook::addNew(QDate today)
{
    m_ds.insert();
    m_ds.setField("DATA", today);
    m_ds.setField("CAIXA", m_cash);
}

void ExpenseBook::beginEdit()
{
    if (m_ds.recNo() >= 0)
        m_ds.edit();
}

bool ExpenseBook::editing() const
{
    return m_ds.state() == Dataset::State::Insert || m_ds.state() == Dataset::State::Edit;
}

QString ExpenseBook::save(const QString& history, const QString& amountText)
{
    if (!editing())
        return {};
    double amount = 0;
    // A blank amount is allowed and stored as NULL; only non-blank text that does not parse is
    // refused.
    if (!amountText.trimmed().isEmpty() && !TryParseAmount(amountText, &amount))
        return "|    Valor invalido -> " + amountText.trimmed() + "  |";
    m_ds.setField("HISTORICO", history.left(kHistoryLength));
    m_ds.setField("VALOR", amountText.trimmed().isEmpty() ? QVariant() : QVariant(RoundMoney(amount)));
    try {
        m_ds.post();
    } catch (const DatabaseError& e) {
        return "|    Despesa nao gravada    |\n" + e.text();
    }
    return {};
}

void ExpenseBook::removeCurrent()
{
    m_ds.remove();
}

int ExpenseBook::removeEmpty()
{
    if (editing())
        m_ds.cancel();
    if (!m_ds.isOpen())
        return 0;
    QVariantList ids;
    for (int row = 0; row < m_ds.recordCount(); ++row)
        if (m_ds.value(row, "VALOR").toDouble() == 0)
            ids << m_ds.value(row, "ID");
    int removed = 0;
    const QSqlDatabase db = m_ds.database();
    RunInTransaction(
        [&] {
            removed = 0;
            for (const QVariant& id : ids) {
                // The database checks the amount again, so a row given an amount on another
                // workstation meanwhile is kept and not counted.
                QSqlQuery& q = ExecCached("DELETE FROM DESPLOJA WHERE ID = ? AND COALESCE(VALOR, 0) = 0", {id}, db);
                removed += q.numRowsAffected() > 0 ? 1 : 0;
            }
        },
        db);
    // Reread so the dataset no longer shows the deleted rows.
    m_ds.refresh();
    return removed;
}

QString HistoryText(const Dataset& ds)
{
    return ds.recNo() >= 0 ? ds.text("HISTORICO") : QString();
}

QString AmountText(const Dataset& ds)
{
    // A NULL amount shows blank rather than 0.00.
    if (ds.recNo() < 0 || ds.field("VALOR").isNull())
        return {};
    return FormatFloat("0.00", ds.asDouble("VALOR"));
}

}
