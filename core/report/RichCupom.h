#pragma once
// Plain text receipts and cash reports: the line buffer RichCupom and printing its lines.
//
// The output chosen by name ("Visualizar", "Nao Imprimir" or a printer) is OutputTextReport
// in core/ui/TextOutput.h, because it may open the viewer window TFormVisao
// (core/ui/UnitVisao.h). Tests keep it away from printers and windows with
// TextOutputCapture (core/report/TextOutputCapture.h).
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

class QPrinter;
class QPrinterInfo;

// The text buffer of a receipt or cash report: lines appended at the end, in a monospace
// font ("Lucida Console" on the older Windows installations) whose size the caller sets.
class RichCupom {
public:
    void clear() { m_lines.clear(); }
    void add(const QString& line) { m_lines << line; }
    RichCupom& operator<<(const QString& line) { add(line); return *this; }

    const QStringList& lines() const { return m_lines; }
    QString text() const;  // the lines joined with "\n"

    void setFontSize(int points) { m_fontSize = points; }
    int fontSize() const { return m_fontSize; }
    QFont font() const { return MonospaceFont(m_fontSize); }

    // What the buffer holds, as messages name it ("o cupom", "o fechamento do caixa"): a
    // refused or held print says what was not printed.
    void setDocumentName(const QString& name) { m_documentName = name; }
    const QString& documentName() const { return m_documentName; }

    // The monospace font of text output at that size.
    static QFont MonospaceFont(int points);

private:
    QStringList m_lines;
    int m_fontSize = 7;
    QString m_documentName = QStringLiteral("o cupom");
};

// A printer that cannot be used; the text says which and why, in Portuguese. A queue that
// refuses the job also gives its reason alone, for a message that already says what was not
// printed ("...mas o cupom não foi impresso:" followed by the reason).
struct PrintError : std::runtime_error {
    explicit PrintError(const QString& what, const QString& reason = {})
        : std::runtime_error(what.toStdString()), m_reason(reason)
    {
    }
    QString text() const { return QString::fromStdString(what()); }
    // "A impressora "Caixa" está recusando trabalhos."; the whole text when there is no other.
    QString reason() const { return m_reason.isEmpty() ? text() : m_reason; }

private:
    QString m_reason;
};

// The names of the system's printers, in the system's order (through the print system's
// calls of core/report/PrintQueue.h, so tests can stand in for it).
QStringList InstalledPrinterNames();

// The printer of that name, names compared with surrounding blanks removed; an empty name
// means the default printer. Throws PrintError when no printer has that name, or when an
// empty name is asked and there is no default printer (never another printer instead).
QPrinterInfo FindPrinterByName(const QString& name);

// Writes the lines as one print job on the printer, in the font, each line one printed line
// from the top left of the printable area, a new page when the page is full. Throws
// PrintError when the job cannot start.
void PrintTextLines(const QStringList& lines, const QFont& font, QPrinter& printer);
// A line as it reads: the printer's pitch codes (escape sequences, control characters) taken
// out, for paper and screen alike.
QString WithoutPrinterCodes(QString line);
// The same on the printer of that name, job named jobName, through SubmitPrintJob
// (core/report/PrintQueue.h): a refused job throws PrintError, a held one PrintHeld; the
// messages name the document `what`.
void PrintTextLines(const QStringList& lines, const QFont& font, const QString& printerName,
                    const QString& jobName = QStringLiteral("Morlest"), const QString& what = QStringLiteral("o cupom"));
