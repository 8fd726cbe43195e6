#include "clients/ClientMovement.h"

#include "core/text/Money.h"
#include "clients/StoppedClients.h"
#include "core/data/Sql.h"

#include <QSqlQuery>

namespace movement {

QString WholeOrZero(const QString& typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    return ok ? QString::number(n) : QStringLiteral("0");
}

namespace {

struct Move {
    QString code, history, productName;
    bool productFound = false;
    int cash = 0;
    double quantity = 0, value = 0;
    QDate date;
};

std::vector<Move> ReadMoves(int client)
{
    // Sale movements only: a manual stock exit has no sale control number.
    QSqlQuery q = ExecSql(
        "SELECT E.CODIGO, E.HISTORICO, E.CAIXA, E.SAIDA, E.VALOR, E.DATA, "
        "(SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO ORDER BY P.ID) "
        "FROM ESTFIC E WHERE E.CLIENTE = ? AND E.NFISCAL IS NOT NULL ORDER BY E.CODIGO, E.ID",
        {client});
    std::vector<Move> moves;
    while (q.next()) {
        Move m;
        m.code = q.value(0).toString();
        m.history = q.value(1).toString();
        m.cash = q.value(2).toInt();
        m.quantity = q.value(3).toDouble();
        m.value = q.value(4).toDouble();
        m.date = q.value(5).toDate();
        m.productFound = !q.value(6).isNull();
        m.productName = q.value(6).toString();
        moves.push_back(std::move(m));
    }
    ThrowIfFetchFailed(q);
    return moves;
}

}  // namespace

std::vector<Line> Build(const Request& r, const std::function<void(int)>& progress)
{
    bool ok1 = false, ok2 = false;
    int firstCash = r.firstCash.trimmed().toInt(&ok1);
    int lastCash = r.lastCash.trimmed().toInt(&ok2);
    if (!ok1 || !ok2)
        firstCash = lastCash = 0;
    bool productOk = false;
    const int productNumber = r.product.trimmed().toInt(&productOk);
    const bool oneProduct = productOk && productNumber != 0;

    const std::vector<Move> moves = ReadMoves(r.client);
    std::vector<Line> lines;
    int counter = 0;
    const int count = static_cast<int>(moves.size());
    for (int i = 0; i < count; ++i) {
        const Move& m = moves[i];
        if (progress)
            progress(stopped::ProgressPercent(i + 1, count));
        if (oneProduct && m.code.trimmed() != r.product.trimmed())
            continue;
        if (m.cash < firstCash || m.cash > lastCash)
            continue;
        const bool noCode = m.code.trimmed().isEmpty();
        const QString key = (noCode ? m.history.left(30) : m.code).trimmed();
        const QString name = noCode || !m.productFound ? m.history : m.productName;

        Line* line = nullptr;
        if (!r.analytic) {
            for (Line& l : lines)
                if (l.key == key) {
                    line = &l;
                    break;
                }
        }
        if (!line) {
            lines.push_back({});
            line = &lines.back();
            line->quantity = 0;
        }
        line->key = key;
        line->index = ++counter;
        line->name = name;
        line->cash = QString::number(m.cash);
        line->quantity += m.quantity;
        line->value = m.value;
        line->date = m.date;
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.index < b.index; });
    return lines;
}

double Total(const std::vector<Line>& lines)
{
    // Each line to the cent on its decimal product; a stored line beyond the range is left out.
    Money total;
    for (const Line& l : lines)
        if (const std::optional<Money> line = ProductOf(l.quantity, l.value))
            total += *line;
    return total.toDouble();
}

}  // namespace movement
