#include "core/report/PrintQueue.h"

#include <QPageSize>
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

// The paper of one name as the print system spells it: a PWG name ("iso_a4_210x297mm"), an
// older IPP name ("na-letter") or a driver's page name ("A4", "Letter", "Custom.80x200mm").
const pwg_media_t* mediaSpelled(const QByteArray& name)
{
    const pwg_media_t* m = pwgMediaForPWG(name.constData());
    if (!m)
        m = pwgMediaForLegacy(name.constData());
    if (!m)
        m = pwgMediaForPPD(name.constData());
    return m;
}

// The print system matches a paper's name in any case ("a4", "LETTER", "legal" are A4, Letter
// and Legal): PWG and IPP names are its lower-case spelling, a driver's page name is found by
// its standard key.
const pwg_media_t* mediaNamed(const QByteArray& name)
{
    if (const pwg_media_t* m = mediaSpelled(name))
        return m;
    if (const pwg_media_t* m = mediaSpelled(name.toLower()))
        return m;
    const QString wanted = QString::fromUtf8(name);
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QString key = QPageSize::key(QPageSize::PageSizeId(id));
        if (!key.isEmpty() && key.compare(wanted, Qt::CaseInsensitive) == 0)
            return mediaSpelled(key.toUtf8());
    }
    return nullptr;
}

// A paper named as the print system names it, in any case. A media option may list the tray
// or type beside the paper ("A4,Tray1"): its first paper counts.
QPageSize paperNamed(const QByteArray& names)
{
    for (const QByteArray& name : names.split(',')) {
        const QByteArray n = name.trimmed();
        if (n.isEmpty())
            continue;
        const pwg_media_t* m = mediaNamed(n);
        if (m && m->width > 0 && m->length > 0)
            return QPageSize(QSizeF(m->width / 100.0, m->length / 100.0), QPageSize::Millimeter, QString(),
                             QPageSize::FuzzyMatch);
    }
    return {};
}

// The paper a job on the queue is drawn on and asks for: the user's own choice for the queue
// ("media" or "PageSize" in their lpoptions, which `lp` adds to its jobs), else the queue's
// default ("media-default", from the driver's default page), else the driver's default page
// as the toolkit reads it. (cupsGetDestMediaDefault is not asked: for a destination without a
// media option of its own it answers Letter, whatever the queue holds.)
QPageSize cupsPaper(const QString& printer)
{
    QPageSize paper;
    const QByteArray name = printer.toUtf8();
    if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr)) {
        for (const char* option : {"media", "PageSize"})
            if (!paper.isValid())
                if (const char* v = cupsGetOption(option, dest->num_options, dest->options))
                    paper = paperNamed(v);
        if (!paper.isValid()) {
            if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
                if (ipp_attribute_t* media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media"))
                    if (const char* v = ippGetString(media, 0, nullptr))
                        paper = paperNamed(v);
                cupsFreeDestInfo(info);
            }
        }
        cupsFreeDests(1, dest);
    }
    if (!paper.isValid()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (!info.isNull())
            paper = info.defaultPageSize();
    }
    return paper;
}
}  // namespace

PrintSystemCalls SystemPrintCalls()
{
    return {[] { return QPrinterInfo::availablePrinterNames(); },
            [] { return QPrinterInfo::defaultPrinterName(); }, cupsState, cupsSubmit, cupsPaper};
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
    // (the user's own choice for the queue, where they made one, which the print system does
    // not add to a job queued this way), or the sheet of a label page. A page for a queue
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
