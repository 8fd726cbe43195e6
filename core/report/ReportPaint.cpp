#include "core/report/ReportDocument.h"
#include "core/report/ReportOutput.h"
#include "core/report/PrintQueue.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QGuiApplication>
#include <QPrintPreviewWidget>
#include <memory>
#include <QTimer>
#include <QScrollBar>
#include <QGraphicsView>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

namespace report {

namespace {
QRectF toDevice(const QRectF& mm, double k)
{
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

Qt::Alignment alignFlags(Align a)
{
    switch (a) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

QPageLayout pageLayoutOf(const Layout& l)
{
    const QPageSize size(l.pageSize() == PageSize::A4 ? QPageSize::A4 : QPageSize::Letter);
    return QPageLayout(size,
                       l.orientation() == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString jobNameOf(const Layout& l)
{
    return l.reportTitle().isEmpty() ? QStringLiteral("Morlest") : l.reportTitle();
}

ShowCapture*& currentCapture()
{
    static ShowCapture* c = nullptr;
    return c;
}
}  // namespace

int PaintDocument(const Document& doc, QPainter& p, double k, const std::function<bool()>& newPage)
{
    int pages = 0;
    QFont lastFont;
    QColor lastColor;
    bool haveText = false;
    for (const RenderedPage& page : doc.pages) {
        haveText = false;  // a new page starts with the painter's defaults
        if (pages > 0 && !newPage())
            throw ReportError(QStringLiteral("Não foi possível começar uma nova página."));
        ++pages;
        for (const PlacedItem& it : page.items) {
            const QRectF r = toDevice(it.rect, k);
            switch (it.kind) {
            case PlacedItem::Kind::Text: {
                if (!haveText || !(it.font == lastFont) || it.color != lastColor || p.pen().color() != it.color) {
                    p.setFont(it.font);
                    p.setPen(it.color);
                    lastFont = it.font;
                    lastColor = it.color;
                    haveText = true;
                }
                int flags = static_cast<int>(alignFlags(it.align)) | Qt::AlignTop | Qt::TextDontClip;
                flags |= it.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
                p.drawText(r, flags, it.text);
                break;
            }
            case PlacedItem::Kind::Line: {
                p.setPen(QPen(it.color, std::max(it.pen * k, 1.0)));
                p.drawLine(r.topLeft(), r.bottomRight());
                break;
            }
            case PlacedItem::Kind::Box: {
                p.setPen(it.pen > 0 ? QPen(it.color, it.pen * k) : QPen(Qt::NoPen));
                p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
                if (it.radius > 0)
                    p.drawRoundedRect(r, it.radius * k, it.radius * k);
                else
                    p.drawRect(r);
                p.setBrush(Qt::NoBrush);
                break;
            }
            case PlacedItem::Kind::Picture: {
                QSizeF s = it.image.size();
                s.scale(r.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(r.topLeft(), s), it.image);
                break;
            }
            case PlacedItem::Kind::Custom:
                if (it.draw) {
                    p.save();
                    it.draw(p, r, k, it.row);
                    p.restore();
                }
                break;
            }
        }
    }
    return pages;
}

namespace {
// The document's pages on the device, each page placed by `place` (the painter's transform,
// given the device's dots per millimetre) before it is painted.
int paintPages(const Document& doc, QPagedPaintDevice& device, const std::function<void(QPainter&, double)>& place)
{
    QPainter p;
    if (!p.begin(&device))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    const double k = device.logicalDpiX() / 25.4;
    if (place)
        place(p, k);
    int pages = 0;
    try {
        pages = PaintDocument(doc, p, k, [&] {
            if (!device.newPage())
                return false;
            if (place)
                place(p, k);
            return true;
        });
    } catch (...) {
        p.end();
        throw;
    }
    p.end();
    return pages;
}

// A printer prints the whole sheet (the layout keeps its own margins) under the report's title.
void prepareForReport(QPrinter& printer, const Layout& layout)
{
    printer.setFullPage(true);
    if (!layout.reportTitle().isEmpty())
        printer.setDocName(layout.reportTitle());
}
}  // namespace

int Paint(Layout& layout, QPagedPaintDevice& device)
{
    const Document doc = Render(layout);
    device.setPageLayout(pageLayoutOf(layout));
    return paintPages(doc, device, {});
}

int Print(Layout& layout, QPrinter& printer)
{
    prepareForReport(printer, layout);
    return Paint(layout, printer);
}

namespace {
// A layout printed on a paper other than its own (the printer's, or the page that lies on any
// sheet when the printer's paper is unknown): drawn on that paper, whole, made smaller if it
// must, its marks kept clear of the sheet's edges. A label sheet, and a layout on its own
// paper, print as laid out.
int printOnPaper(Layout& layout, QPrinter& printer, const QPageSize& paper)
{
    const QPageLayout own = pageLayoutOf(layout);
    if (layout.actualSize() || SamePaper(paper, own.pageSize()))
        return Print(layout, printer);
    const Document doc = Render(layout);
    prepareForReport(printer, layout);
    const QPageLayout sheet(paper, own.orientation(), QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setPageLayout(sheet);
    // The sheet as the PDF gives it (whole points), and half a millimetre to spare beyond the
    // edge's 4 for the rounding of the fonts' widths.
    const QSizeF sheetMm = QSizeF(sheet.fullRectPoints().size()) * (25.4 / 72);
    const PageOnSheet fit = FitPageOnSheet(doc.pageMm, InkBounds(doc), sheetMm, kSheetEdgeMm + 0.5);
    return paintPages(doc, printer, [&fit](QPainter& p, double k) {
        p.resetTransform();
        p.translate(fit.offset.x() * k, fit.offset.y() * k);
        p.scale(fit.scale, fit.scale);
    });
}

ReportMessageFn& messageWindow()
{
    static ReportMessageFn fn;
    return fn;
}

// What the preview tells goes through the program's message window once it is linked in.
void tell(const QString& text, QWidget* parent)
{
    if (messageWindow())
        messageWindow()(text, parent);
    else
        QMessageBox::information(parent, QStringLiteral("ATENÇÃO"), text);
}

QString paperName(const QPageSize& paper)
{
    if (paper.id() == QPageSize::A4)
        return QStringLiteral("A4");
    if (paper.id() == QPageSize::Letter)
        return QStringLiteral("Carta");
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    return QStringLiteral("de %1 x %2 mm").arg(qRound(mm.width())).arg(qRound(mm.height()));
}

// A label sheet prints at actual size on the sheet chosen: when the printer's paper is known
// to be another, the salon is told before the job goes.
void tellPaperOfLabels(Layout& layout, const PrintTarget& target, QWidget* parent)
{
    if (!layout.actualSize())
        return;
    const QPageSize sheet = pageLayoutOf(layout).pageSize();
    if (!target.queuePaper.isValid() || SamePaper(target.queuePaper, sheet))
        return;
    const QString sheetName = QStringLiteral("Folha ") + paperName(sheet);
    tell(QStringLiteral("As etiquetas são para %1, mas a impressora \"%2\" usa papel %3.\r\nElas saem no tamanho "
                        "real da %1: coloque essa folha na impressora.")
             .arg(sheetName, target.printer, paperName(target.queuePaper)),
         parent);
}

// The report as one checked job on the printer ("" = the default), on the paper the job goes
// on; a label sheet on its own.
void submitReport(Layout& layout, const QString& printer, QWidget* parent)
{
    try {
        SubmitPrintJob(printer, jobNameOf(layout), QStringLiteral("o relatório"),
                       [&](QPrinter& p, const PrintTarget& target) {
                           tellPaperOfLabels(layout, target, parent);
                           printOnPaper(layout, p, target.page);
                       });
    } catch (const PrintHeld& e) {
        throw ReportHeld(e.text());
    } catch (const PrintError& e) {
        throw ReportError(e.text(), e.reason());
    }
}
}  // namespace

void SetReportMessageWindow(ReportMessageFn fn)
{
    messageWindow() = std::move(fn);
}

void ExportPdf(Layout& layout, const QString& path)
{
    {
        QPdfWriter w(path);
        w.setResolution(600);
        w.setTitle(layout.reportTitle());
        w.setCreator(QStringLiteral("Morlest"));
        Paint(layout, w);
    }
    const QFileInfo fi(path);
    if (!fi.exists() || fi.size() == 0)
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\".").arg(path));
}

int PageCount(Layout& layout)
{
    return static_cast<int>(Render(layout).pages.size());
}

QString RenderText(Layout& layout)
{
    return DocumentToText(Render(layout));
}

QString FailureMessage(const QString& lead, const QString& reason, const std::exception& e)
{
    if (dynamic_cast<const ReportHeld*>(&e))
        return reason;
    // A refusing queue's reason alone: the lead already says the report was not printed.
    if (const auto* r = dynamic_cast<const ReportError*>(&e); r && !r->reason().isEmpty())
        return lead + QStringLiteral("\r\n") + r->reason();
    return lead + QStringLiteral("\r\n") + reason;
}

QString OutputChoiceText(OutputChoice c)
{
    return c == OutputChoice::Printer ? QStringLiteral("Impressora") : QStringLiteral("Video/Impressora");
}

QStringList OutputChoiceItems()
{
    return {OutputChoiceText(OutputChoice::Printer), OutputChoiceText(OutputChoice::Preview)};
}

ShowCapture::ShowCapture() : m_previous(currentCapture())
{
    currentCapture() = this;
}

ShowCapture::~ShowCapture()
{
    currentCapture() = m_previous;
}

namespace {
bool captured(Layout& layout, OutputChoice choice)
{
    ShowCapture* c = currentCapture();
    if (!c)
        return false;
    const Document doc = Render(layout);
    c->shown.push_back({choice, layout.reportTitle(), DocumentToText(doc), static_cast<int>(doc.pages.size())});
    if (c->onShow)
        c->onShow(layout, choice);
    return true;
}

// Export from the preview: the format of the extension typed, else of the chosen filter.
void exportFromPreview(Layout& layout, QWidget* parent)
{
    ExportFormat format = ExportFormat::Pdf;
    const QString path = ChooseExportFile(parent, &format);
    if (path.isEmpty())
        return;
    try {
        Export(layout, format, path);
    } catch (const std::exception& e) {
        tell(QString::fromStdString(e.what()), parent);
    }
}
}  // namespace

namespace {
// The preview prints through the same checked job as "Impressora", on the printer chosen in
// its tool bar, so a queue that refuses, holds or loses the job is told; the preview stays
// open to try again or export.
void printFromPreview(Layout& layout, const QString& printer, QWidget* parent)
{
    try {
        submitReport(layout, printer, parent);
    } catch (const ReportHeld& e) {
        tell(e.text(), parent);
    } catch (const ReportError& e) {
        tell(FailureMessage(QStringLiteral("Não foi possível imprimir o relatório."), e.text(), e), parent);
    } catch (const std::exception& e) {
        tell(QStringLiteral("Não foi possível imprimir o relatório.\r\n") + QString::fromStdString(e.what()), parent);
    }
}

// The preview's printers, in its tool bar: the installed ones, the default chosen (none
// installed: the list is empty and the job says there is no printer).
QComboBox* addPrinterList(QToolBar* bar)
{
    const PrintSystemCalls& calls = CurrentPrintCalls();
    const QStringList names = InstalledPrinterNames();
    auto* list = new QComboBox(bar);
    list->setObjectName(QStringLiteral("ComboBoxPrinters"));
    list->setToolTip(QStringLiteral("Impressora"));
    list->addItems(names);
    const QString def = calls.defaultPrinter ? calls.defaultPrinter() : QString();
    list->setCurrentIndex(std::max<int>(0, int(names.indexOf(def))));
    bar->addWidget(list);
    return list;
}

// The toolkit's own print button would hand the pages to the printer engine, which drops a
// refused job without a word; it prints through printFromPreview instead.
void takeOverPrintButton(QPrintPreviewDialog& dlg, Layout& layout, QComboBox* printers)
{
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* a : dlg.findChildren<QAction*>()) {
        if (a->text() != printText)
            continue;
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        a->setObjectName(QStringLiteral("actionImprimir"));
        QObject::connect(a, &QAction::triggered, &dlg,
                         [&layout, &dlg, printers] { printFromPreview(layout, printers ? printers->currentText() : QString(), &dlg); });
    }
}

class KeepAtTop : public QObject {
public:
    explicit KeepAtTop(QGraphicsView* view) : QObject(view), m_view(view)
    {
        view->viewport()->installEventFilter(this);
        connect(view->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_userMoved = true; });
        connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { toTop(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel || event->type() == QEvent::KeyPress)
            m_userMoved = true;
        else if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            toTop();
        return false;
    }

private:
    void toTop()
    {
        if (m_userMoved)
            return;
        QTimer::singleShot(0, this, [this] {
            if (!m_userMoved)
                m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->minimum());
        });
    }
    QGraphicsView* m_view;
    bool m_userMoved = false;
};
}  // namespace

void Preview(Layout& layout, QWidget* parent)
{
    if (captured(layout, OutputChoice::Preview))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(layout));
    if (!layout.reportTitle().isEmpty())
        printer.setDocName(layout.reportTitle());
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(layout.reportTitle().isEmpty() ? QStringLiteral("Visualizar relatório") : layout.reportTitle());
    QString failure;
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&](QPrinter* pr) {
        try {
            Print(layout, *pr);
        } catch (const std::exception& e) {
            failure = QString::fromStdString(e.what());
        }
    });
    QToolBar* bar = dlg.findChild<QToolBar*>();
    takeOverPrintButton(dlg, layout, bar ? addPrinterList(bar) : nullptr);
    if (bar) {
        bar->addSeparator();
        QAction* exp = bar->addAction(QStringLiteral("Exportar"));
        exp->setObjectName(QStringLiteral("actionExportar"));
        exp->setToolTip(QStringLiteral("Exportar para texto, RTF, planilha ou PDF"));
        QObject::connect(exp, &QAction::triggered, &dlg, [&] { exportFromPreview(layout, &dlg); });
    }
    // A desktop without a window manager ignores the maximise request and would show the
    // dialog at its small natural size, so it is first given the whole screen.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dlg.setGeometry(screen->availableGeometry());
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    if (auto* w = dlg.findChild<QPrintPreviewWidget*>()) {
        w->fitToWidth();
        // At the page's width the view opens on the middle of the first page, and every
        // resize fits it again; the title is at its top. Until the user scrolls, the view
        // is kept there.
        if (auto* view = w->findChild<QGraphicsView*>())
            new KeepAtTop(view);
    }
    dlg.exec();
    if (!failure.isEmpty())
        throw ReportError(failure);
}

void PrintDirect(Layout& layout)
{
    if (captured(layout, OutputChoice::Printer))
        return;
    submitReport(layout, QString(), nullptr);
}

namespace {
struct FormatFilter {
    ExportFormat format;
    const char* filter;
    const char* extension;
};
constexpr FormatFilter kFormats[] = {
    {ExportFormat::Pdf, "Arquivo PDF (*.pdf)", ".pdf"},
    {ExportFormat::Text, "Arquivo Texto (*.txt)", ".txt"},
    {ExportFormat::Rtf, "Arquivo RTF (*.rtf)", ".rtf"},
    {ExportFormat::Xlsx, "Planilha Excel (*.xlsx)", ".xlsx"},
};

const FormatFilter* formatOfName(const QString& name)
{
    for (const FormatFilter& f : kFormats)
        if (name.trimmed().endsWith(QLatin1String(f.extension), Qt::CaseInsensitive))
            return &f;
    return nullptr;
}
}  // namespace

QStringList ExportFilters()
{
    QStringList out;
    for (const FormatFilter& f : kFormats)
        out << QString::fromLatin1(f.filter);
    return out;
}

QString ExportFileName(const QString& typed, const QString& filter, ExportFormat* format)
{
    if (const FormatFilter* f = formatOfName(typed)) {
        *format = f->format;
        return typed.trimmed();
    }
    const FormatFilter* chosen = &kFormats[0];
    for (const FormatFilter& f : kFormats)
        if (filter == QLatin1String(f.filter))
            chosen = &f;
    *format = chosen->format;
    return typed.trimmed() + QLatin1String(chosen->extension);
}

QString ChooseExportFile(QWidget* parent, ExportFormat* format)
{
    QFileDialog dlg(parent, QStringLiteral("Exportar relatório"));
    dlg.setObjectName(QStringLiteral("ExportDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setNameFilters(ExportFilters());
    // The filter follows the extension the user types.
    if (auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        QObject::connect(name, &QLineEdit::textChanged, &dlg, [&dlg](const QString& text) {
            if (const FormatFilter* f = formatOfName(text))
                if (dlg.selectedNameFilter() != QLatin1String(f->filter))
                    dlg.selectNameFilter(QString::fromLatin1(f->filter));
        });
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return ExportFileName(dlg.selectedFiles().constFirst(), dlg.selectedNameFilter(), format);
}

void Export(Layout& layout, ExportFormat format, const QString& path)
{
    switch (format) {
    case ExportFormat::Text:
        ExportText(layout, path);
        return;
    case ExportFormat::Rtf:
        ExportRtf(layout, path);
        return;
    case ExportFormat::Xlsx:
        ExportXlsx(layout, path);
        return;
    case ExportFormat::Pdf:
        ExportPdf(layout, path);
        return;
    }
}

void Show(Layout& layout, OutputChoice choice, QWidget* parent)
{
    if (choice == OutputChoice::Printer)
        PrintDirect(layout);
    else
        Preview(layout, parent);
}

}  // namespace report
