#include "clients/MailingLists.h"

#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"
#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"

namespace mailing {

namespace {

const QString kSettingsFile = QStringLiteral("c:\\Morlest\\Varar\\EtiHist.INI");
constexpr int kPerRow = 3;

Address AddressOf(const QSqlQuery& q, bool upper)
{
    auto t = [&](int i) { return upper ? q.value(i).toString().toUpper() : q.value(i).toString(); };
    return {q.value(0).toInt(), t(1), t(2), t(3), t(4), t(5)};
}

std::vector<Address> Addresses(QSqlQuery& q, bool upper)
{
    std::vector<Address> out;
    while (q.next())
        out.push_back(AddressOf(q, upper));
    ThrowIfFetchFailed(q);
    return out;
}

// What is read of the client of each return due in the period.
enum class ReturnColumns { Address, Email };

// Each return due in the period with its client's row; the client is the first one filed
// with that code, and a return without a client on file has no row here. The statements
// are whole here: the caller only picks which columns.
QSqlQuery ReturnsWithClients(ReturnColumns columns, const QDate& first, const QDate& last)
{
    static const QString addresses = QStringLiteral(
        "SELECT C.CODIGO, C.NOME, C.ENDERECO, C.CIDADE, C.ESTADO, C.CEP"
        " FROM HISTORICO H JOIN CLIENTES C ON C.ID = "
        "(SELECT MIN(C2.ID) FROM CLIENTES C2 WHERE C2.CODIGO = H.CLIENTE) "
        "WHERE H.VALIDADE >= ? AND H.VALIDADE <= ? ORDER BY H.ID");
    static const QString emails = QStringLiteral(
        "SELECT C.EMAIL"
        " FROM HISTORICO H JOIN CLIENTES C ON C.ID = "
        "(SELECT MIN(C2.ID) FROM CLIENTES C2 WHERE C2.CODIGO = H.CLIENTE) "
        "WHERE H.VALIDADE >= ? AND H.VALIDADE <= ? ORDER BY H.ID");
    return ExecSql(columns == ReturnColumns::Address ? addresses : emails, {first, last});
}

}

QString BandHeightOr100(const QString& text)
{
    int n = 0;
    return TryParseWholeNumber(text, &n) ? text.trimmed() : kDefaultBandHeight;
}

QString ReadBandHeight()
{
    SettingsFile f(MorlestPath(kSettingsFile));
    if (!f.load())
        return kDefaultBandHeight;
    return BandHeightOr100(f.line(0));
}

bool WriteBandHeight(const QString& height, QString* error)
{
    return SettingsFile::writeLines(MorlestPath(kSettingsFile), {height}, error);
}

MergeFilter MergeFilterOf(const QString& option)
{
    const QString code = option.left(2);
    if (code == "01")
        return MergeFilter::BirthMonth;
    if (code == "02")
        return MergeFilter::ClientCode;
    return MergeFilter::All;
}

QString FilterOr1(const QString& text)
{
    int n = 0;
    return TryParseWholeNumber(text, &n) ? QString::number(n) : QStringLiteral("1");
}

std::vector<Address> MergeAddresses(MergeFilter filter, int value)
{
    QSqlQuery q;
    switch (filter) {
    case MergeFilter::All:
        q = ExecSql("SELECT C.CODIGO, C.NOME, C.ENDERECO, C.CIDADE, C.ESTADO, C.CEP FROM CLIENTES C ORDER BY C.ID");
        break;
    case MergeFilter::BirthMonth:
        q = ExecSql("SELECT C.CODIGO, C.NOME, C.ENDERECO, C.CIDADE, C.ESTADO, C.CEP FROM CLIENTES C "
                    "WHERE C.DEPEN4 = ? ORDER BY C.ID",
                    {FormatFloat("00", value)});
        break;
    case MergeFilter::ClientCode:
        q = ExecSql("SELECT C.CODIGO, C.NOME, C.ENDERECO, C.CIDADE, C.ESTADO, C.CEP FROM CLIENTES C "
                    "WHERE C.CODIGO = ? ORDER BY C.ID",
                    {value});
        break;
    }
    return Addresses(q, true);
}

std::vector<Address> ReturnAddresses(const QDate& first, const QDate& last)
{
    QSqlQuery q = ReturnsWithClients(ReturnColumns::Address, first, last);
    return Addresses(q, false);
}

QString ReturnEmailLine(const QDate& first, const QDate& last)
{
    QSqlQuery q = ReturnsWithClients(ReturnColumns::Email, first, last);
    QString line;
    while (q.next())
        line += q.value(0).toString() + ";";
    ThrowIfFetchFailed(q);
    return line;
}

QStringList ClientEmailLines()
{
    QSqlQuery q = ExecSql("SELECT EMAIL FROM CLIENTES ORDER BY ID");
    QStringList lines;
    while (q.next()) {
        const QString email = q.value(0).toString().trimmed();
        if (!email.isEmpty())
            lines << email + ",";
    }
    ThrowIfFetchFailed(q);
    return lines;
}

std::shared_ptr<report::TableRows> LabelRows(const std::vector<Address>& addresses)
{
    QStringList columns;
    for (const char* base : {"COD", "NOM", "END", "CID", "CEP"})
        for (int c = 1; c <= kPerRow; ++c)
            columns << report::LabelField(base, c);
    auto rows = std::make_shared<report::TableRows>(columns);
    for (const auto& plan : report::FillLabelRows(static_cast<int>(addresses.size()), kPerRow)) {
        QVariantList values;
        for (int part = 0; part < 5; ++part)
            for (int c = 0; c < kPerRow; ++c) {
                const Address& a = addresses[static_cast<size_t>(plan[static_cast<size_t>(c)])];
                switch (part) {
                case 0: values << a.code; break;
                case 1: values << a.name; break;
                case 2: values << a.street; break;
                case 3: values << a.city + "  " + a.state; break;
                default: values << a.zip; break;
                }
            }
        rows->addRow(values);
    }
    return rows;
}

report::LabelSheetGeometry LabelGeometry(int bandHeightPx)
{
    return {bandHeightPx, {8, 248, 488}, 10};
}

}  // namespace mailing
