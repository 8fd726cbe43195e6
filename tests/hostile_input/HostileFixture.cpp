#include "HostileFixture.h"

#include <QRegularExpression>

namespace hostile {

void ResetSalon()
{
    for (const char* t : {"CLIENTES", "VENDEDOR", "PRODUTOS", "KITMASTER", "KITPROD", "ESTFIC", "CABMESA", "MESA",
                          "FORMAPAGA", "FATURA", "SERVICO", "RECARQ", "CONTDATA", "DESPLOJA"})
        ExecSql(QString("DELETE FROM ") + t);
    ExecSql("UPDATE EMPRESA SET NUMERADOR = 123");
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 12, NUMEDADOR = 12");
    ExecSql("INSERT INTO CONTDATA (ID, CAIXA, DATA, ABERTURA) VALUES (NEXT VALUE FOR CONTDATA, 12, '2026-03-10', 0)");
    const QString method = "INSERT INTO FORMAPAGA (ID, NOME, VALOR, BX, CD) VALUES (GEN_ID(FORMAPAGA,1), ?, 0, ?, ?)";
    ExecSql(method, {"DINHEIRO", "S", 1});
    ExecSql(method, {"CARTAO", "C", 2});
    ExecSql(method, {"A PRAZO", "N", 3});
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES,1), 7, 'ANA SOUZA')");
    ExecSql("INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(VENDEDOR,1), 5, 'CARLA')");
    const QString product =
        "INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, PESO, VALOR) VALUES (GEN_ID(PRODUTOS,1), ?, ?, ?, 0, 25)";
    ExecSql(product, {"P1", "CORTE", 0});
    ExecSql(product, {"10", "ESMALTE", 5});
}

void AddComanda(int mesa, const std::vector<std::pair<double, double>>& quantPrice)
{
    ExecSql("INSERT INTO CABMESA (ID, MESA, VENDEDOR, CLIENTE, VALOR, STATUS) VALUES (GEN_ID(CABMESA,1), ?, 5, 7, 0, 0)",
            {mesa});
    for (const auto& [q, v] : quantPrice)
        ExecSql("INSERT INTO MESA (ID, MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC) VALUES (GEN_ID(MESA,1), ?, '10', "
                "'ESMALTE', ?, ?, 5)",
                {mesa, q, v});
}

RowList Snapshot()
{
    RowList all;
    for (const char* sql :
         {"SELECT NUMERADOR FROM EMPRESA", "SELECT CAIXA, NUMEDADOR FROM CONTCAIXA",
          "SELECT CAIXA, DATA, ABERTURA FROM CONTDATA ORDER BY ID", "SELECT CODIGO, ULTFATURA FROM CLIENTES",
          "SELECT CODIGO, ESTGERAL, VALOR, CUSTO FROM PRODUTOS ORDER BY CODIGO",
          "SELECT MESA, VALOR FROM CABMESA ORDER BY ID", "SELECT MESA, CODIGO, QUANT, VALOR FROM MESA ORDER BY ID",
          "SELECT COUNT(*) FROM FATURA", "SELECT COUNT(*) FROM SERVICO", "SELECT COUNT(*) FROM RECARQ",
          "SELECT COUNT(*) FROM ESTFIC", "SELECT HISTORICO, VALOR FROM DESPLOJA ORDER BY ID"}) {
        all.push_back(sql);
        const RowList rows = testdb::RowStrings(sql);
        all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
}

QStringList NotNumbers()
{
    return {"NaN", "nan", "inf", "-inf", "Infinity", "0x10", "12,34,5", "1,000.00", "--1",
            "'; DELETE FROM MESA; --", "1' OR '1'='1", "%", "_", QString(10000, 'A'), QString(400, '9') + "x"};
}

QStringList BeyondRange()
{
    return {"1e308", "1E400", "-1,7976931348623157E308", "1E12", "100000000000", "-100000000000", "99999999999999999999", QString(400, '9'), "100000000000,00",
            "99999999999,995"};
}

bool LooksRaw(const QString& message)
{
    static const QRegularExpression raw(
        "\\b(SELECT|INSERT|UPDATE|DELETE FROM|VALUES|WHERE)\\b|Unable to|Could not|Dynamic SQL|statement",
        QRegularExpression::CaseInsensitiveOption);
    return raw.match(message).hasMatch();
}

} // namespace hostile
