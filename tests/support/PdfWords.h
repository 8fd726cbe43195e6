#pragma once
// The words of a printed PDF where they stand, as pdftotext reads them (poppler-utils): what
// tests of printing check a job's pages with.
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <utility>
#include <vector>

namespace pdfwords {

constexpr double kPtPerMm = 72 / 25.4;

// Words in points from the sheet's top left corner, and the size of the (first) sheet.
struct PdfWords {
    QSizeF sheet;
    std::vector<std::pair<QString, QRectF>> words;
};
PdfWords ReadWords(const QString& file);

// The PDF's text as pdftotext lays it out.
QString PdfText(const QString& file);

// Every word whole on the sheet, none nearer its edges than `edgeMm` (a test failure names
// each one that is).
void ExpectClearOfTheEdges(const PdfWords& pdf, double edgeMm = 4);

// The box of the first word with that text (a test failure when none).
QRectF WordBox(const PdfWords& pdf, const QString& text);

}  // namespace pdfwords
