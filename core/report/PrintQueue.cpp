#include "core/report/PrintQueue.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cups/cups.h>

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

int cupsSubmit(const QString& printer, const QString& file, const QString& title)
{
    return cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), file.toLocal8Bit().constData(),
                          title.toUtf8().constData(), 0, nullptr);
}
}  // namespace

PrintSystemCalls SystemPrintCalls()
{
    return {[] { return QPrinterInfo::availablePrinterNames(); },
            [] { return QPrinterInfo::defaultPrinterName(); }, cupsState, cupsSubmit};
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

void SubmitPrintJob(const QString& printerName, const QString& jobName, const QString& what,
                    const std::function<void(QPrinter&)>& draw)
{
    const PrintSystemCalls& calls = CurrentPrintCalls();
    const QString name = ResolvePrinterName(printerName);
    const PrintQueueState state = calls.state ? calls.state(name) : PrintQueueState{};
    if (!state.accepting)
        throw PrintError(QStringLiteral("A impressora \"%1\" está recusando trabalhos: %2 não foi impresso.")
                             .arg(name, what));

    QTemporaryDir dir;
    if (!dir.isValid())
        throw PrintError(QStringLiteral("Não foi possível preparar a impressão de %1 em \"%2\".").arg(what, name));
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(file);
        pdf.setDocName(jobName);
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (!info.isNull() && info.defaultPageSize().isValid())
            pdf.setPageSize(info.defaultPageSize());
        draw(pdf);
    }
    const int job = calls.submit ? calls.submit(name, file, jobName) : 0;
    if (job <= 0)
        throw PrintError(QStringLiteral("A impressora \"%1\" não aceitou o trabalho: %2 não foi impresso.")
                             .arg(name, what));
    if (state.paused)
        throw PrintHeld(QStringLiteral("%1 está aguardando na fila da impressora \"%2\", que está pausada: sai "
                                       "quando a impressora for liberada.")
                            .arg(what.left(1).toUpper() + what.mid(1), name));
}
