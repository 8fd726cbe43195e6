#pragma once
// The band report layer: the program's report forms.
//
// A layout is a class derived from report::Layout whose constructor declares the page, the
// bands and the elements of each band. Every position and size is in millimetres, measured
// from the top left of the band inside the page margins (report::px() turns the old
// "report pixels" of 96 per inch into millimetres). A window fills the layout's rows and
// captions and then hands it to report::Show / Preview / PrintDirect or an export
// (core/report/ReportOutput.h).
//
//   class TFormVenDiaQui : public report::Layout {
//   public:
//       report::Element* caixaLine;
//       explicit TFormVenDiaQui(std::shared_ptr<const report::RowSource> rows) {
//           setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
//           setRows(rows);
//           auto& ph = pageHeader(32);
//           ph.text(0, 0, 196, "RELATÓRIO DE VENDAS").bold().size(12).center();
//           caixaLine = &ph.text(0, 10, "");                 // filled by the window
//           ph.pageNumber(170, 0, 26).right();
//           ph.text(0, 20, "NOTA").bold();
//           ph.text(150, 20, 30, "VALOR").bold().right();
//           ph.hline(0, 26, 196);
//           auto& d = detail(5);
//           d.field(0, 0, 20, "NOTA");
//           d.field(25, 0, 20, "DATA");
//           d.field(50, 0, 90, "CLIENTE").maxLength(30);
//           d.field(150, 0, 30, "VALOR").mask("0.00").right();
//           auto& total = sum([](const report::Row& r) { return r.num("VALOR"); });
//           auto& s = summary(10);
//           s.hline(0, 1, 196);
//           s.text(100, 3, "Total").bold();
//           s.total(150, 3, 30, total).mask("0.00").right();
//       }
//   };
//
// Order of printing on each page: page header, the title (first page only), the column
// header, then the bands of the rows; the page footer sits at the bottom of every page.
// For each row of the detail's source: the headers of the groups whose key changed
// (outermost first), the detail band, its per-row sub-details, and, when the next row's key
// differs or the rows end, the footers of the groups that end (innermost first). After the
// last row: the sub-details that print once, then the summary. A band never splits across
// pages. Without a row source the detail prints once (a one-page form such as a note).
//
// Running totals (report::Total, from sum()) are zero when the layout is created, add up when
// the band they follow prints (before its elements are drawn, so a running balance shows the
// current row), and go back to zero after the summary has printed (group totals also after
// their group footer). So every print or export of the same layout object - the preview,
// then a print started from it - counts from zero. A layout's own variables follow the same
// rule when it resets them in summary().afterPrint(...).
#include "core/report/RowSource.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace report {

// Old layouts are measured in screen pixels of 96 per inch.
constexpr double px(double pixels) { return pixels * 25.4 / 96.0; }

enum class PageSize { Letter, A4 };
enum class Orientation { Portrait, Landscape };
struct Margins {
    double left = 10, top = 10, right = 10, bottom = 10;  // millimetres
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, SubDetailHeader, SubDetail,
                      SubDetailFooter, GroupFooter, Summary, PageFooter };

enum class Align { Left, Right, Center };

using ValueFn = std::function<QVariant(const Row&)>;
using NumberFn = std::function<double(const Row&)>;
using ImageFn = std::function<QImage(const Row&)>;
// Draws inside rect (device coordinates of the painter); mmToDevice converts millimetres.
using DrawFn = std::function<void(QPainter& painter, const QRectF& rect, double mmToDevice, const Row& row)>;
using RowsFn = std::function<std::shared_ptr<const RowSource>(const Row& master)>;

class Layout;
class Band;

// What a band draws. Made by the Band functions below; the setters chain:
//   d.field(150, 0, 30, "VALOR").mask("#,##0.00").right().bold();
class Element {
public:
    enum class Kind { Text, Field, Value, PageNumber, Date, Time, DateTime, HLine, VLine, Box, Picture, Custom };

    Element& name(const QString& n) { m_name = n; return *this; }
    Element& font(const QFont& f) { m_font = f; m_hasFont = true; return *this; }
    Element& bold(bool on = true);
    Element& italic(bool on = true);
    Element& size(double points);
    Element& family(const QString& family);
    Element& color(const QColor& c) { m_color = c; return *this; }
    Element& left() { m_align = Align::Left; return *this; }
    Element& right() { m_align = Align::Right; return *this; }
    Element& center() { m_align = Align::Center; return *this; }
    // Numbers are shown with this FormatFloat mask ("#,##0.00", decimal comma).
    Element& mask(const QString& m) { m_mask = m; return *this; }
    // The masked number left-filled with blanks to this width (FormatFloatPadded).
    Element& padded(int width) { m_padWidth = width; return *this; }
    // Only the first n characters of the text.
    Element& maxLength(int n) { m_maxLength = n; return *this; }
    // The text wraps at the element's width, inside its height.
    Element& wrap(double heightMm) { m_wrap = true; m_rect.setHeight(heightMm); return *this; }
    // Lines and boxes: pen width in millimetres; boxes: fill colour and corner radius.
    Element& pen(double widthMm) { m_penWidth = widthMm; return *this; }
    Element& fill(const QColor& c) { m_fill = c; return *this; }
    Element& rounded(double radiusMm) { m_radius = radiusMm; return *this; }
    // Shown only when the function answers true for the band's row.
    Element& visibleWhen(std::function<bool(const Row&)> fn) { m_visible = std::move(fn); return *this; }

    // A label's text, changed by the window before printing (also for fields: a fixed text).
    void setText(const QString& text) { m_text = text; }
    const QString& text() const { return m_text; }
    void setImage(const QImage& image) { m_image = image; }
    void setVisible(bool on) { m_shown = on; }

    Kind kind() const { return m_kind; }
    const QString& elementName() const { return m_name; }
    QRectF rect() const { return m_rect; }
    void moveTo(double x, double y) { m_rect.moveTo(x, y); }

private:
    friend class Band;
    friend class Engine;
    Element(Kind k, QRectF r) : m_kind(k), m_rect(r) {}

    Kind m_kind;
    QRectF m_rect;  // millimetres within the band; width 0: as wide as the text
    QString m_name, m_text, m_field, m_mask;
    ValueFn m_value;
    ImageFn m_imageFn;
    DrawFn m_draw;
    QImage m_image;
    QFont m_font;
    bool m_hasFont = false, m_boldSet = false, m_italicSet = false;
    double m_pointSize = 0;
    QString m_family;
    QColor m_color = Qt::black;
    QColor m_fill;
    Align m_align = Align::Left;
    int m_padWidth = 0, m_maxLength = -1;
    bool m_wrap = false, m_shown = true;
    double m_penWidth = 0.3, m_radius = 0;
    std::function<bool(const Row&)> m_visible;
};

class Total;

// A horizontal strip of the page holding elements. Heights in millimetres.
class Band {
public:
    // A fixed text. Without a width the text takes the room it needs (left aligned at x).
    Element& text(double x, double y, const QString& text);
    Element& text(double x, double y, double w, const QString& text);
    // The value of a field of the band's row (dates "dd/mm/yy", numbers through mask()).
    Element& field(double x, double y, double w, const QString& fieldName);
    // A value computed when the band prints (numbers through mask()).
    Element& value(double x, double y, double w, ValueFn fn);
    // A running total's value when the band prints (numbers through mask()).
    Element& total(double x, double y, double w, const Total& t);
    Element& pageNumber(double x, double y, double w);  // 1, 2, ...
    Element& date(double x, double y, double w);        // print date "dd/mm/yy"
    Element& time(double x, double y, double w);        // "hh:mm:ss"
    Element& dateTime(double x, double y, double w);    // "dd/mm/yy hh:mm:ss"
    Element& hline(double x, double y, double w);
    Element& vline(double x, double y, double h);
    Element& box(double x, double y, double w, double h);
    // A picture scaled into the box, keeping its proportions.
    Element& picture(double x, double y, double w, double h, const QImage& image);
    Element& picture(double x, double y, double w, double h, ImageFn fn);
    // Anything else drawn with the painter (charts, barcodes); left out of text exports.
    Element& custom(double x, double y, double w, double h, DrawFn fn);

    // Called before the band prints with its row; answering false leaves the band out (and
    // its totals do not add up).
    Band& beforePrint(std::function<bool(const Row&)> fn) { m_before = std::move(fn); return *this; }
    // Called after the band has printed.
    Band& afterPrint(std::function<void(const Row&)> fn) { m_after = std::move(fn); return *this; }
    // The default font of the band's elements (the layout's when not set).
    Band& font(const QFont& f) { m_font = f; m_hasFont = true; return *this; }
    Band& setHeight(double mm) { m_height = mm; return *this; }
    // Starts a new page before this band (not before the first band of a page).
    Band& newPageBefore(bool on = true) { m_newPage = on; return *this; }

    double height() const { return m_height; }
    BandKind kind() const { return m_kind; }
    const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }
    Element* find(const QString& elementName) const;

private:
    friend class Layout;
    friend class Group;
    friend class SubDetail;
    friend class Engine;
    Band(BandKind kind, double height) : m_kind(kind), m_height(height) {}
    Element& add(Element::Kind k, QRectF r);

    BandKind m_kind;
    double m_height;
    QFont m_font;
    bool m_hasFont = false, m_newPage = false;
    std::function<bool(const Row&)> m_before;
    std::function<void(const Row&)> m_after;
    std::vector<std::unique_ptr<Element>> m_elements;
};

// A running total: zero at creation, adds the function's value each time its band prints,
// back to zero after the summary (and after its group's footer for a group total).
class Total {
public:
    double value() const { return m_value; }
    void reset() { m_value = 0; }
    void add(double v) { m_value += v; }

private:
    friend class Layout;
    friend class Engine;
    Total(NumberFn fn, Band* on, Band* resetAfter) : m_fn(std::move(fn)), m_on(on), m_resetAfter(resetAfter) {}
    NumberFn m_fn;
    Band* m_on;
    Band* m_resetAfter;
    double m_value = 0;
};

// Bands around the rows that share a key; the key is compared as text.
class Group {
public:
    Band& header(double height);
    Band& footer(double height);
    Band* headerBand() const { return m_header.get(); }
    Band* footerBand() const { return m_footer.get(); }

private:
    friend class Layout;
    friend class Engine;
    explicit Group(ValueFn key) : m_key(std::move(key)) {}
    ValueFn m_key;
    std::unique_ptr<Band> m_header, m_footer;
};

// A second list: rows of another source, printed after each detail row (rows depending on
// the master row) or once after the whole detail list, with its own header and footer.
class SubDetail {
public:
    Band& header(double height);
    Band& detail(double height);
    Band& footer(double height);
    Band* headerBand() const { return m_header.get(); }
    Band* detailBand() const { return m_detail.get(); }
    Band* footerBand() const { return m_footer.get(); }

private:
    friend class Layout;
    friend class Engine;
    SubDetail(RowsFn rows, bool perRow) : m_rows(std::move(rows)), m_perRow(perRow) {}
    RowsFn m_rows;
    bool m_perRow;
    std::unique_ptr<Band> m_header, m_detail, m_footer;
};

class Layout {
public:
    Layout();
    virtual ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // Page: Letter portrait with margins of 10 mm unless set.
    void setPage(PageSize size, Orientation orientation, Margins margins = {});
    PageSize pageSize() const { return m_size; }
    Orientation orientation() const { return m_orientation; }
    Margins margins() const { return m_margins; }
    // Printable width and height inside the margins, in millimetres.
    double bodyWidth() const;
    double bodyHeight() const;
    // Printed at actual size on its own paper whatever paper the printer holds (label sheets,
    // which must line up with the labels); otherwise a page printed on a printer of another
    // paper is fitted on that paper.
    void setActualSize(bool on) { m_actualSize = on; }
    bool actualSize() const { return m_actualSize; }

    // The elements' font unless a band or element sets another ("Arial" 9 points).
    void setFont(const QFont& f) { m_font = f; }
    QFont font() const { return m_font; }
    // Name of the print job and of the PDF document.
    void setReportTitle(const QString& t) { m_title = t; }
    QString reportTitle() const { return m_title; }
    // The date and time printed by date()/time() elements; the moment of printing when unset.
    void setPrintDateTime(const QDateTime& dt) { m_printTime = dt; }
    QDateTime printDateTime() const { return m_printTime; }

    // The rows of the detail band: owned, or borrowed (it must outlive every print).
    void setRows(std::shared_ptr<const RowSource> rows) { m_rows = std::move(rows); }
    void setRows(const RowSource& borrowed);
    const RowSource* rows() const { return m_rows.get(); }

    // Bands. Asking again for the same band returns it (and sets its height when > 0).
    Band& title(double height = 0);
    Band& pageHeader(double height = 0);
    Band& columnHeader(double height = 0);
    Band& detail(double height = 0);
    Band& summary(double height = 0);
    Band& pageFooter(double height = 0);
    // Groups nest in the order they are declared, the first the outermost.
    Group& group(const QString& keyField);
    Group& group(ValueFn key);
    // Sub-details: per detail row (rows chosen from the master row) or once after the list.
    SubDetail& subDetail(RowsFn rowsForMasterRow);
    SubDetail& subList(std::shared_ptr<const RowSource> rows);

    // Running totals. sum(fn): over the detail rows, reset after the summary. sum(fn, group):
    // also reset after that group's footer. sumOn(band, fn): adds when that band prints.
    Total& sum(NumberFn fn);
    Total& sum(NumberFn fn, Group& resetAfterFooterOf);
    Total& sumOn(Band& band, NumberFn fn, Band* resetAfter = nullptr);

    // The first element of that name in any band, or nullptr.
    Element* element(const QString& name) const;
    // Sets the text of the named element; false when there is none.
    bool setText(const QString& elementName, const QString& text);

    // Internals for the renderer.
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }
    const std::vector<std::unique_ptr<SubDetail>>& subDetails() const { return m_subs; }
    const std::vector<std::unique_ptr<Total>>& totals() const { return m_totals; }
    Band* band(BandKind kind) const;
    void resetTotalsAfter(const Band* band);

private:
    Band& ensure(std::unique_ptr<Band>& slot, BandKind kind, double height);

    PageSize m_size = PageSize::Letter;
    Orientation m_orientation = Orientation::Portrait;
    Margins m_margins;
    bool m_actualSize = false;
    QFont m_font;
    QString m_title;
    QDateTime m_printTime;
    std::shared_ptr<const RowSource> m_rows;
    std::unique_ptr<Band> m_title_, m_pageHeader, m_columnHeader, m_detail, m_summary, m_pageFooter;
    std::vector<std::unique_ptr<Group>> m_groups;
    std::vector<std::unique_ptr<SubDetail>> m_subs;
    std::vector<std::unique_ptr<Total>> m_totals;
};

}  // namespace report
