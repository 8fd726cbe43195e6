#include "core/report/PrintQueue.h"

#include "core/report/CupsPaper.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cups/cups.h>

#include <cmath>

namespace {
PrintSystemOverride*& currentOverride()
{
    static PrintSystemOverride* o = nullptr;
    return o;
}

PrintQueueState cupsState(const QString& printer)
{
    PrintQueueState s;
    const QByteArray name = printer.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return s;  // the job itself will say whether it is taken
    if (const char* v = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options))
        s.accepting = QByteArray(v) != "false";
    if (const char* v = cupsGetOption("printer-state", dest->num_options, dest->options))
        s.paused = QByteArray(v) == "5";  // IPP_PSTATE_STOPPED
    cupsFreeDests(1, dest);
    return s;
}

// The job takes only the options given: the library adds none of the user's lpoptions to a job
// queued this way (`lp` adds them itself), so the paper the page was drawn on is one of them.
int cupsSubmit(const QString& printer, const QString& file, const QString& title, const QStringList& options)
{
    int count = 0;
    cups_option_t* list = nullptr;
    for (const QString& o : options) {
        const qsizetype eq = o.indexOf(QLatin1Char('='));
        if (eq > 0)
            count = cupsAddOption(o.left(eq).toUtf8().constData(), o.mid(eq + 1).toUtf8().constData(), count, &list);
    }
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), file.toLocal8Bit().constData(),
                                   title.toUtf8().constData(), count, list);
    cupsFreeOptions(count, list);
    return job;
}

}  // namespace

PrintSystemCalls SystemPrintCalls()
{
    return {[] { return QPrinterInfo::availablePrinterNames(); },
            [] { return QPrinterInfo::defaultPrinterName(); }, cupsState, cupsSubmit, CupsQueuePaper};
}

const PrintSystemCalls& CurrentPrintCalls()
{
    static const PrintSystemCalls real = SystemPrintCalls();
    return currentOverride() ? currentOverride()->calls : real;
}

PrintSystemOverride::PrintSystemOverride(PrintSystemCalls c) : calls(std::move(c)), m_previous(currentOverride())
{
    currentOverride() = this;
}

PrintSystemOverride::~PrintSystemOverride()
{
    currentOverride() = m_previous;
}

QString ResolvePrinterName(const QString& name)
{
    const PrintSystemCalls& calls = CurrentPrintCalls();
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) {
        const QString def = calls.defaultPrinter ? calls.defaultPrinter() : QString();
        if (def.isEmpty())
            throw PrintError(QStringLiteral("Nenhuma impressora padrão está instalada."));
        return def;
    }
    const QStringList names = calls.printers ? calls.printers() : QStringList();
    for (const QString& p : names)
        if (p.trimmed() == wanted)
            return p;
    throw PrintError(QStringLiteral("A impressora \"%1\" não está instalada neste computador.").arg(wanted));
}

QPageSize QueuePaper(const QString& printerName)
{
    const PrintSystemCalls& calls = CurrentPrintCalls();
    return calls.paper ? calls.paper(printerName) : QPageSize();
}

QPageSize PaperForAnySheet()
{
    return QPageSize(QSizeF(210, 279.4), QPageSize::Millimeter, QStringLiteral("A4/Carta"), QPageSize::ExactMatch);
}

bool SamePaper(const QPageSize& a, const QPageSize& b)
{
    if (!a.isValid() || !b.isValid())
        return false;
    const QSizeF x = a.size(QPageSize::Millimeter), y = b.size(QPageSize::Millimeter);
    auto near = [](double u, double v) { return std::abs(u - v) < 1.0; };
    return (near(x.width(), y.width()) && near(x.height(), y.height())) ||
           (near(x.width(), y.height()) && near(x.height(), y.width()));
}

QStringList ActualSizeOptions(const QPageSize& page)
{
    QString media = page.key();
    if (page.id() == QPageSize::Custom || media.isEmpty()) {
        const QSizeF mm = page.size(QPageSize::Millimeter);
        media = QStringLiteral("Custom.%1x%2mm").arg(qRound(mm.width())).arg(qRound(mm.height()));
    }
    return {QStringLiteral("media=") + media, QStringLiteral("print-scaling=none")};
}

void SubmitPrintJob(const QString& printerName, const QString& jobName, const QString& what,
                    const std::function<void(QPrinter&, const PrintTarget&)>& draw)
{
    const PrintSystemCalls& calls = CurrentPrintCalls();
    const QString name = ResolvePrinterName(printerName);
    const PrintQueueState state = calls.state ? calls.state(name) : PrintQueueState{};
    if (!state.accepting)
        throw PrintError(QStringLiteral("A impressora \"%1\" está recusando trabalhos: %2 não foi impresso.")
                             .arg(name, what),
                         QStringLiteral("A impressora \"%1\" está recusando trabalhos.").arg(name));

    QTemporaryDir dir;
    if (!dir.isValid())
        throw PrintError(QStringLiteral("Não foi possível preparar a impressão de %1 em \"%2\".").arg(what, name));
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    PrintTarget target{name, QueuePaper(name), {}};
    target.page = target.queuePaper.isValid() ? target.queuePaper : PaperForAnySheet();
    QPageSize drawn;
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(file);
        pdf.setDocName(jobName);
        pdf.setPageSize(target.page);
        draw(pdf, target);
        drawn = pdf.pageLayout().pageSize();
    }
    // The job asks for the paper its page was drawn on, as it is: the queue's paper as read
    // (the user's own choice for the queue, where they made one the queue can print, which the
    // print system does not add to a job queued this way), or the sheet of a label page. A page for a queue
    // whose paper is unknown lies whole on any sheet and asks only not to be scaled.
    const QStringList options = target.queuePaper.isValid() || !SamePaper(drawn, target.page)
                                    ? ActualSizeOptions(drawn)
                                    : QStringList{QStringLiteral("print-scaling=none")};
    const int job = calls.submit ? calls.submit(name, file, jobName, options) : 0;
    if (job <= 0)
        throw PrintError(QStringLiteral("A impressora \"%1\" não aceitou o trabalho: %2 não foi impresso.")
                             .arg(name, what),
                         QStringLiteral("A impressora \"%1\" não aceitou o trabalho.").arg(name));
    if (state.paused)
        throw PrintHeld(QStringLiteral("%1 está aguardando na fila da impressora \"%2\", que está pausada: sai "
                                       "quando a impressora for liberada.")
                            .arg(what.left(1).toUpper() + what.mid(1), name));
}
