#pragma once
// Handing a finished page set to the print system, and telling the salon when it was not
// printed. The pages are drawn into a PDF first and given to the queue as one job, so a
// queue that refuses the job is known (the platform's own printer engine drops that
// failure without a word).
//
// The calls into the print system are one seam; tests stand in for CUPS with
//   PrintSystemOverride fake({.printers = [] { return QStringList{"Caixa"}; },
//                             .state = [](const QString&) { return PrintQueueState{true, false}; },
//                             .submit = [](const QString&, const QString&, const QString&) { return 0; }});
#include "core/report/RichCupom.h"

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
    // Queues the file (a PDF) as one job; returns the job's number, 0 when the job was not taken.
    std::function<int(const QString& printer, const QString& file, const QString& title)> submit;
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

// Draws the pages on a PDF printer (set up for the named printer's paper) and queues them on
// the printer as one job named jobName. `what` names the document in messages ("o cupom",
// "o relatório"). Throws PrintError when the printer is missing, refuses jobs or does not
// take this one, and PrintHeld when the job waits in a paused queue.
void SubmitPrintJob(const QString& printerName, const QString& jobName, const QString& what,
                    const std::function<void(QPrinter&)>& draw);
