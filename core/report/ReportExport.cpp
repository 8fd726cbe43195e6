#include "core/report/ReportDocument.h"
#include "core/report/ReportOutput.h"
#include "core/report/TextViewer.h"

#include "core/text/Dates.h"

#include <QFile>
#include <QRegularExpression>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <xlsxwriter.h>

namespace report {

namespace {
// Text export grid: 10 characters per inch.
constexpr double kCharMm = 2.54;
// Items whose tops are this close share a text line.
constexpr double kSameLineMm = 1.6;

int startColumn(const PlacedItem& it, const QString& text, double leftMargin)
{
    const int len = static_cast<int>(text.size());
    if (it.fixedWidth && it.align == Align::Right)
        return static_cast<int>(std::lround((it.rect.right() - leftMargin) / kCharMm)) - len;
    if (it.fixedWidth && it.align == Align::Center)
        return static_cast<int>(std::lround((it.rect.center().x() - leftMargin) / kCharMm - len / 2.0));
    return static_cast<int>(std::lround((it.rect.left() - leftMargin) / kCharMm));
}

QString oneLine(QString s)
{
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

void writeFile(const QString& path, const QByteArray& data, const QString& what)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1 \"%2\": %3")
                              .arg(what, path, f.errorString()));
}
}  // namespace

QString DocumentToText(const Document& doc)
{
    // Every item starts at the character column of its position; where a line has no room
    // for it (10 characters per inch are wider than many printed columns), it moves right,
    // and so does every item aligned to the same edge, on every line: a total stays under
    // the amounts it totals.
    struct Cell {
        const PlacedItem* item;
        QString text;
        int start;
        qint64 key;  // the edge the item is aligned to, in tenths of a millimetre, and how
    };
    struct Line {
        int page;
        bool blankBefore;
        std::vector<Cell> cells;
    };
    const double ml = doc.margins.left;
    std::vector<Line> lines;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        std::vector<const PlacedItem*> texts;
        for (const PlacedItem& it : doc.pages[p].items)
            if (it.kind == PlacedItem::Kind::Text && !it.text.trimmed().isEmpty())
                texts.push_back(&it);
        std::stable_sort(texts.begin(), texts.end(), [](const PlacedItem* a, const PlacedItem* b) {
            return a->rect.top() < b->rect.top();
        });
        double lineTop = -1, lineHeight = 0;
        size_t i = 0;
        while (i < texts.size()) {
            const double top = texts[i]->rect.top();
            Line line{static_cast<int>(p), lineTop >= 0 && top - lineTop >= 2 * std::max(lineHeight, 3.0), {}};
            lineTop = top;
            lineHeight = 0;
            while (i < texts.size() && texts[i]->rect.top() < top + kSameLineMm) {
                const PlacedItem* it = texts[i++];
                QString text = oneLine(it->text);
                const bool right = it->fixedWidth && it->align == Align::Right;
                const bool center = it->fixedWidth && it->align == Align::Center;
                // A right-aligned value padded with blanks ("     58,09") prints from its
                // right edge; the blanks would only push it past the column before it.
                if (right) {
                    qsizetype blanks = 0;
                    while (blanks < text.size() && text.at(blanks) == QLatin1Char(' '))
                        ++blanks;
                    text.remove(0, blanks);
                }
                const double edge = right ? it->rect.right() : center ? it->rect.center().x() : it->rect.left();
                line.cells.push_back({it, text, std::max(0, startColumn(*it, text, ml)),
                                      std::llround(edge * 10) * 3 + (right ? 1 : center ? 2 : 0)});
                lineHeight = std::max(lineHeight, it->rect.height());
            }
            std::stable_sort(line.cells.begin(), line.cells.end(),
                             [](const Cell& a, const Cell& b) { return a.start < b.start; });
            lines.push_back(std::move(line));
        }
    }

    // How far each edge moves: edges taken from left to right, each as far as the lines it
    // stands on need.
    std::map<qint64, int> shift;
    std::vector<std::pair<size_t, size_t>> order;  // (line, cell)
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t c = 0; c < lines[l].cells.size(); ++c)
            order.emplace_back(l, c);
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return lines[a.first].cells[a.second].key / 3 < lines[b.first].cells[b.second].key / 3;
    });
    for (const auto& [l, c] : order) {
        const Cell& cell = lines[l].cells[c];
        int& need = shift[cell.key];
        if (c == 0)
            continue;
        const Cell& before = lines[l].cells[c - 1];
        if (before.key / 3 > cell.key / 3)
            continue;  // not yet placed; the line itself keeps them apart below
        const auto placed = shift.find(before.key);
        const int end = before.start + (placed == shift.end() ? 0 : placed->second) + static_cast<int>(before.text.size()) +
                        (before.text.endsWith(QLatin1Char(' ')) ? 0 : 1);
        need = std::max(need, end - cell.start);
    }

    QStringList out;
    int page = -1;
    QStringList pageLines;
    auto flushPage = [&] {
        if (page < 0)
            return;
        QString text = pageLines.join(QLatin1Char('\n'));
        if (page > 0)
            text.prepend(QLatin1Char('\f'));
        out << text;
        pageLines.clear();
    };
    for (const Line& line : lines) {
        if (line.page != page) {
            flushPage();
            page = line.page;
        } else if (line.blankBefore) {
            pageLines << QString();
        }
        QString s;
        for (const Cell& cell : line.cells) {
            int start = cell.start + shift[cell.key];
            if (!s.isEmpty() && start <= s.size())
                start = static_cast<int>(s.size()) + (s.endsWith(QLatin1Char(' ')) ? 0 : 1);
            if (s.size() < start)
                s += QString(start - s.size(), QLatin1Char(' '));
            s += cell.text;
        }
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        pageLines << s;
    }
    flushPage();
    // Pages without any text still count.
    for (int p = static_cast<int>(out.size()); p < static_cast<int>(doc.pages.size()); ++p)
        out << (p > 0 ? QStringLiteral("\f") : QString());
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ExportText(Layout& layout, const QString& path)
{
    writeFile(path, RenderText(layout).toUtf8(), QStringLiteral("texto"));
}

void ExportRtf(Layout& layout, const QString& path)
{
    writeFile(path, TextToRtf(RenderText(layout), 9).toLatin1(), QStringLiteral("RTF"));
}

namespace {
// One printed line of a band: the band's items whose tops are this close.
struct SheetLine {
    BandKind band;
    std::vector<const PlacedItem*> items;
};

// Where an item's text stands on its line: the edge it is aligned to.
double anchorOf(const PlacedItem& it)
{
    if (it.fixedWidth && it.align == Align::Right)
        return it.rect.right();
    if (it.fixedWidth && it.align == Align::Center)
        return it.rect.center().x();
    return it.rect.left();
}

bool isHeaderBand(BandKind b)
{
    return b == BandKind::Title || b == BandKind::PageHeader || b == BandKind::ColumnHeader ||
           b == BandKind::GroupHeader || b == BandKind::SubDetailHeader;
}

// A number as the reports print it: "1.234,56", "-12,5", " 0,00" (blanks around).
bool printedNumber(const QString& text, double* value, int* decimals)
{
    static const QRegularExpression re(QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d+),(\\d+)$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    QString digits = m.captured(2);
    digits.remove(QLatin1Char('.'));
    *value = (digits + QLatin1Char('.') + m.captured(3)).toDouble() * (m.captured(1).isEmpty() ? 1 : -1);
    *decimals = static_cast<int>(m.captured(3).size());
    return true;
}

// A date as the reports print it ("dd/mm/yy" or "dd/mm/yyyy"); the blank mask of an empty
// date ("  /  /") reads as empty.
bool printedDate(const QString& text, QDate* date)
{
    static const QRegularExpression re(QStringLiteral("^\\d\\d/\\d\\d/(\\d\\d|\\d\\d\\d\\d)$"));
    if (!re.match(text.trimmed()).hasMatch())
        return false;
    *date = ParseDate(text.trimmed());
    return date->isValid();
}

// The print date and time of a page header ("dd/mm/yy hh:mm:ss").
bool printedDateTime(const QString& text, QDateTime* when)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d\\d/\\d\\d/(?:\\d\\d|\\d\\d\\d\\d))\\s+(\\d\\d):(\\d\\d)(?::(\\d\\d))?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    const QDate date = ParseDate(m.captured(1));
    const QTime time(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    *when = QDateTime(date, time);
    return true;
}

bool emptyDateMask(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[\\s/]*/[\\s/]*$"));
    return re.match(text).hasMatch();
}
}  // namespace

void ExportXlsx(Layout& layout, const QString& path)
{
    const Document doc = Render(layout);

    // Lines in printing order; page headers, column headers and page footers only once.
    std::vector<SheetLine> lines;
    QSet<int> onceSeen;
    for (const RenderedPage& page : doc.pages) {
        int seq = -1;
        bool skip = false;
        std::vector<const PlacedItem*> band;
        auto flush = [&](BandKind kind) {
            std::stable_sort(band.begin(), band.end(),
                             [](const PlacedItem* a, const PlacedItem* b) { return a->rect.top() < b->rect.top(); });
            size_t i = 0;
            while (i < band.size()) {
                const double top = band[i]->rect.top();
                SheetLine line{kind, {}};
                while (i < band.size() && band[i]->rect.top() < top + kSameLineMm)
                    line.items.push_back(band[i++]);
                std::stable_sort(line.items.begin(), line.items.end(), [](const PlacedItem* a, const PlacedItem* b) {
                    return a->rect.left() < b->rect.left();
                });
                lines.push_back(std::move(line));
            }
            band.clear();
        };
        BandKind kind = BandKind::Detail;
        for (const PlacedItem& it : page.items) {
            if (it.kind != PlacedItem::Kind::Text)
                continue;
            if (it.bandSeq != seq) {
                flush(kind);
                seq = it.bandSeq;
                kind = it.band;
                const bool once = it.band == BandKind::PageHeader || it.band == BandKind::ColumnHeader ||
                                  it.band == BandKind::PageFooter;
                skip = once && onceSeen.contains(static_cast<int>(it.band));
                if (once)
                    onceSeen.insert(static_cast<int>(it.band));
            }
            if (!skip && !it.text.trimmed().isEmpty() && !emptyDateMask(it.text))
                band.push_back(&it);
        }
        flush(kind);
    }

    // The columns are those of the column headings: the fullest line of texts in a heading
    // band. Every item goes to the heading that holds the edge it is aligned to (or the
    // nearest one), so values, their totals and their heading share a column.
    struct Span {
        double left, right;
    };
    std::vector<Span> columns;
    for (const SheetLine& line : lines) {
        if (!isHeaderBand(line.band) || line.items.size() < 3 || line.items.size() <= columns.size())
            continue;
        bool allLabels = true;
        for (const PlacedItem* it : line.items) {
            double v;
            int d;
            QDate dt;
            allLabels = allLabels && !it->isNumber && !printedNumber(it->text, &v, &d) && !printedDate(it->text, &dt);
        }
        if (!allLabels)
            continue;
        columns.clear();
        for (const PlacedItem* it : line.items)
            columns.push_back({it->rect.left(), it->rect.right()});
    }
    if (columns.empty()) {
        // No headings: the aligned edges, those closer than 2 mm taken as one.
        std::vector<double> edges;
        for (const SheetLine& line : lines)
            for (const PlacedItem* it : line.items)
                edges.push_back(anchorOf(*it));
        std::sort(edges.begin(), edges.end());
        for (double e : edges)
            if (columns.empty() || e - columns.back().left > 2.0)
                columns.push_back({e, e});
    }
    auto columnOf = [&](const PlacedItem& it) {
        const double a = anchorOf(it);
        int best = 0;
        double bestDistance = 1e9;
        for (size_t c = 0; c < columns.size(); ++c) {
            const double d = a < columns[c].left - 1.0 ? columns[c].left - a
                             : a > columns[c].right + 1.0 ? a - columns[c].right
                                                          : 0.0;
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(c);
            }
        }
        return best;
    };

    lxw_workbook* wb = workbook_new(path.toLocal8Bit().constData());
    if (!wb)
        throw ReportError(QStringLiteral("Não foi possível criar a planilha \"%1\".").arg(path));
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    std::map<QString, lxw_format*> formats;
    auto formatFor = [&](const QString& numFormat) -> lxw_format* {
        if (numFormat.isEmpty())
            return nullptr;
        auto f = formats.find(numFormat);
        if (f != formats.end())
            return f->second;
        lxw_format* fmt = workbook_add_format(wb);
        format_set_num_format(fmt, numFormat.toUtf8().constData());
        formats[numFormat] = fmt;
        return fmt;
    };
    for (size_t c = 0; c < columns.size(); ++c) {
        const double next = c + 1 < columns.size() ? columns[c + 1].left : columns[c].right + 30.0;
        const double chars = std::clamp((next - columns[c].left) / 2.0, 8.0, 60.0);
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), chars, nullptr);
    }
    lxw_row_t r = 0;
    for (const SheetLine& line : lines) {
        QSet<int> used;
        for (const PlacedItem* it : line.items) {
            int col = columnOf(*it);
            while (used.contains(col))
                ++col;
            used.insert(col);
            const auto c = static_cast<lxw_col_t>(col);
            double value = 0;
            int decimals = 0;
            QDate date;
            QDateTime when;
            if (it->isNumber) {
                worksheet_write_number(ws, r, c, it->number, formatFor(it->mask));
            } else if (printedNumber(it->text, &value, &decimals)) {
                // The element's own mask where it has one, so a column keeps the one format
                // its report prints it in, whether its values came as numbers or as texts.
                worksheet_write_number(ws, r, c, value,
                                       formatFor(!it->mask.isEmpty() ? it->mask
                                                                     : QStringLiteral("#,##0.") +
                                                                           QString(decimals, QLatin1Char('0'))));
            } else if (printedDateTime(it->text, &when)) {
                lxw_datetime dt{when.date().year(),           static_cast<uint8_t>(when.date().month()),
                                static_cast<uint8_t>(when.date().day()), static_cast<uint8_t>(when.time().hour()),
                                static_cast<uint8_t>(when.time().minute()), double(when.time().second())};
                worksheet_write_datetime(ws, r, c, &dt, formatFor(QStringLiteral("dd/mm/yy hh:mm:ss")));
            } else if (printedDate(it->text, &date)) {
                lxw_datetime dt{date.year(), static_cast<uint8_t>(date.month()), static_cast<uint8_t>(date.day()),
                                0, 0, 0};
                worksheet_write_datetime(ws, r, c, &dt, formatFor(QStringLiteral("dd/mm/yy")));
            } else {
                worksheet_write_string(ws, r, c, oneLine(it->text).trimmed().toUtf8().constData(), nullptr);
            }
        }
        ++r;
    }
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("Não foi possível gravar a planilha \"%1\": %2")
                              .arg(path, QString::fromUtf8(lxw_strerror(err))));
}

}  // namespace report
