// Closing a comanda of 10 lines (products, a composition of three items and a split code)
// paid with two methods and a discount: the close as the checkout runs it, next to the
// floor of the same rows written by bare prepared statements in one transaction, the two
// taken in turns round after round until the median ratio is known to a few per cent; then
// the same on a database made the old way and upgraded at start-up.
#include "BenchSupport.h"
#include "TenLineComanda.h"

#include "core/data/Sql.h"
#include "core/data/StockLedger.h"
#include "sales/ComandaClose.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int kComanda = 12;

void seed()
{
    RunInTransaction([] {
        ExecSql("UPDATE CONTCAIXA SET CAIXA = 12");
        ExecSql("INSERT INTO FORMAPAGA (ID, NOME, VALOR, BX, CD) VALUES (GEN_ID(FORMAPAGA,1), 'CARTAO', 0, 'C', 2)");
        ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES,1), 7, 'ANA SOUZA')");
        bench::SeedTenLineCatalogue(1e6);
    });
}

void addComanda()
{
    RunInTransaction([] {
        ExecSql("INSERT INTO CABMESA (ID, MESA, VENDEDOR, CLIENTE, VALOR) VALUES (GEN_ID(CABMESA,1), ?, 5, 7, 0)",
                {kComanda});
        for (const bench::ComandaLine& l : bench::kTenLines)
            ExecSql("INSERT INTO MESA (ID, MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC) "
                    "VALUES (GEN_ID(MESA,1), ?, ?, ?, ?, ?, 5)",
                    {kComanda, QString(l.code), QString("ITEM ") + l.code, l.quant, l.valor});
    });
}

checkout::CloseRequest closeRequest()
{
    checkout::CloseRequest req;
    req.comanda = kComanda;
    req.clientCodeText = "7";
    req.payments = {{{1, "160"}, {2, "100"}, {3, "0"}}};
    req.discountText = "5";
    req.feeText = "2";
    req.openCashDate = "10/03/26";
    return req;
}

void closeComanda()
{
    if (checkout::CloseComanda(closeRequest()).status != checkout::CloseResult::Status::Closed)
        throw DatabaseError("the close was refused");
}

// The floor: the statements of one such sale, each prepared once in the sale's transaction
// (the driver ties a prepared statement to the transaction it was prepared in).
class Floor {
public:
    void write()
    {
        Transaction tx;
        prepare();
        const QDate d(2026, 3, 10);
        run(0, {});
        const int n = m_q[0].next() ? m_q[0].value(0).toInt() : 0;
        run(1, {kComanda});
        run(2, {d, 7});
        run(3, {"01-000124", d, 7, "ANA SOUZA", d, d, 5, n, 12, 158.0});
        run(3, {"02-000124", d, 7, "ANA SOUZA", d, d, 5, n, 12, 100.0});
        run(4, {n, 12, d, "ANA SOUZA", 258.0, 5, kComanda});
        run(5, {d, 2, 252.84, n, 0, "12", 7});
        run(6, {d, 6, 5.0, n, "12", 12});
        // The products' IDs, one read, as the close reads what the lines name up front.
        run(11, {});
        QHash<QString, int> ids;
        while (m_q[11].next())
            ids.insert(m_q[11].value(0).toString(), m_q[11].value(1).toInt());
        // One ledger row per line; the composition's three items and the two split parts
        // add stock exits and decrements of their own.
        for (const bench::ComandaLine& l : bench::kTenLines) {
            const QString code(l.code);
            run(7, {d, 9, 12, l.quant * l.valor, "12", 7, 5, "ITEM " + code, "", n, 10.0});
            if (!code.startsWith('/'))
                run(8, {d, "Cli: 7   Valor: 10", l.quant, n, 5, l.valor, "12", 12, 7, code});
            if (!code.startsWith('/') && !code.startsWith('*'))
                moveStock(-l.quant, ids.value(code));
        }
        for (const char* extra : {"P1", "P2", "P3", "P1", "P2"}) {
            run(8, {d, "Kit: K1   Valor: 50", 1.0, n, 5, 50.0, "12", 12, 7, QString(extra)});
            moveStock(-1.0, ids.value(extra));
        }
        run(10, {kComanda});
        tx.commit();
        m_q.clear();
    }

private:
    void prepare()
    {
        const QString texts[] = {
            "UPDATE EMPRESA SET NUMERADOR = COALESCE(NUMERADOR, 0) + 1 RETURNING NUMERADOR",
            "DELETE FROM CABMESA WHERE MESA = ?",
            "UPDATE CLIENTES SET ULTFATURA = ? WHERE CODIGO = ?",
            "insert into RecArq (id,duplicata,baixa,codigo,nome,emissao,vencimento,vendedor,nfiscal,caixa,valor) "
            "values (GEN_ID(RECARQ,1),?,?,?,?,?,?,?,?,?,?)",
            "insert into Fatura (id,Nota,caixa,Data,Cliente,valor,vendedor,comanda) values "
            "(GEN_ID(FATURA,1),?,?,?,?,?,?,?)",
            "insert into Servico (id,Data,tipo,valor,controle,codigo,comanda,cliente) values "
            "(GEN_ID(SERVICO,1),?,?,?,?,?,?,?)",
            "insert into Servico (id,Data,tipo,valor,controle,comanda,caixa) values (GEN_ID(SERVICO,1),?,?,?,?,?,?)",
            "insert into Servico (id,Data,tipo,caixa,valor,comanda,cliente,codigo,ServicoNome,servico,controle,"
            "Comissao) values (GEN_ID(SERVICO,1),?,?,?,?,?,?,?,?,?,?,?)",
            "insert into EstFic (id,Data,Historico,saida,NFiscal,Vendedor,valor,comanda,Caixa,cliente,codigo) "
            "values (GEN_ID(ESTFIC,1),?,?,?,?,?,?,?,?,?,?)",
            // The stock's own statement, the one every movement runs.
            stockledger::MoveStockSql(),
            "DELETE FROM MESA WHERE MESA = ?",
            "SELECT CODIGO, ID FROM PRODUTOS WHERE CODIGO IN ('P1', 'P2', 'P3', 'P4', 'P5', 'P6', 'P7', 'P8')",
        };
        for (const QString& t : texts) {
            m_q.emplace_back(AppDatabase());
            m_q.back().setForwardOnly(true);
            if (!m_q.back().prepare(t))
                throw DatabaseError(m_q.back().lastError().text());
        }
    }

    // Moves the stock and reads back what was stored, as every movement does.
    void moveStock(double change, int productId)
    {
        run(9, {change, change, change, productId});
        m_q[9].next();
    }

    void run(int i, const QVariantList& params)
    {
        QSqlQuery& q = m_q[i];
        for (int p = 0; p < params.size(); ++p)
            q.bindValue(p, params[p]);
        if (!q.exec())
            throw DatabaseError(q.lastError().text());
    }
    std::vector<QSqlQuery> m_q;
};

} // namespace

int main(int argc, char** argv)
{
    bench::Environment env(argc, argv);
    if (!env.prepare(seed))
        return 3;
    Floor floor;
    bench::RatioInRounds result;
    bench::RegisterRounds(
        "close over floor/10 lines", addComanda, closeComanda, [&floor] { floor.write(); }, &result);
    return bench::RunRoundsAndPrintRatioAlsoUpgraded(env, seed, result);
}
