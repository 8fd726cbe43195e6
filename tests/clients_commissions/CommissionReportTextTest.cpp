// The commission report written as text and RTF: each value stands under its heading, in
// the PDF's order, also where the amounts are padded with blanks.
#include "clients/UnitComissaoQui.h"
#include "core/report/ReportOutput.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

commissions::Report OneRow()
{
    commissions::Report rep;
    commissions::ReportRow r;
    r.date = QDate(2026, 3, 1);
    r.control = 124;
    r.comanda = "5";
    r.tipo = 1;
    r.clientService = "MARIA DA SILVA /CORTE FEMININO";
    r.value = 145.23;
    r.productCost = 12.5;
    r.net = 145.23;
    r.rateText = "40";
    r.commission = 58.09;
    rep.rows.push_back(r);
    rep.gross = 145.23;
    rep.net = 145.23;
    rep.commission = 58.09;
    return rep;
}

// Each value of the row overlaps the heading it belongs to, and none overlaps another's.
void ExpectUnderHeadings(const QStringList& lines)
{
    const auto header = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("DATA "); });
    const auto row = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("01/03/26"); });
    ASSERT_NE(header, lines.end()) << lines.join("\n").toStdString();
    ASSERT_NE(row, lines.end());
    const std::vector<std::pair<QString, QString>> columns = {
        {"DATA", "01/03/26"},     {"Nota", "124"},     {"O.Serv", "5"},     {"CLIENTE/SERVIÇO", "MARIA DA SILVA"},
        {"VALOR", "145,23"},      {"PRODUTO", "12,50"}, {"TIPO/PAG", "Din/Ch/Out"},
        {"VLR LIQ", "145,23"},    {"COM%", "40"},       {"COMISSÃO", "58,09"},
    };
    int headFrom = 0, rowFrom = 0;
    for (const auto& [title, value] : columns) {
        SCOPED_TRACE(title.toStdString());
        const int h = int(header->indexOf(title, headFrom));
        const int v = int(row->indexOf(value, rowFrom));
        ASSERT_GE(h, 0) << header->toStdString();
        ASSERT_GE(v, 0) << row->toStdString();
        EXPECT_TRUE(v < h + title.size() && h < v + value.size())
            << "\n" << header->toStdString() << "\n" << row->toStdString();
        headFrom = h + int(title.size());
        rowFrom = v + int(value.size());
    }
}

TEST(CommissionReportText, EveryColumnStandsUnderItsHeadingInTextAndRtf)
{
    TFormcomissaoQui layout(OneRow(), CompanyHeading{});
    ExpectUnderHeadings(report::RenderText(layout).split('\n'));

    QTemporaryDir dir;
    const QString rtf = dir.filePath("comissao.rtf");
    report::ExportRtf(layout, rtf);
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines;
    for (QString l : QString::fromLatin1(f.readAll()).split("\\par\n")) {
        // The RTF lines as they read: accents written as \uN? codes back to letters.
        static const QRegularExpression code(R"(\\u(-?\d+)\?)");
        QRegularExpressionMatch m;
        while ((m = code.match(l)).hasMatch())
            l.replace(m.capturedStart(), m.capturedLength(), QChar(ushort(m.captured(1).toShort())));
        lines << l;
    }
    ExpectUnderHeadings(lines);
}

}  // namespace
