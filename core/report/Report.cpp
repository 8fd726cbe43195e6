/*
 * Builds a report's layout in memory: Layout owns the optional page bands, groups, sub-details and
 * totals, and each Band owns the elements added to it. All of these are held through unique_ptr,
 * so the references handed back for chaining stay valid. A band accessor creates its band on first
 * use and afterwards changes its height only when given a positive one. Totals hold pointers to
 * the band they sum on and to the band after which they reset, and resetTotalsAfter applies that
 * rule. Elements are found by name across every band in a fixed search order.
 */
#include "core/report/Report.h"

#include <QSizeF>

namespace report {

Element& Element::bold(bool on)
{
    m_font.setBold(on);  // only the flag is taken from m_font unless font() was set
    // The flag marks bold as chosen, so bold(false) can be told apart from never having set it.
    m_boldSet = true;
    return *this;
}

Element& Element::italic(bool on)
{
    m_font.setItalic(on);
    m_italicSet = true;
    return *this;
}

Element& Element::size(double points)
{
    m_pointSize = points;
    return *this;
}

Element& Element::family(const QString& family)
{
    m_family = family;
    return *this;
}

Element& Band::add(Element::Kind k, QRectF r)
{
    // Each element lives behind a unique_ptr, so the reference returned stays valid while later
    // additions grow the vector.
    m_elements.push_back(std::unique_ptr<Element>(new Element(k, r)));
    return *m_elements.back();
}

Element& Band::text(double x, double y, const QString& text)
{
    return this->text(x, y, 0, text);
}

Element& Band::text(double x, double y, double w, const QString& text)
{
    Element& e = add(Element::Kind::Text, QRectF(x, y, w, 0));
    e.m_text = text;
    return e;
}

Element& Band::field(double x, double y, double w, const QString& fieldName)
{
    Element& e = add(Element::Kind::Field, QRectF(x, y, w, 0));
    e.m_field = fieldName;
    return e;
}

Element& Band::value(double x, double y, double w, ValueFn fn)
{
    Element& e = add(Element::Kind::Value, QRectF(x, y, w, 0));
    e.m_value = std::move(fn);
    return e;
}

Element& Band::total(double x, double y, double w, const Total& t)
{
    // The lambda keeps a pointer to t, not a copy, so it reads the total's value at the time the
    // element is evaluated. t must outlive this band.
    const Total* p = &t;
    return value(x, y, w, [p](const Row&) { return QVariant(p->value()); });
}

Element& Band::pageNumber(double x, double y, double w)
{
    return add(Element::Kind::PageNumber, QRectF(x, y, w, 0));
}

Element& Band::date(double x, double y, double w)
{
    return add(Element::Kind::Date, QRectF(x, y, w, 0));
}

Element& Band::time(double x, double y, double w)
{
    return add(Element::Kind::Time, QRectF(x, y, w, 0));
}

Element& Band::dateTime(double x, double y, double w)
{
    return add(Element::Kind::DateTime, QRectF(x, y, w, 0));
}

Element& Band::hline(double x, double y, double w)
{
    return add(Element::Kind::HLine, QRectF(x, y, w, 0));
}

Element& Band::vline(double x, double y, double h)
{
    return add(Element::Kind::VLine, QRectF(x, y, 0, h));
}

Element& Band::box(double x, double y, double w, double h)
{
    return add(Element::Kind::Box, QRectF(x, y, w, h));
}

Element& Band::picture(double x, double y, double w, double h, const QImage& image)
{
    Element& e = add(Element::Kind::Picture, QRectF(x, y, w, h));
    e.m_image = image;
    return e;
}

Element& Band::picture(double x, double y, double w, double h, ImageFn fn)
{
    Element& e = add(Element::Kind::Picture, QRectF(x, y, w, h));
    e.m_imageFn = std::move(fn);
    return e;
}

Element& Band::custom(double x, double y, double w, double h, DrawFn fn)
{
    Element& e = add(Element::Kind::Custom, QRectF(x, y, w, h));
    e.m_draw = std::move(fn);
    return e;
}

Element* Band::find(const QString& elementName) const
{
    for (const auto& e : m_elements)
        if (e->elementName() == elementName)
            return e.get();
    return nullptr;
}

Band& Group::header(double height)
{
    // A later call with height 0 returns the existing header unchanged, so callers can fetch the
    // band without resizing it.
    if (!m_header)
        m_header.reset(new Band(BandKind::GroupHeader, height));
    else if (height > 0)
        m_header->setHeight(height);
    return *m_header;
}

Band& Group::footer(double height)
{
    if (!m_footer)
        m_footer.reset(new Band(BandKind::GroupFooter, height));
    else if (height > 0)
        m_footer->setHeight(height);
    return *m_footer;
}

Band& SubDetail::header(double height)
{
    if (!m_header)
        m_header.reset(new Band(BandKind::SubDetailHeader, height));
    else if (height > 0)
        m_header->setHeight(height);
    return *m_header;
}

Band& SubDetail::detail(double height)
{
    if (!m_detail)
        m_detail.reset(new Band(BandKind::SubDetail, height));
    else if (height > 0)
        m_detail->setHeight(height);
    return *m_detail;
}

Band& SubDetail::footer(double height)
{
    if (!m_footer)
        m_footer.reset(new Band(BandKind::SubDetailFooter, height));
    else if (height > 0)
        m_footer->setHeight(height);
    return *m_footer;
}

Layout::Layout() : m_font(QStringLiteral("Arial"), 9) {}

Layout::~Layout() = default;

void Layout::setPage(PageSize size, Orientation orientation, Margins margins)
{
    m_size = size;
    m_orientation = orientation;
    m_margins = margins;
}

namespace {
QSizeF pageMm(PageSize s, Orientation o)
{
    // Every size other than A4 is taken as Letter, 215.9 x 279.4 mm. Landscape swaps the sides, so
    // A4 landscape is 297 x 210.
    QSizeF p = s == PageSize::A4 ? QSizeF(210.0, 297.0) : QSizeF(215.9, 279.4);
    return o == Orientation::Landscape ? p.transposed() : p;
}
}  // namespace

double Layout::bodyWidth() const
{
    // A4 portrait with left and right margins of 10 gives 210 − 20 = 190 mm.
    return pageMm(m_size, m_orientation).width() - m_margins.left - m_margins.right;
}

double Layout::bodyHeight() const
{
    return pageMm(m_size, m_orientation).height() - m_margins.top - m_margins.bottom;
}

void Layout::setRows(const RowSource& borrowed)
{
    // The no-op deleter means the shared_ptr does not own the source, so the caller must keep it
    // alive as long as the layout uses it.
    m_rows = std::shared_ptr<const RowSource>(&borrowed, [](const RowSource*) {});
}

Band& Layout::ensure(std::unique_ptr<Band>& slot, BandKind kind, double height)
{
    // The same create-or-resize rule as the group and sub-detail bands: a height of 0 or less
    // never changes an existing band.
    if (!slot)
        slot.reset(new Band(kind, height));
    else if (height > 0)
        slot->setHeight(height);
    return *slot;
}

Band& Layout::title(double h) { return ensure(m_title_, BandKind::Title, h); }
Band& Layout::pageHeader(double h) { return ensure(m_pageHeader, BandKind::PageHeader, h); }
Band& Layout::columnHeader(double h) { return ensure(m_columnHeader, BandKind::ColumnHeader, h); }
Band& Layout::detail(double h) { return ensure(m_detail, BandKind::Detail, h); }
Band& Layout::summary(double h) { return ensure(m_summary, BandKind::Summary, h); }
Band& Layout::pageFooter(double h) { return ensure(m_pageFooter, BandKind::PageFooter, h); }

Band* Layout::band(BandKind kind) const
{
    switch (kind) {
    case BandKind::Title: return m_title_.get();
    case BandKind::PageHeader: return m_pageHeader.get();
    case BandKind::ColumnHeader: return m_columnHeader.get();
    case BandKind::Detail: return m_detail.get();
    case BandKind::Summary: return m_summary.get();
    case BandKind::PageFooter: return m_pageFooter.get();
    default: return nullptr;
    }
}

Group& Layout::group(const QString& keyField)
{
    // The key is read from the named field of each row. Groups are kept in the order they were
    // added.
    return group([keyField](const Row& r) { return r.value(keyField); });
}

Group& Layout::group(ValueFn key)
{
    m_groups.push_back(std::unique_ptr<Group>(new Group(std::move(key))));
    return *m_groups.back();
}

SubDetail& Layout::subDetail(RowsFn rowsForMasterRow)
{
    // subDetail passes true and subList passes false; subList's function ignores the master row
    // and returns the same rows every time.
    m_subs.push_back(std::unique_ptr<SubDetail>(new SubDetail(std::move(rowsForMasterRow), true)));
    return *m_subs.back();
}

SubDetail& Layout::subList(std::shared_ptr<const RowSource> rows)
{
    m_subs.push_back(std::unique_ptr<SubDetail>(
        new SubDetail([rows](const Row&) { return rows; }, false)));
    return *m_subs.back();
}

Total& Layout::sum(NumberFn fn)
{
    // Sums over the detail band, creating it if it does not exist yet. With no reset band, this
    // total is reset only after the summary band.
    return sumOn(detail(), std::move(fn), nullptr);
}

Total& Layout::sum(NumberFn fn, Group& resetAfterFooterOf)
{
    // footer(0) creates the group's footer if needed without changing its height. The total resets
    // when resetTotalsAfter is called with that footer.
    return sumOn(detail(), std::move(fn), &resetAfterFooterOf.footer(0));
}

Total& Layout::sumOn(Band& band, NumberFn fn, Band* resetAfter)
{
    m_totals.push_back(std::unique_ptr<Total>(new Total(std::move(fn), &band, resetAfter)));
    return *m_totals.back();
}

Element* Layout::element(const QString& name) const
{
    std::vector<const Band*> bands;
    // The search order settles duplicate names: the first band holding the name wins, main bands
    // before group bands and group bands before sub-detail bands.
    for (auto k : {BandKind::Title, BandKind::PageHeader, BandKind::ColumnHeader, BandKind::Detail,
                   BandKind::Summary, BandKind::PageFooter})
        if (const Band* b = band(k))
            bands.push_back(b);
    for (const auto& g : m_groups) {
        if (g->headerBand()) bands.push_back(g->headerBand());
        if (g->footerBand()) bands.push_back(g->footerBand());
    }
    for (const auto& s : m_subs) {
        if (s->headerBand()) bands.push_back(s->headerBand());
        if (s->detailBand()) bands.push_back(s->detailBand());
        if (s->footerBand()) bands.push_back(s->footerBand());
    }
    for (const Band* b : bands)
        if (Element* e = b->find(name))
            return e;
    return nullptr;
}

bool Layout::setText(const QString& elementName, const QString& text)
{
    Element* e = element(elementName);
    // An unknown name returns false and leaves the layout unchanged.
    if (!e)
        return false;
    e->setText(text);
    return true;
}

void Layout::resetTotalsAfter(const Band* band)
{
    // After the summary, every total resets. After any other band, only the totals tied to that
    // band reset, and a null band resets none.
    const bool summary = band && band->kind() == BandKind::Summary;
    for (auto& t : m_totals)
        if (summary || (band && t->m_resetAfter == band))
            t->reset();
}

}  // namespace report
