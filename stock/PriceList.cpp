#include "stock/PriceList.h"

#include "core/data/Sql.h"

namespace pricelist {

Query BuildQuery(std::optional<int> group)
{
    Query q;
    q.sql = "SELECT CODIGO, CLASSE, NOME, UNIDADE, VALOR FROM PRODUTOS";
    if (group) {
        q.sql += " WHERE CLASSE = ?";
        q.params << *group;
    }
    q.sql += " ORDER BY CLASSE, NOME";
    return q;
}

}
