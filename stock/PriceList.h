#pragma once
#include <QString>
#include <QVariantList>
#include <optional>

// The sale price list: the products of every group or of one, by group code and then name.
namespace pricelist {

struct Query {
    QString sql;
    QVariantList params;
};

// The group's products (none: every product), ordered by CLASSE then NOME.
Query BuildQuery(std::optional<int> group);


}
