#include "core/report/CompanyHeading.h"

#include "core/report/Report.h"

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
    ThrowIfFetchFailed(q);
    return h;
}

namespace {

void printNameAddressCity(report::Band& band, double y, double valueWidth, const CompanyHeading& company)
{
    band.text(0, y, "EMPRESA").bold();
    band.text(28, y, valueWidth, company.name);
    band.text(0, y + 5, "ENDEREÇO").bold();
    band.text(28, y + 5, valueWidth, company.address);
    band.text(0, y + 10, "CIDADE").bold();
    band.text(28, y + 10, 80, company.city);
}

}

void PrintCompanyLines(report::Band& band, double y, double valueWidth, const CompanyHeading& company)
{
    printNameAddressCity(band, y, valueWidth, company);
    band.text(0, y + 15, "ESTADO").bold();
    band.text(28, y + 15, 20, company.state);
    band.text(60, y + 15, "CNPJ").bold();
    band.text(75, y + 15, 80, company.cnpj);
}

void PrintCompanyLinesStateBesideCity(report::Band& band, double y, double valueWidth,
                                      const CompanyHeading& company)
{
    printNameAddressCity(band, y, valueWidth, company);
    band.text(110, y + 10, 20, company.state);
    band.text(0, y + 15, "CNPJ").bold();
    band.text(28, y + 15, 80, company.cnpj);
}
