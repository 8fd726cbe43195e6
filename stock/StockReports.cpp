#include "stock/StockReports.h"

#include "core/data/StockLedger.h"
#include "core/text/Dates.h"
#include "core/text/Money.h"

namespace stockreport {

Period ReadPeriod(const QString& firstText, const QString& lastText)
{
    Period p;
    p.first = ParseDate(firstText);
    p.last = ParseDate(lastText);
    p.ok = p.first.isValid() && p.last.isValid();
    if (!p.ok)
        p.message = kDatesError + " '" + (p.first.isValid() ? lastText : firstText) + "' não é uma data válida";
    return p;
}

std::shared_ptr<report::QueryRows> MinimumStockRows(std::optional<int> group, QSqlDatabase db)
{
    // Stock and minimum are compared as the program shows them, to three decimals: a stock an
    // older workstation left at 2 + 4e-16 is at its minimum of 2 like one stored as 2. ROUND
    // works within 64-bit integers once scaled, so a figure beyond that is compared as it is.
    const auto shown = [](const QString& column) {
        return QStringLiteral("CASE WHEN ABS(%1) < 1E15 THEN ROUND(%1, %2) ELSE %1 END")
            .arg(column, QString::number(stockledger::kStockDecimals));
    };
    QString sql = "SELECT CODIGO, NOME, ESTGERAL, ENTRADA, CUSTO, MINIMO, ESTOQUE, CLASSE, FORNECEDOR, VALOR, "
                  "IMPFISCAL, UNIDADE FROM PRODUTOS WHERE " +
                  shown("ESTGERAL") + " <= " + shown("MINIMO");
    QVariantList params;
    if (group) {
        sql += " AND CLASSE = ?";
        params << *group;
    }
    return std::make_shared<report::QueryRows>(sql + " ORDER BY CLASSE, ID", params, db);
}

std::shared_ptr<report::QueryRows> EntryRows(const Period& p, QSqlDatabase db)
{
    return std::make_shared<report::QueryRows>(
        "SELECT E.CODIGO, E.DATA, E.ENTRADA, E.SAIDA, E.VALOR, E.NFISCAL, E.HISTORICO, "
        "(SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO ORDER BY P.ID) AS NOME "
        "FROM ESTFIC E WHERE E.DATA >= ? AND E.DATA <= ? AND E.ENTRADA <> 0 ORDER BY E.ID",
        QVariantList{p.first, p.last}, db);
}

std::shared_ptr<report::QueryRows> ExitRows(const Period& p, const QString& code, QSqlDatabase db)
{
    QString sql = "SELECT E.CODIGO, E.DATA, E.ENTRADA, E.VALOR, E.SAIDA, E.NFISCAL, E.HISTORICO, "
                  "(SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO ORDER BY P.ID) AS NOME "
                  "FROM ESTFIC E WHERE E.DATA >= ? AND E.DATA <= ? AND E.SAIDA <> 0";
    QVariantList params{p.first, p.last};
    if (!code.trimmed().isEmpty()) {
        sql += " AND E.CODIGO = ?";
        params << code.trimmed();
    }
    return std::make_shared<report::QueryRows>(sql + " ORDER BY E.ID", params, db);
}

StockCard BuildStockCard(const QString& code, const Period& p, QSqlDatabase db)
{
    StockCard card;
    card.opening = ScalarSql("SELECT COALESCE(SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)), 0) FROM ESTFIC "
                             "WHERE CODIGO = ? AND (DATA IS NULL OR DATA < ?)",
                             {code, p.first}, db)
                       .toDouble();
    card.rows = std::make_shared<report::TableRows>(
        QStringList{"CODIGO", "DATA", "HISTORICO", "ENTRADA", "SAIDA", "NFISCAL"});
    QSqlQuery q = ExecSql("SELECT CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL FROM ESTFIC "
                          "WHERE CODIGO = ? AND DATA >= ? AND DATA <= ? ORDER BY DATA, ID",
                          {code, p.first, p.last}, db);
    while (q.next()) {
        const QVariant nf = q.value(5);
        card.rows->addRow({q.value(0), q.value(1), q.value(2).toString().left(30), q.value(3).toDouble(),
                           q.value(4).toDouble(), nf.isNull() ? QStringLiteral("0") : nf.toString()});
    }
    ThrowIfFetchFailed(q);
    return card;
}

std::shared_ptr<report::QueryRows> StockValueRows(std::optional<int> group, QSqlDatabase db)
{
    QString sql = "SELECT P.CODIGO, P.NOME, P.ESTGERAL, P.CUSTO, P.CLASSE, P.FORNECEDOR, P.VALOR, P.IMPFISCAL, "
                  "(SELECT FIRST 1 T.NOME FROM TIPOS T WHERE T.CODIGO = P.CLASSE ORDER BY T.ID) AS GRUPO "
                  "FROM PRODUTOS P WHERE P.ESTGERAL <> 0";
    QVariantList params;
    if (group) {
        sql += " AND P.CLASSE = ?";
        params << *group;
    }
    return std::make_shared<report::QueryRows>(sql + " ORDER BY P.CLASSE, P.ID", params, db);
}

std::optional<Money> StockLineTotal(double stock, double unitValue)
{
    // A unit value beyond the range stays beyond it once rounded, and ProductOf refuses it.
    return ProductOf(stock, RoundMoney(unitValue));
}

} // namespace stockreport
