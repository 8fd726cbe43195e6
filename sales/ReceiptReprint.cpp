/*
 * Provides the two read-only parts of a receipt reprint. InvoiceLookup reopens the LookupList on
 * FATURA, newest first and limited to a first screen of rows, and current reads the invoice under
 * the cursor. ReadSaleReprint collects the ESTFIC rows of one cash register and control number
 * into items. It sums their totals and takes the date and client name from the first row.
 */
#include "sales/ReceiptReprint.h"

#include <QSqlQuery>

namespace reprint {

const QStringList& InvoiceLookup::GridColumns()
{
    // The six grid columns match the first six selected columns. DATA is selected only so that
    // current can read it.
    static const QStringList c{"TERMINAL", "CAIXA", "NOTA", "CODCLIENTE", "CLIENTE", "VALOR"};
    return c;
}

void InvoiceLookup::open()
{
    // Years of sales make a long list: the newest first, so the list opens on the last sale
    // without reading the older ones.
    reopen("SELECT TERMINAL, CAIXA, NOTA, CODCLIENTE, CLIENTE, VALOR, DATA FROM FATURA "
           "ORDER BY NOTA DESC, ID DESC",
           {}, LookupFirstScreenRows);
    // The mask is set after reopen, on the freshly read rows.
    m_rows.setDisplayMask("VALOR", "0.00");
}

InvoiceLookup::Invoice InvoiceLookup::current() const
{
    Invoice inv;
    // An empty list or an out-of-range cursor gives an Invoice whose valid is false.
    if (m_current < 0 || m_current >= m_rows.rowCount())
        return inv;
    inv.valid = true;
    inv.caixa = m_rows.text(m_current, "CAIXA");
    inv.nota = m_rows.text(m_current, "NOTA");
    inv.data = m_rows.value(m_current, "DATA").toDate();
    inv.cliente = m_rows.text(m_current, "CLIENTE");
    return inv;
}

SaleReprint ReadSaleReprint(const QString& caixaText, const QString& cupomText, QSqlDatabase db)
{
    SaleReprint r;
    // The placeholder name stays when a text does not parse, when no rows match, when the first
    // client is null or when CLIENTES has no such code.
    r.clientName = kClientNotFound;
    bool okCaixa = false, okCupom = false;
    // Blanks are trimmed first, so " 12 " reads as 12, while an empty text fails.
    const int caixa = caixaText.trimmed().toInt(&okCaixa);
    const int cupom = cupomText.trimmed().toInt(&okCupom);
    if (!okCaixa || !okCupom)
        return r;

    // The subquery takes the lowest-ID product for each code. A code with no product yields null,
    // which becomes an empty name.
    QSqlQuery q = ExecSql("SELECT E.CODIGO, E.SAIDA, E.VALOR, E.DATA, E.CLIENTE,"
                          " (SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO ORDER BY P.ID)"
                          " FROM ESTFIC E WHERE E.CAIXA = ? AND E.NFISCAL = ? ORDER BY E.CODIGO, E.ID",
                          {caixa, cupom}, db);
    QVariant firstClient;
    bool first = true;
    while (q.next()) {
        SaleItem it;
        it.code = q.value(0).toString();
        it.quantity = q.value(1).toDouble();
        it.unitValue = q.value(2).toDouble();
        it.name = q.value(5).toString();
        // When ProductOf gives no value, the item's total stays zero and it is flagged, so it adds
        // nothing to the sale total.
        if (const std::optional<Money> total = ProductOf(it.quantity, it.unitValue))
            it.total = *total;
        else
            it.outOfRange = true;
        r.total += it.total;
        // The date and client come from the first row in code order.
        if (first) {
            r.date = q.value(3).toDate();
            firstClient = q.value(4);
            first = false;
        }
        r.items.push_back(it);
    }
    // The fetch is checked after the loop, so a failed fetch is not mistaken for the end of the
    // rows.
    ThrowIfFetchFailed(q);
    // A false value of first means at least one row was read.
    if (!first && !firstClient.isNull()) {
        const QVariant name =
            ScalarSql("SELECT FIRST 1 NOME FROM CLIENTES WHERE CODIGO = ? ORDER BY ID", {firstClient}, db);
        if (name.isValid())
            r.clientName = name.toString();
    }
    return r;
}

}  // namespace reprint
