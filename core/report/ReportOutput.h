#pragma once
// Where a layout goes: the preview, the printer, or a file.
//
// A report window ends with one call:
//   TFormVenDiaQui layout(rows);
//   layout.caixaLine->setText("Caixa de Numero.:" + n);
//   report::Show(layout, choice, this);   // choice: "Impressora" or "Video/Impressora"
//
// Tests render without any dialog:
//   report::ExportPdf(layout, dir + "/r.pdf");      QString text = report::RenderText(layout);
//   report::ExportXlsx(layout, dir + "/r.xlsx");    report::ExportRtf(layout, dir + "/r.rtf");
// and tests of other windows keep the preview and the printer away with a capture:
//   report::ShowCapture cap;                  // while it lives, Show/Preview/PrintDirect only
//   ...click "Imprimir"...                    // record what would have been shown
//   ASSERT_EQ(cap.shown.size(), 1u);
//   EXPECT_TRUE(cap.shown[0].text.contains("Total"));   // the layout rendered as text
#include "core/report/Report.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

class QPrinter;
class QPagedPaintDevice;
class QWidget;

namespace report {

// A print or export that failed; the text says what went wrong, in Portuguese. A queue that
// refused the job also gives its reason alone ("A impressora "Caixa" está recusando
// trabalhos."), which FailureMessage puts under the window's lead.
struct ReportError : std::runtime_error {
    explicit ReportError(const QString& what, const QString& reason = {})
        : std::runtime_error(what.toStdString()), m_reason(reason)
    {
    }
    QString text() const { return QString::fromStdString(what()); }
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

// A job that waits in a paused queue: it prints when the queue is let go. Told, but not as a
// failure.
struct ReportHeld : ReportError {
    using ReportError::ReportError;
};

// What a window says when its report did not come out: its lead line ("Não foi possível
// imprimir o relatório.") and the reason (a refusing queue's own reason, so that "not
// printed" is said once); for a held job only the reason, which says it waits.
QString FailureMessage(const QString& lead, const QString& reason, const std::exception& e);

// How the preview tells what happened to its print or export (a refused or held job, a
// printer whose paper is not the label sheet's). The program's message window installs itself
// here (core/ui sits above this layer); until it does, the toolkit's box is used.
using ReportMessageFn = std::function<void(const QString& text, QWidget* parent)>;
void SetReportMessageWindow(ReportMessageFn fn);

// The report dialogs' shared choice, in their order: "Impressora" prints at once,
// "Video/Impressora" previews first (the initial choice).
enum class OutputChoice { Printer = 0, Preview = 1 };
QString OutputChoiceText(OutputChoice c);            // "Impressora" / "Video/Impressora"
QStringList OutputChoiceItems();                     // both, in that order

// Preview (modal, maximised, zoomed to the page width; prints on the printer chosen in its
// tool bar, "ComboBoxPrinters", and exports) or print at once on the default printer, as
// chosen. Pages are laid out on the layout's paper for the preview and the files; printed on a
// printer whose paper is another, they are fitted whole on it (label sheets excepted, which
// print at actual size). Throws ReportError.
void Show(Layout& layout, OutputChoice choice, QWidget* parent = nullptr);
void Preview(Layout& layout, QWidget* parent = nullptr);
void PrintDirect(Layout& layout);                    // default printer, no dialog

// Draws every page on a printer or a PDF writer (the page size is set from the layout).
// Returns the number of pages.
int Print(Layout& layout, QPrinter& printer);
int Paint(Layout& layout, QPagedPaintDevice& device);

// Exports. Text: fixed columns of 10 characters per inch, one text line per line of the
// page, pages separated by a form feed. RTF: the same lines in a monospace font, one page
// per page. Spreadsheet: one row per printed band (page headers and footers only once),
// numbers as numbers. Each throws ReportError when the file cannot be written.
void ExportPdf(Layout& layout, const QString& path);
void ExportText(Layout& layout, const QString& path);
void ExportRtf(Layout& layout, const QString& path);
void ExportXlsx(Layout& layout, const QString& path);
// The preview's export: the format of the extension the user typed, else of the chosen
// filter (whose extension is then added); the dialog's filter follows a typed extension.
enum class ExportFormat { Pdf, Text, Rtf, Xlsx };
QStringList ExportFilters();  // "Arquivo PDF (*.pdf)", texto, RTF, "Planilha Excel (*.xlsx)"
QString ExportFileName(const QString& typed, const QString& filter, ExportFormat* format);
// The save dialog (named "ExportDialog"); "" when cancelled.
QString ChooseExportFile(QWidget* parent, ExportFormat* format);
void Export(Layout& layout, ExportFormat format, const QString& path);
// The text export as a string, and the number of pages the layout prints.
QString RenderText(Layout& layout);
int PageCount(Layout& layout);

// While a ShowCapture lives, Show, Preview and PrintDirect neither open a window nor print:
// they render the layout as text and record it (newest last). Captures nest.
struct ShownReport {
    OutputChoice choice;     // Preview for Preview(), Printer for PrintDirect()
    QString title;           // the layout's reportTitle()
    QString text;            // RenderText of the layout at that moment
    int pages = 0;
};
class ShowCapture {
public:
    ShowCapture();
    ~ShowCapture();
    ShowCapture(const ShowCapture&) = delete;
    ShowCapture& operator=(const ShowCapture&) = delete;
    std::vector<ShownReport> shown;
    // Optional: also called with the live layout (to export it, inspect elements...).
    std::function<void(Layout&, OutputChoice)> onShow;

private:
    ShowCapture* m_previous;
};

}  // namespace report
