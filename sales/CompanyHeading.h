#pragma once
#include "core/data/Sql.h"

#include <QString>

// The company row (EMPRESA) as the report forms print it in their heading.
struct CompanyHeading {
    QString name, address, city, state, cnpj;
};

// The first EMPRESA row; empty texts when there is none. Throws DatabaseError.
CompanyHeading ReadCompanyHeading(QSqlDatabase db = AppDatabase());
