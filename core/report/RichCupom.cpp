#include "core/report/RichCupom.h"

#include "core/report/PrintQueue.h"
#include "core/report/ReportDocument.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>

QString RichCupom::text() const
{
    return m_lines.join(QLatin1Char('\n'));
}

QFont RichCupom::MonospaceFont(int points)
{
    QFont f;
    f.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
                   QStringLiteral("Liberation Mono"), QStringLiteral("Monospace")});
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSize(points > 0 ? points : 7);
    return f;
}

QStringList InstalledPrinterNames()
{
    const PrintSystemCalls& calls = CurrentPrintCalls();
    return calls.printers ? calls.printers() : QStringList();
}

QPrinterInfo FindPrinterByName(const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) {
        const QPrinterInfo def = QPrinterInfo::defaultPrinter();
        if (def.isNull())
            throw PrintError(QStringLiteral("Nenhuma impressora padrão está instalada."));
        return def;
    }
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        if (p.printerName().trimmed() == wanted)
            return p;
    throw PrintError(QStringLiteral("A impressora \"%1\" não está instalada neste computador.").arg(wanted));
}

// The pitch codes of the old dot-matrix and ink-jet printers (chr(18), chr(15), ESC "(s10h")
// would print as stray characters on a page drawn with a font.
QString WithoutPrinterCodes(QString line)
{
    static const QRegularExpression esc(QStringLiteral("\\x1B\\(s\\d+[hH]|\\x1B."));
    line.remove(esc);
    QString out;
    out.reserve(line.size());
    for (const QChar c : line)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
            out += c;
    return out;
}

void PrintTextLines(const QStringList& lines, const QFont& font, QPrinter& printer)
{
    // No character nearer to the sheet's edge than a report's, where a printer may not reach
    // (half a millimetre more, as the page's margins are kept in whole points).
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    const double edge = report::kSheetEdgeMm + 0.5;
    if (!printer.fullPage() && (margins.left() < edge || margins.top() < edge || margins.right() < edge ||
                                margins.bottom() < edge))
        printer.setPageMargins(QMarginsF(std::max(margins.left(), edge), std::max(margins.top(), edge),
                                         std::max(margins.right(), edge), std::max(margins.bottom(), edge)),
                               QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&printer))
        throw PrintError(QStringLiteral("Não foi possível iniciar a impressão em \"%1\".").arg(printer.printerName()));
    p.setFont(QFont(font, &printer));
    const QFontMetricsF fm(p.font(), &printer);
    const double lineHeight = fm.lineSpacing();
    const QRect paintRect = printer.pageLayout().paintRectPixels(printer.resolution());
    // Lines wider than the paper are written smaller, whole, rather than cut at its edge.
    double widest = 0;
    for (const QString& raw : lines)
        widest = std::max(widest, fm.horizontalAdvance(WithoutPrinterCodes(raw)));
    const double scale = widest > paintRect.width() && widest > 0 ? paintRect.width() / widest : 1.0;
    p.scale(scale, scale);
    const double pageHeight = paintRect.height() / scale;
    double y = 0;
    for (const QString& raw : lines) {
        if (y > 0 && y + lineHeight > pageHeight) {
            if (!printer.newPage()) {
                p.end();
                throw PrintError(QStringLiteral("A impressora \"%1\" não aceitou uma nova página.").arg(printer.printerName()));
            }
            y = 0;
        }
        p.drawText(QPointF(0, y + fm.ascent()), WithoutPrinterCodes(raw));
        y += lineHeight;
    }
    if (!p.end())
        throw PrintError(QStringLiteral("A impressão em \"%1\" falhou.").arg(printer.printerName()));
}

void PrintTextLines(const QStringList& lines, const QFont& font, const QString& printerName, const QString& jobName,
                    const QString& what)
{
    SubmitPrintJob(printerName, jobName, what,
                   [&](QPrinter& printer, const PrintTarget&) { PrintTextLines(lines, font, printer); });
}
