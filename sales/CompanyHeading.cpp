/*
 * Reads the first EMPRESA row for report headings, leaving the texts empty when the table has
 * none.
 */
#include "sales/CompanyHeading.h"

#include <QSqlQuery>

CompanyHeading ReadCompanyHeading(QSqlDatabase db)
{
    QSqlQuery q = ExecSql("SELECT FIRST 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ FROM EMPRESA", {}, db);
    CompanyHeading h;
    if (q.next()) {
        h.name = q.value(0).toString();
        h.address = q.value(1).toString();
        h.city = q.value(2).toString();
        h.state = q.value(3).toString();
        h.cnpj = q.value(4).toString();
    }
    // Checked after next() so that a failed fetch throws rather than reading as no company.
    ThrowIfFetchFailed(q);
    return h;
}
