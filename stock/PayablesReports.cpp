#include "stock/PayablesReports.h"

#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"
#include "stock/PayableTitles.h"

#include <QSqlQuery>

namespace payreports {

QStringList TypeItems(QSqlDatabase db)
{
    QStringList items{kAllTypes};
    QSqlQuery q = ExecSql("SELECT CODIGO, NOME FROM TIPBAIXA ORDER BY CODIGO, ID", {}, db);
    while (q.next())
        items << payables::TypeItem(q.value(0).toInt(), q.value(1).toString());
    ThrowIfFetchFailed(q);
    return items;
}

Period ReadPeriod(const QString& firstDate, const QString& lastDate)
{
    Period p;
    p.first = ParseDate(firstDate);
    p.last = ParseDate(lastDate);
    p.ok = p.first.isValid() && p.last.isValid();
    return p;
}

bool ReadSupplier(const QString& text, int* code)
{
    if (text.trimmed().isEmpty()) {
        *code = 0;
        return true;
    }
    return TryParseWholeNumber(text, code);
}

QString SupplierFieldText(const QString& typed)
{
    double number = 0;
    return TryParseNumber(typed.trimmed(), &number) ? typed.trimmed() : QStringLiteral("0");
}

namespace {

// The settlement type chosen: -1 for every type; false when the item names none.
bool readType(const QString& item, int* type)
{
    const QString head = item.left(3);
    if (head == "000") {
        *type = -1;
        return true;
    }
    return TryParseWholeNumber(head, type);
}

const char* dateColumn(Kind k)
{
    switch (k) {
    case Kind::Settled: return "BAIXA";
    case Kind::Issued: return "EMISSAO";
    default: return "VENCIMENTO";
    }
}

QDate dateOf(const QSqlQuery& q, int col)
{
    const QVariant v = q.value(col);
    return v.isNull() ? QDate() : v.toDate();
}

}  // namespace

QString CheckRequest(const Request& r)
{
    if (r.kind == Kind::Settled) {
        if (r.typeItem == kTypePrompt)
            return kMsgNoType;
        int type = 0;
        if (!readType(r.typeItem, &type))
            return kMsgBadType;
    }
    if (!ReadPeriod(r.firstDate, r.lastDate).ok)
        return kMsgBadDates;
    return {};
}

void StageTitles(const Request& r, std::vector<BalanceteRow>& rows, QSqlDatabase db)
{
    rows.clear();
    const Period p = ReadPeriod(r.firstDate, r.lastDate);
    const QString date = QString::fromLatin1(dateColumn(r.kind));
    QString sql = "SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO FROM PAGARQ "
                  "WHERE " + date + " BETWEEN ? AND ?";
    QVariantList params{p.first, p.last};
    if (r.kind == Kind::Settled) {
        int type = -1;
        readType(r.typeItem, &type);
        if (type >= 0) {
            sql += " AND TIPO = ?";
            params << type;
        }
    } else {
        int supplier = 0;
        if (!ReadSupplier(SupplierFieldText(r.supplier), &supplier)) {
            sql += " AND 1 = 0";  // a code with decimals: no supplier has it
        } else if (supplier != 0) {
            sql += " AND CODIGO = ?";
            params << supplier;
        }
    }
    if (r.kind == Kind::Due || r.kind == Kind::BySupplier) {
        if (r.status == Status::OpenOnly)
            sql += " AND BAIXA IS NULL";
        else if (r.status == Status::Settled)
            sql += " AND BAIXA IS NOT NULL";
    }
    sql += " ORDER BY " + date + ", DUPLICATA, ID";

    QSqlQuery q = ExecSql(sql, params, db);
    while (q.next()) {
        BalanceteRow b;
        b.Duplicata = q.value(0).toString();
        b.Codigo = q.value(1).toInt();
        b.Cliente = q.value(2).toString();
        b.Emissao = dateOf(q, 3);
        b.Vencimento = dateOf(q, 4);
        b.baixa = dateOf(q, 5);
        b.Valor = q.value(6).toDouble();
        b.Juros = q.value(7).toDouble();
        b.Tipo = q.value(8).isNull() ? QString() : QString::number(q.value(8).toInt());
        rows.push_back(std::move(b));
    }
    ThrowIfFetchFailed(q);
}

QString FailureReason(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DatabaseError*>(&e))
        return ShortReason(*db);
    return QString::fromStdString(e.what());
}

QString PeriodText(const Request& r)
{
    return r.firstDate + " A " + r.lastDate;
}

CardQuery SupplierCardQuery(int supplier, const QDate& first, const QDate& last)
{
    return {"SELECT DATA, DUPLICATA, VALOR, DC, "
            "CASE WHEN DC = 'D' THEN VALOR ELSE 0 END AS DEBITO, "
            "CASE WHEN DC = 'D' THEN 0 ELSE VALOR END AS CREDITO "
            "FROM PAGFIC WHERE CODIGO = ? AND DATA BETWEEN ? AND ? ORDER BY CODIGO, ID",
            {supplier, first, last}};
}

QString SupplierLine(int supplier, QSqlDatabase db)
{
    const QVariant name = ScalarSql("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE CODIGO = ? ORDER BY ID", {supplier}, db);
    return FormatFloatPadded("#0", 7, supplier) + "  -  " + name.toString();
}

}  // namespace payreports
