#include "support/PdfWords.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace pdfwords {

namespace {
QString pdftotext(const QStringList& args)
{
    QProcess p;
    p.start("pdftotext", args);
    if (!p.waitForFinished())
        return "(pdftotext did not run: run scripts/install)";
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

PdfWords ReadWords(const QString& file)
{
    PdfWords out;
    const QString xml = pdftotext({"-bbox", file, "-"});
    const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
    if (const auto m = page.match(xml); m.hasMatch())
        out.sheet = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        out.words.emplace_back(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return out;
}

QString PdfText(const QString& file)
{
    return pdftotext({"-layout", file, "-"});
}

void ExpectClearOfTheEdges(const PdfWords& pdf, double edgeMm)
{
    ASSERT_FALSE(pdf.words.empty());
    const double edge = edgeMm * kPtPerMm;
    const QRectF room(QPointF(edge, edge), QPointF(pdf.sheet.width() - edge, pdf.sheet.height() - edge));
    for (const auto& [text, box] : pdf.words)
        EXPECT_TRUE(room.contains(box)) << text.toStdString() << " at " << box.left() << ", " << box.top() << " - "
                                        << box.right() << ", " << box.bottom() << " on " << pdf.sheet.width()
                                        << " x " << pdf.sheet.height();
}

QRectF WordBox(const PdfWords& pdf, const QString& text)
{
    for (const auto& [t, box] : pdf.words)
        if (t == text)
            return box;
    ADD_FAILURE() << "not printed: " << text.toStdString();
    return {};
}

}  // namespace pdfwords
