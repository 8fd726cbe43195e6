#include "core/report/ReportDocument.h"
#include "core/report/ReportOutput.h"
#include "core/report/PrintQueue.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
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
#include <optional>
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

int Paint(Layout& layout, QPagedPaintDevice& device)
{
    const Document doc = Render(layout);
    device.setPageLayout(pageLayoutOf(layout));
    QPainter p;
    if (!p.begin(&device))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    const double k = device.logicalDpiX() / 25.4;
    int pages = 0;
    try {
        pages = PaintDocument(doc, p, k, [&] { return device.newPage(); });
    } catch (...) {
        p.end();
        throw;
    }
    p.end();
    return pages;
}

int Print(Layout& layout, QPrinter& printer)
{
    printer.setFullPage(true);
    if (!layout.reportTitle().isEmpty())
        printer.setDocName(layout.reportTitle());
    return Paint(layout, printer);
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
        QMessageBox::critical(parent, QStringLiteral("ATENÇÃO"), QString::fromStdString(e.what()));
    }
}
}  // namespace

namespace {
// The preview's printer: the only one (or "", the default, when none is installed: the
// job then says so), else the one picked from the installed printers, the default first.
// Nothing when the user cancels the pick.
std::optional<QString> choosePreviewPrinter(QWidget* parent)
{
    const PrintSystemCalls& calls = CurrentPrintCalls();
    const QStringList names = calls.printers ? calls.printers() : QStringList();
    if (names.size() <= 1)
        return names.isEmpty() ? QString() : names.constFirst();
    const QString def = calls.defaultPrinter ? calls.defaultPrinter() : QString();
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, QStringLiteral("Imprimir"), QStringLiteral("Impressora:"),
                                                 names, std::max<int>(0, int(names.indexOf(def))), false, &ok);
    if (!ok)
        return std::nullopt;
    return chosen;
}

// The preview prints through the same checked job as "Impressora", so a queue that refuses,
// holds or loses the job is told; the preview stays open to try again or export.
void printFromPreview(Layout& layout, QWidget* parent)
{
    const std::optional<QString> printer = choosePreviewPrinter(parent);
    if (!printer)
        return;
    try {
        SubmitPrintJob(*printer, jobNameOf(layout), QStringLiteral("o relatório"), [&](QPrinter& p) { Print(layout, p); });
    } catch (const PrintHeld& e) {
        QMessageBox::information(parent, QStringLiteral("ATENÇÃO"), e.text());
    } catch (const std::exception& e) {
        QMessageBox::warning(parent, QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Não foi possível imprimir o relatório.\n") + QString::fromStdString(e.what()));
    }
}

// The toolkit's own print button would hand the pages to the printer engine, which drops a
// refused job without a word; it prints through printFromPreview instead.
void takeOverPrintButton(QPrintPreviewDialog& dlg, Layout& layout)
{
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* a : dlg.findChildren<QAction*>()) {
        if (a->text() != printText)
            continue;
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        a->setObjectName(QStringLiteral("actionImprimir"));
        QObject::connect(a, &QAction::triggered, &dlg, [&layout, &dlg] { printFromPreview(layout, &dlg); });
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
    takeOverPrintButton(dlg, layout);
    if (auto* bar = dlg.findChild<QToolBar*>()) {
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
    try {
        SubmitPrintJob(QString(), jobNameOf(layout), QStringLiteral("o relatório"),
                       [&](QPrinter& printer) { Print(layout, printer); });
    } catch (const PrintHeld& e) {
        throw ReportHeld(e.text());
    } catch (const PrintError& e) {
        throw ReportError(e.text());
    }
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
