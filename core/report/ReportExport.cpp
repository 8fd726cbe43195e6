#include "core/report/ReportDocument.h"
#include "core/report/ReportOutput.h"
#include "core/report/TextViewer.h"

#include <QFile>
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

int startColumn(const PlacedItem& it, double leftMargin)
{
    const int len = static_cast<int>(it.text.size());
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
    QStringList out;
    const double ml = doc.margins.left;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        std::vector<const PlacedItem*> texts;
        for (const PlacedItem& it : doc.pages[p].items)
            if (it.kind == PlacedItem::Kind::Text && !it.text.trimmed().isEmpty())
                texts.push_back(&it);
        std::stable_sort(texts.begin(), texts.end(), [](const PlacedItem* a, const PlacedItem* b) {
            return a->rect.top() < b->rect.top();
        });
        QStringList lines;
        double lineTop = -1, lineHeight = 0;
        size_t i = 0;
        while (i < texts.size()) {
            const double top = texts[i]->rect.top();
            std::vector<const PlacedItem*> line;
            while (i < texts.size() && texts[i]->rect.top() < top + kSameLineMm)
                line.push_back(texts[i++]);
            if (lineTop >= 0 && top - lineTop >= 2 * std::max(lineHeight, 3.0))
                lines << QString();
            lineTop = top;
            lineHeight = 0;
            std::vector<std::pair<int, QString>> cells;
            for (const PlacedItem* it : line) {
                cells.emplace_back(std::max(0, startColumn(*it, ml)), oneLine(it->text));
                lineHeight = std::max(lineHeight, it->rect.height());
            }
            std::stable_sort(cells.begin(), cells.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            QString s;
            for (const auto& [col, text] : cells) {
                int start = col;
                if (!s.isEmpty() && start <= s.size())
                    start = s.size() + (s.endsWith(QLatin1Char(' ')) ? 0 : 1);
                if (s.size() < start)
                    s += QString(start - s.size(), QLatin1Char(' '));
                s += text;
            }
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
            lines << s;
        }
        QString page = lines.join(QLatin1Char('\n'));
        if (p > 0)
            page.prepend(QLatin1Char('\f'));
        out << page;
    }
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
struct XlsxCell {
    int column;
    const PlacedItem* item;
};

// The spreadsheet's number format for a mask of the number masks ("#,##0.00" means the same
// in both; the sections and literal texts too).
QString excelFormat(const QString& mask)
{
    return mask;
}
}  // namespace

void ExportXlsx(Layout& layout, const QString& path)
{
    const Document doc = Render(layout);

    // Bands in printing order; page headers, column headers and page footers only once.
    std::vector<std::vector<const PlacedItem*>> rows;
    QSet<int> onceSeen;
    for (const RenderedPage& page : doc.pages) {
        int seq = -1;
        bool skip = false;
        for (const PlacedItem& it : page.items) {
            if (it.kind != PlacedItem::Kind::Text)
                continue;
            if (it.bandSeq != seq) {
                seq = it.bandSeq;
                const bool once = it.band == BandKind::PageHeader || it.band == BandKind::ColumnHeader ||
                                  it.band == BandKind::PageFooter;
                skip = once && onceSeen.contains(static_cast<int>(it.band));
                if (once)
                    onceSeen.insert(static_cast<int>(it.band));
                if (!skip)
                    rows.emplace_back();
            }
            if (!skip && !it.text.trimmed().isEmpty())
                rows.back().push_back(&it);
        }
    }
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto& r) { return r.empty(); }), rows.end());

    // Columns: the left edges of the elements' boxes, edges closer than 2 mm taken as one.
    std::vector<double> edges;
    for (const auto& r : rows)
        for (const PlacedItem* it : r)
            edges.push_back(it->rect.left());
    std::sort(edges.begin(), edges.end());
    std::vector<double> anchors;
    for (double e : edges)
        if (anchors.empty() || e - anchors.back() > 2.0)
            anchors.push_back(e);
    auto columnOf = [&](double x) {
        const auto it = std::upper_bound(anchors.begin(), anchors.end(), x + 2.0);
        return std::max(0, static_cast<int>(it - anchors.begin()) - 1);
    };

    lxw_workbook* wb = workbook_new(path.toLocal8Bit().constData());
    if (!wb)
        throw ReportError(QStringLiteral("Não foi possível criar a planilha \"%1\".").arg(path));
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    std::map<QString, lxw_format*> formats;
    auto formatFor = [&](const QString& mask) -> lxw_format* {
        if (mask.isEmpty())
            return nullptr;
        auto f = formats.find(mask);
        if (f != formats.end())
            return f->second;
        lxw_format* fmt = workbook_add_format(wb);
        format_set_num_format(fmt, excelFormat(mask).toUtf8().constData());
        formats[mask] = fmt;
        return fmt;
    };
    for (size_t c = 0; c < anchors.size(); ++c) {
        const double next = c + 1 < anchors.size() ? anchors[c + 1] : anchors[c] + 30.0;
        const double chars = std::clamp((next - anchors[c]) / 2.0, 6.0, 60.0);
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), chars, nullptr);
    }
    lxw_row_t r = 0;
    for (const auto& row : rows) {
        std::vector<const PlacedItem*> items = row;
        std::stable_sort(items.begin(), items.end(),
                         [](const PlacedItem* a, const PlacedItem* b) { return a->rect.left() < b->rect.left(); });
        QSet<int> used;
        for (const PlacedItem* it : items) {
            int col = columnOf(it->rect.left());
            while (used.contains(col))
                ++col;
            used.insert(col);
            const auto c = static_cast<lxw_col_t>(col);
            if (it->isNumber)
                worksheet_write_number(ws, r, c, it->number, formatFor(it->mask));
            else
                worksheet_write_string(ws, r, c, oneLine(it->text).toUtf8().constData(), nullptr);
        }
        ++r;
    }
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("Não foi possível gravar a planilha \"%1\": %2")
                              .arg(path, QString::fromUtf8(lxw_strerror(err))));
}

}  // namespace report
