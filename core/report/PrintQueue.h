#pragma once
// Handing a finished page set to the print system, and telling the salon when it was not
// printed. The pages are drawn into a PDF first and given to the queue as one job, so a
// queue that refuses the job is known (the platform's own printer engine drops that
// failure without a word).
//
// The calls into the print system are one seam; tests stand in for CUPS with
//   PrintSystemOverride fake({.printers = [] { return QStringList{"Caixa"}; },
//                             .state = [](const QString&) { return PrintQueueState{true, false}; },
//                             .submit = [](const QString&, const QString&, const QString&,
//                                          const QStringList&) { return 0; },
//                             .paper = [](const QString&) { return QPageSize(QPageSize::A4); }});
#include "core/report/RichCupom.h"

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

struct PrintQueueState {
    bool accepting = true;  // false: the queue refuses new jobs
    bool paused = false;    // true: the queue keeps jobs without printing them
};

struct PrintSystemCalls {
    std::function<QStringList()> printers;               // names of the installed printers
    std::function<QString()> defaultPrinter;             // "" when none
    std::function<PrintQueueState(const QString&)> state;
    // Queues the file (a PDF) as one job with the job options ("name=value"); returns the
    // job's number, 0 when the job was not taken.
    std::function<int(const QString& printer, const QString& file, const QString& title, const QStringList& options)>
        submit;
    // The paper a job on the queue is drawn on: the user's choice for it where the queue can
    // print it, else the queue's default; an invalid size when the print system does not say.
    std::function<QPageSize(const QString& printer)> paper;
};

// The print system's real calls (CUPS).
PrintSystemCalls SystemPrintCalls();
// The calls in force: the innermost live PrintSystemOverride, else the real ones.
const PrintSystemCalls& CurrentPrintCalls();

class PrintSystemOverride {
public:
    explicit PrintSystemOverride(PrintSystemCalls calls);
    ~PrintSystemOverride();
    PrintSystemOverride(const PrintSystemOverride&) = delete;
    PrintSystemOverride& operator=(const PrintSystemOverride&) = delete;
    PrintSystemCalls calls;

private:
    PrintSystemOverride* m_previous;
};

// The job was queued but the queue holds it: printed only when the queue is let go. It is a
// PrintError so that every caller that tells print failures tells this too.
struct PrintHeld : PrintError {
    using PrintError::PrintError;
};

// The installed printer of that name (compared trimmed; "" = the default printer), as the
// print system spells it. Throws PrintError when there is none.
QString ResolvePrinterName(const QString& name);

// The paper a job on an installed printer's queue is drawn on and asks for: the user's choice
// for the queue where the queue can print it, else the queue's default (the print system's
// calls); invalid when the print system does not say.
QPageSize QueuePaper(const QString& printerName);

// Where a job goes and on what paper.
struct PrintTarget {
    QString printer;       // the installed printer, as the print system spells it
    QPageSize queuePaper;  // QueuePaper(printer): invalid when the print system does not say
    QPageSize page;        // the paper the job is drawn on: the queue's, else PaperForAnySheet
};

// Draws the pages on a PDF printer and queues them on the printer as one job named jobName.
// The PDF printer starts on the target's page (the queue's paper, or PaperForAnySheet when the
// print system does not say). The job asks for the paper the pages were drawn on, not scaled
// (ActualSizeOptions), so that paper is what prints, whatever the queue's own default: a page
// drawn on the queue's paper, or on another (a label sheet, at its actual size). A page on
// PaperForAnySheet asks only not to be scaled. `what` names the document in messages
// ("o cupom", "o relatório").
// Throws PrintError when the printer is missing, refuses jobs or does not take this one, and
// PrintHeld when the job waits in a paused queue.
void SubmitPrintJob(const QString& printerName, const QString& jobName, const QString& what,
                    const std::function<void(QPrinter& printer, const PrintTarget& target)>& draw);

// The page drawn for a queue whose paper the print system does not say: A4's width and
// Letter's height, so it lies whole on either sheet wherever the printer places it, and a
// mark kept 4 mm inside it is 4 mm inside the sheet.
QPageSize PaperForAnySheet();

// The print system's options that print a page of that size as it is: on that paper, not scaled.
QStringList ActualSizeOptions(const QPageSize& page);
// The same paper, whichever way it is turned (sizes compared to the millimetre).
bool SamePaper(const QPageSize& a, const QPageSize& b);
