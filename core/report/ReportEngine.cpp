/*
 * Turns a Layout into a Document of pages of placed items. Engine walks the bands in the order the
 * layout defines, places each band's elements at a running vertical position, breaks the page when
 * a band would reach the page footer, and adds running totals as bands print. Text is measured
 * through font metrics at a fixed 600 dpi, so page breaks do not depend on the output device.
 * Render builds a new Engine for each call, and totals are reset after the summary or when a run
 * throws, so the same layout can be rendered again from zero.
 */
#include "core/report/ReportDocument.h"

#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTime>
#include <vector>

namespace report {

QSizeF PageSizeMm(PageSize size, Orientation orientation)
{
    // Letter is 8.5 x 11 inches in millimetres; landscape only swaps width and height.
    QSizeF p = size == PageSize::A4 ? QSizeF(210.0, 297.0) : QSizeF(215.9, 279.4);
    return orientation == Orientation::Landscape ? p.transposed() : p;
}

namespace {
// Text is measured at a fixed resolution so that a layout breaks pages the same way on the
// preview, the printer and a PDF file.
constexpr double kMeasureDpi = 600.0;

const QImage& measureDevice()
{
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // 600 / 0.0254 = 23622.05 dots per metre, rounded to the integer 23622 that QImage stores.
        const int dpm = static_cast<int>(kMeasureDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}
}  // namespace

namespace {
// Metrics of the few fonts a layout uses, kept while it renders.
const QFontMetricsF& metricsOf(const QFont& font)
{
    // Linear search by font equality; once more than 64 fonts are held, the whole list is emptied
    // before the new one is added.
    static std::vector<std::pair<QFont, QFontMetricsF>> cache;
    for (const auto& [f, m] : cache)
        if (f == font)
            return m;
    if (cache.size() > 64)
        cache.clear();
    cache.emplace_back(font, QFontMetricsF(font, &measureDevice()));
    return cache.back().second;
}
}  // namespace

QSizeF TextSizeMm(const QFont& font, const QString& text)
{
    const QFontMetricsF& fm = metricsOf(font);
    // One device pixel at 600 dpi is 25.4 / 600 mm, so an advance of 1200 pixels gives 50.8 mm.
    // Empty text has zero width but still a line's height.
    const double k = 25.4 / kMeasureDpi;
    return QSizeF(text.isEmpty() ? 0.0 : fm.horizontalAdvance(text) * k, fm.height() * k);
}

double TextHeightMm(const QFont& font)
{
    return metricsOf(font).height() * 25.4 / kMeasureDpi;
}

class Engine {
public:
    explicit Engine(Layout& l) : m_l(l) {}

    Document run()
    {
        m_doc = Document();
        m_doc.title = m_l.reportTitle();
        m_doc.pageMm = PageSizeMm(m_l.pageSize(), m_l.orientation());
        m_doc.margins = m_l.margins();
        // The moment is fixed once per run, so every date and time element of one document shows
        // the same instant.
        m_now = m_l.printDateTime().isValid() ? m_l.printDateTime() : QDateTime::currentDateTime();
        m_seq = 0;
        try {
            body();
        } catch (...) {
            // A run that stops half-way must not leave its totals to the next print.
            resetAll();
            throw;
        }
        return std::move(m_doc);
    }

private:
    void resetAll()
    {
        for (const auto& t : m_l.totals())
            const_cast<Total&>(*t).reset();
    }

    // Body limit: the bottom margin and the page footer's height come off the page. Letter
    // portrait with a 10 mm bottom margin and an 8 mm footer gives 279.4 - 10 - 8 = 261.4 mm.
    double top() const { return m_doc.margins.top; }
    double bottomLimit() const
    {
        const Band* pf = m_l.band(BandKind::PageFooter);
        return m_doc.pageMm.height() - m_doc.margins.bottom - (pf ? pf->height() : 0.0);
    }

    void startPage()
    {
        // The page header and column header get the last detail row printed, which is empty on the
        // first page. The title appears only on page one, with row 0. m_bodyStart marks where the
        // flow begins on this page.
        m_doc.pages.emplace_back();
        m_y = top();
        if (Band* ph = m_l.band(BandKind::PageHeader))
            place(*ph, m_lastRow, false);
        if (m_doc.pages.size() == 1)
            if (Band* t = m_l.band(BandKind::Title))
                place(*t, firstRow(), false);
        if (Band* ch = m_l.band(BandKind::ColumnHeader))
            place(*ch, m_lastRow, false);
        m_bodyStart = m_y;
    }

    void endPage()
    {
        if (m_doc.pages.empty())
            return;
        if (Band* pf = m_l.band(BandKind::PageFooter)) {
            // The footer goes at a fixed distance from the bottom whatever m_y reached, inside the
            // room bottomLimit kept free.
            m_y = m_doc.pageMm.height() - m_doc.margins.bottom - pf->height();
            place(*pf, m_lastRow, false);
        }
    }

    Row firstRow() const
    {
        const RowSource* rs = m_l.rows();
        return rs && rs->rowCount() > 0 ? Row(rs, 0) : Row();
    }

    // Prints a band of the flow (not page header/footer) with page breaks and totals.
    void print(Band& band, const Row& row)
    {
        // The before hook runs here once; place is then called with hooksDone so it is not asked
        // again.
        if (band.m_before && !band.m_before(row))
            return;
        // A band with no height and no elements takes no room and forces no break, but its totals
        // and hooks still run.
        const bool emptyBand = band.height() <= 0 && band.m_elements.empty();
        if (!emptyBand) {
            // A break happens only when something already sits below the body start, so a band
            // taller than the body prints on its own page instead of breaking again and again. The
            // 0.001 absorbs rounding. Example: m_y 250 plus a 12 mm band gives 262, past 261.401,
            // so a new page starts.
            if (band.m_newPage && m_y > m_bodyStart + 0.001) {
                endPage();
                startPage();
            } else if (m_y + band.height() > bottomLimit() + 0.001 && m_y > m_bodyStart + 0.001) {
                endPage();
                startPage();
            }
        }
        // Totals add before the elements are placed, so a total shown in this same band already
        // includes this row.
        for (const auto& t : m_l.totals())
            if (t->m_on == &band && t->m_fn)
                const_cast<Total&>(*t).add(t->m_fn(row));
        if (!emptyBand)
            place(band, row, true);
        if (band.m_after)
            band.m_after(row);
        // Totals whose reset band is this one go back to zero after the after hook, so that hook
        // still sees the full value.
        m_l.resetTotalsAfter(&band);
    }

    void place(Band& band, const Row& row, bool hooksDone)
    {
        // Page header, title, column header and footer reach here without print(), so their before
        // hook is asked here.
        if (!hooksDone && band.m_before && !band.m_before(row))
            return;
        // Every placed band gets a new sequence number, even when none of its elements ends up
        // placed.
        const int seq = ++m_seq;
        const double x0 = m_doc.margins.left;
        const QFont bandFont = band.m_hasFont ? band.m_font : m_l.font();
        auto& items = m_doc.pages.back().items;
        for (const auto& ep : band.m_elements) {
            const Element& e = *ep;
            if (!e.m_shown || (e.m_visible && !e.m_visible(row)))
                continue;
            PlacedItem it;
            it.band = band.kind();
            it.bandSeq = seq;
            it.row = row;
            it.color = e.m_color;
            it.fill = e.m_fill;
            it.pen = e.m_penWidth;
            it.radius = e.m_radius;
            // Band coordinates become page coordinates: x shifts by the left margin, y by the
            // current flow position.
            it.rect = e.m_rect.translated(x0, m_y);
            switch (e.m_kind) {
            case Element::Kind::HLine:
            case Element::Kind::VLine:
                it.kind = PlacedItem::Kind::Line;
                break;
            case Element::Kind::Box:
                it.kind = PlacedItem::Kind::Box;
                break;
            case Element::Kind::Picture:
                it.kind = PlacedItem::Kind::Picture;
                it.image = e.m_imageFn ? e.m_imageFn(row) : e.m_image;
                // A picture whose image is null leaves no item.
                if (it.image.isNull())
                    continue;
                break;
            case Element::Kind::Custom:
                it.kind = PlacedItem::Kind::Custom;
                it.draw = e.m_draw;
                break;
            default:
                it.kind = PlacedItem::Kind::Text;
                it.font = elementFont(e, bandFont);
                it.align = e.m_align;
                it.wrap = e.m_wrap;
                it.mask = e.m_mask;
                it.text = textOf(e, row, &it);
                if (e.m_maxLength >= 0)
                    it.text = it.text.left(e.m_maxLength);
                // A width of 0 means the text's own measured width. The height is one line unless
                // the element wraps with a positive height.
                it.fixedWidth = e.m_rect.width() > 0;
                if (!it.fixedWidth)
                    it.rect.setWidth(TextSizeMm(it.font, it.text).width());
                if (!e.m_wrap || e.m_rect.height() <= 0)
                    it.rect.setHeight(TextHeightMm(it.font));
                break;
            }
            items.push_back(std::move(it));
        }
        // The flow advances by the band's declared height, not by how far its elements reach.
        m_y += band.height();
        if (band.kind() == BandKind::Detail)
            m_lastRow = row;
    }

    static QFont elementFont(const Element& e, const QFont& bandFont)
    {
        QFont f = e.m_hasFont ? e.m_font : bandFont;
        if (!e.m_family.isEmpty())
            f.setFamily(e.m_family);
        if (e.m_pointSize > 0)
            f.setPointSizeF(e.m_pointSize);
        // A set bold or italic flag copies only that attribute from the element's own font over
        // the band's font.
        if (e.m_boldSet)
            f.setBold(e.m_font.bold());
        if (e.m_italicSet)
            f.setItalic(e.m_font.italic());
        return f;
    }

    QString textOf(const Element& e, const Row& row, PlacedItem* it) const
    {
        switch (e.m_kind) {
        case Element::Kind::Text:
            return e.m_text;
        case Element::Kind::Field:
            // A field given a fixed text shows that text instead of the row's value.
            return e.m_text.isEmpty() ? format(e, row.value(e.m_field), it) : e.m_text;
        case Element::Kind::Value:
            return format(e, e.m_value ? e.m_value(row) : QVariant(), it);
        case Element::Kind::PageNumber:
            it->isNumber = true;
            // The page number is the count of pages so far, which is the page being filled. It is
            // flagged as a number for spreadsheet output.
            it->number = static_cast<double>(m_doc.pages.size());
            return QString::number(m_doc.pages.size());
        case Element::Kind::Date:
            return FormatDate(m_now.date());
        case Element::Kind::Time:
            return m_now.time().toString("hh:mm:ss");
        case Element::Kind::DateTime:
            return FormatDate(m_now.date()) + " " + m_now.time().toString("hh:mm:ss");
        default:
            return {};
        }
    }

    static QString format(const Element& e, const QVariant& v, PlacedItem* it)
    {
        if (v.isNull() || !v.isValid())
            return {};
        const int t = v.typeId();
        double number = 0;
        // All integer and floating types take the numeric path; dates and times return formatted
        // text at once.
        switch (t) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            number = v.toDouble();
            break;
        case QMetaType::QDate:
            return FormatDate(v.toDate());
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            // A date-time at exactly midnight shows as a date only.
            if (dt.time() == QTime(0, 0))
                return FormatDate(dt.date());
            return FormatDate(dt.date()) + " " + dt.time().toString("hh:mm:ss");
        }
        case QMetaType::QTime:
            return v.toTime().toString("hh:mm:ss");
        default:
            // Other types, mostly strings, are treated as numbers only when the element has a
            // mask. Text that parses neither way is shown unchanged.
            if (!e.m_mask.isEmpty()) {
                // Numbers that reach a masked element as text (a decimal column read as
                // text, a typed value) are formatted like numbers.
                const QString s = v.toString().trimmed();
                bool ok = false;
                number = s.toDouble(&ok);
                if (!ok)
                    ok = TryParseNumber(s, &number);
                if (!ok)
                    return v.toString();
            } else {
                return v.toString();
            }
        }
        it->isNumber = true;
        it->number = number;
        // Without a mask, floating values go through FormatNumberForEdit and integers through
        // their plain text.
        if (!e.m_mask.isEmpty())
            return e.m_padWidth > 0 ? FormatFloatPadded(e.m_mask, e.m_padWidth, number) : FormatFloat(e.m_mask, number);
        if (t == QMetaType::Double || t == QMetaType::Float)
            return FormatNumberForEdit(number);
        return v.toString();
    }

    void body()
    {
        startPage();
        const RowSource* rs = m_l.rows();
        Band* detail = m_l.band(BandKind::Detail);
        const auto& groups = m_l.groups();
        // Without a row source, the detail prints once with an empty row.
        if (!rs) {
            if (detail)
                print(*detail, Row());
            subDetailsPerRow(Row());
        } else {
            const int n = rs->rowCount();
            std::vector<QString> keys(groups.size()), nextKeys(groups.size());
            auto keysOf = [&](int i, std::vector<QString>& out) {
                const Row r(rs, i);
                for (size_t g = 0; g < groups.size(); ++g)
                    out[g] = groups[g]->m_key ? groups[g]->m_key(r).toString() : QString();
            };
            if (n > 0)
                keysOf(0, keys);
            for (int i = 0; i < n; ++i) {
                const Row row(rs, i);
                size_t changedFrom = groups.size();
                // The first row opens every group. Later rows open from m_headerFrom, the
                // outermost group that ended with the previous row, and every group inside it.
                // With groups [city, client], a client change alone gives endFrom 1, so only the
                // client footer and then the client header print.
                if (i == 0)
                    changedFrom = 0;
                else
                    changedFrom = m_headerFrom;
                for (size_t g = changedFrom; g < groups.size(); ++g)
                    if (Band* h = groups[g]->headerBand())
                        print(*h, row);
                if (detail)
                    print(*detail, row);
                else
                    m_lastRow = row;
                subDetailsPerRow(row);
                // Footers of the groups that end with this row, innermost first.
                size_t endFrom = groups.size();
                // The next row's keys are compared outermost first; the first difference ends that
                // group and every group inside it. The last row ends all groups.
                if (i + 1 < n) {
                    keysOf(i + 1, nextKeys);
                    for (size_t g = 0; g < groups.size(); ++g)
                        if (nextKeys[g] != keys[g]) {
                            endFrom = g;
                            break;
                        }
                } else {
                    endFrom = 0;
                }
                // Counts down from the innermost group to endFrom inclusive.
                for (size_t g = groups.size(); g-- > endFrom;)
                    if (Band* f = groups[g]->footerBand())
                        print(*f, row);
                m_headerFrom = endFrom;
                // After the swap, keys hold the next row's keys, which were just computed.
                if (i + 1 < n)
                    keys.swap(nextKeys);
            }
        }
        // Once-only lists print after all rows even when empty, so their header and footer still
        // appear.
        for (const auto& s : m_l.subDetails())
            if (!s->m_perRow)
                subList(*s, Row(), true);
        if (Band* sum = m_l.band(BandKind::Summary))
            print(*sum, m_lastRow);
        else
            resetAll();
        endPage();
    }

    void subDetailsPerRow(const Row& master)
    {
        for (const auto& s : m_l.subDetails())
            if (s->m_perRow)
                subList(*s, master, false);
    }

    void subList(SubDetail& s, const Row& master, bool always)
    {
        // The source is kept in the document because placed items hold Rows that point into it.
        std::shared_ptr<const RowSource> rows = s.m_rows ? s.m_rows(master) : nullptr;
        if (rows)
            m_doc.keepAlive.push_back(rows);
        const int n = rows ? rows->rowCount() : 0;
        // An empty per-row list prints nothing. The header gets the first row, the footer the
        // last, or an empty row when there are none.
        if (n == 0 && !always)
            return;
        const Row first = n > 0 ? Row(rows.get(), 0) : Row();
        if (s.headerBand())
            print(*s.headerBand(), first);
        for (int i = 0; i < n; ++i)
            if (s.detailBand())
                print(*s.detailBand(), Row(rows.get(), i));
        if (s.footerBand())
            print(*s.footerBand(), n > 0 ? Row(rows.get(), n - 1) : Row());
    }

    Layout& m_l;
    Document m_doc;
    QDateTime m_now;
    double m_y = 0, m_bodyStart = 0;
    int m_seq = 0;
    // Carries, from one row to the next, the outermost group whose footer just printed.
    size_t m_headerFrom = 0;
    Row m_lastRow;
};

Document Render(Layout& layout)
{
    return Engine(layout).run();
}

}  // namespace report
