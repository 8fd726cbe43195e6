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

Company ReadCompany()
{
    Company c;
    QSqlQuery q = ExecSql("SELECT FIRST 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ FROM EMPRESA");
    if (q.next()) {
        c.name = q.value(0).toString().trimmed();
        c.address = q.value(1).toString().trimmed();
        c.city = q.value(2).toString().trimmed();
        c.state = q.value(3).toString().trimmed();
        c.cnpj = q.value(4).toString().trimmed();
    }
    ThrowIfFetchFailed(q);
    return c;
}

}
