#pragma once
#include "core/data/Sql.h"

#include <QString>

namespace report {
class Band;
}

// The company row (EMPRESA) as the report forms print it in their heading.
struct CompanyHeading {
    QString name, address, city, state, cnpj;
};

// The first EMPRESA row; empty texts when there is none. Throws DatabaseError.
CompanyHeading ReadCompanyHeading(QSqlDatabase db = AppDatabase());

// The company lines of a report heading, labels at x 0 and values at x 28, one line every
// 5 mm from y; name and address valueWidth wide. Four lines: "EMPRESA", "ENDEREÇO",
// "CIDADE", then "ESTADO" with "CNPJ" beside it.
void PrintCompanyLines(report::Band& band, double y, double valueWidth, const CompanyHeading& company);
// The same with the state beside the city, unlabelled, and "CNPJ" on the fourth line.
void PrintCompanyLinesStateBesideCity(report::Band& band, double y, double valueWidth,
                                      const CompanyHeading& company);
