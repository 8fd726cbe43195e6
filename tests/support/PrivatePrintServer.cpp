#include "support/PrivatePrintServer.h"

#include "support/ChildProcesses.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <cups/cups.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {
const char* const kScheduler = "/usr/sbin/cupsd";
// The generic PDF printer's driver shipped with cups-filters: a real PPD with A4 and Letter.
const char* const kDriver = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

bool writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// Started by root, the scheduler runs its filters as the print system's own user; started by
// another user, it runs them as that user, who must be named (the default "lp" is not theirs).
QString runAs()
{
    if (geteuid() == 0)
        return {};
    const passwd* user = getpwuid(geteuid());
    const group* grp = getgrgid(getegid());
    if (!user || !grp)
        return {};
    return QString("User %1\nGroup %2\n")
        .arg(QString::fromLocal8Bit(user->pw_name), QString::fromLocal8Bit(grp->gr_name));
}

// A connection to the server's socket (libcups names a Unix socket by its path).
http_t* connectTo(const QString& socket)
{
    return httpConnect2(socket.toUtf8().constData(), 631, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000,
                        nullptr);
}
}  // namespace

PrivatePrintServer::PrivatePrintServer(const QString& folder) : m_folder(folder)
{
    for (const char* sub : {"root", "spool", "tmp", "cache", "state", "log", "home", "ssl", "printed"})
        QDir().mkpath(m_folder + "/" + sub);
    // Started by root, the scheduler runs the filters as the print system's user, who must
    // reach the queues' drivers and the spool inside the folder (a temporary folder is the
    // owner's alone).
    QFile::setPermissions(m_folder, QFile::permissions(m_folder) | QFile::ExeGroup | QFile::ExeOther);
    const QString d = m_folder;
    // Only the socket: no network port, no browsing, no web pages; anyone local may manage
    // the queues (the test is the administrator); a job that fails is dropped, never a queue
    // stopped; every document is kept in the spool.
    const bool ok =
        writeFile(d + "/cupsd.conf",
                  "Listen " + socket() + "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                  "ErrorPolicy abort-job\nPreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                  "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n") &&
        writeFile(d + "/cups-files.conf",
                  QString("ServerRoot %1/root\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                          "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                          "PageLog %1/log/page_log\nPrintcap %1/printcap\n"
                          "ServerKeychain %1/ssl\nFileDevice Yes\n%2")
                      .arg(d, runAs()));
    if (!ok)
        m_error = "cannot write the print server's configuration in " + d;
}

PrivatePrintServer::~PrivatePrintServer()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(5000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
}

QProcessEnvironment PrivatePrintServer::EnvironmentFor(const QString& folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", folder + "/cups.sock");
    env.insert("CUPS_SERVERROOT", folder + "/root");
    env.insert("HOME", folder + "/home");
    env.remove("PRINTER");
    env.remove("LPDEST");
    return env;
}

bool PrivatePrintServer::start()
{
    if (!m_error.isEmpty())
        return false;
    if (!QFile::exists(kScheduler)) {
        m_error = QString("%1 is missing: run scripts/install (cups-daemon)").arg(kScheduler);
        return false;
    }
    m_cupsd.setProcessEnvironment(environment());
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.start(kScheduler, {"-f", "-c", m_folder + "/cupsd.conf", "-s", m_folder + "/cups-files.conf"});
    if (!m_cupsd.waitForStarted()) {
        m_error = "cupsd did not start: " + m_cupsd.errorString();
        return false;
    }
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (QFile::exists(socket()))
            if (http_t* http = connectTo(socket())) {
                httpClose(http);
                return true;
            }
        if (m_cupsd.waitForFinished(50)) {
            QFile log(m_folder + "/log/error_log");
            m_error = "cupsd ended: " + QString::fromUtf8(m_cupsd.readAll()) +
                      (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
            return false;
        }
    }
    m_error = "cupsd does not answer on " + socket();
    return false;
}

bool PrivatePrintServer::run(const QString& program, const QStringList& args)
{
    const childproc::ProgramRun r = childproc::RunProgram(program, args, environment(), 60000);
    if (r.code == 0)
        return true;
    m_error = program + " " + args.join(' ') + ": " + r.output;
    return false;
}

bool PrivatePrintServer::addQueue(const QString& name, const QString& pageSize, bool driver)
{
    QFile::remove(printedFile(name));
    QStringList args{"-p", name, "-E", "-v", "file://" + printedFile(name)};
    if (driver) {
        if (!QFile::exists(kDriver)) {
            m_error = QString("%1 is missing: run scripts/install (cups-filters)").arg(kDriver);
            return false;
        }
        args << "-P" << kDriver;
        if (!pageSize.isEmpty())
            args << "-o" << "PageSize=" + pageSize;
    } else {
        m_rawQueues << name;
    }
    return run("lpadmin", args);
}

bool PrivatePrintServer::addRollQueue(const QString& name, bool rollOnly)
{
    QFile generic(kDriver);
    if (!generic.open(QIODevice::ReadOnly)) {
        m_error = QString("%1 is missing: run scripts/install (cups-filters)").arg(kDriver);
        return false;
    }
    // Each of the page's entries goes beside A4's, or in place of every page's.
    const QString roll = "X80MMY297MM/Roll 80 x 297 mm: ";
    const QList<QPair<QString, QString>> entries = {
        {"*PageSize ", "*PageSize " + roll + "\"@PJL SET PAPER=CUSTOM<0A>\""},
        {"*PageRegion ", "*PageRegion " + roll + "\"@PJL SET PAPER=CUSTOM<0A>\""},
        {"*ImageableArea ", "*ImageableArea " + roll + "\"0 0 226.77 841.89\""},
        {"*PaperDimension ", "*PaperDimension " + roll + "\"226.77 841.89\""},
    };
    // Custom pages the width of the roll at most, cut at any length up to 3 m.
    const QString customPages = "*VariablePaperSize: True\n*MaxMediaWidth: \"226.77\"\n*MaxMediaHeight: \"8503.94\"\n"
                                "*HWMargins: 0 0 0 0\n*CustomPageSize True: \"@PJL SET PAPER=CUSTOM<0A>\"\n"
                                "*ParamCustomPageSize Width: 1 points 72 226.77\n"
                                "*ParamCustomPageSize Height: 2 points 72 8503.94\n"
                                "*ParamCustomPageSize WidthOffset: 3 points 0 0\n"
                                "*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
                                "*ParamCustomPageSize Orientation: 5 int 0 0\n";
    QString ppd;
    int added = 0;
    for (const QString& line : QString::fromLatin1(generic.readAll()).split('\n')) {
        bool page = false;
        for (const auto& [kind, entry] : entries)
            if (line.startsWith(kind)) {
                page = true;
                if (line.startsWith(kind + "A4/")) {
                    if (!rollOnly)
                        ppd += line + '\n';
                    ppd += entry + '\n';
                    ++added;
                    if (rollOnly && kind == "*PaperDimension ")
                        ppd += customPages;
                } else if (!rollOnly) {
                    ppd += line + '\n';
                }
            }
        if (page)
            continue;
        // The roll is the driver's own page where it is its only one.
        if (rollOnly && line.startsWith("*Default") &&
            QStringList{"PageSize", "PageRegion", "ImageableArea", "PaperDimension"}.contains(
                line.mid(8).section(':', 0, 0)))
            ppd += line.section(':', 0, 0) + ": X80MMY297MM\n";
        else
            ppd += line + '\n';
    }
    const QString file = m_folder + "/" + name + ".ppd";
    QFile out(file);
    if (added != entries.size() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(ppd.toLatin1()) < 0) {
        m_error = "cannot write the roll printer's driver " + file;
        return false;
    }
    out.close();
    QFile::remove(printedFile(name));
    return run("lpadmin", {"-p", name, "-E", "-v", "file://" + printedFile(name), "-P", file, "-o",
                           "PageSize=X80MMY297MM"});
}

bool PrivatePrintServer::setDefaultQueue(const QString& queue)
{
    return run("lpadmin", {"-d", queue});
}

bool PrivatePrintServer::setUserOptions(const QString& queue, const QStringList& options)
{
    QStringList args{"-p", queue};
    for (const QString& option : options)
        args << "-o" << option;
    return run("lpoptions", {"-x", queue}) && run("lpoptions", args);
}

int PrivatePrintServer::printWithLp(const QString& queue, const QString& file)
{
    // lp answers "request id is Caixa-12 (1 file(s))".
    const childproc::ProgramRun r = childproc::RunProgram("lp", {"-d", queue, file}, environment(), 60000);
    const QRegularExpressionMatch id =
        QRegularExpression("request id is " + QRegularExpression::escape(queue) + "-(\\d+)").match(r.output);
    if (r.code == 0 && id.hasMatch())
        return id.captured(1).toInt();
    m_error = "lp -d " + queue + " " + file + ": " + r.output;
    return 0;
}

int PrivatePrintServer::lastJob(const QString& queue) const
{
    http_t* http = connectTo(socket());
    if (!http)
        return 0;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = std::max(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return last;
}

bool PrivatePrintServer::waitUntilPrinted(int job)
{
    const QDeadlineTimer deadline(60000);
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    do {
        http_t* http = connectTo(socket());
        if (!http)
            break;
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < count; ++i)
            if (jobs[i].id == job)
                state = jobs[i].state;
        cupsFreeJobs(count, jobs);
        httpClose(http);
        if (state == IPP_JSTATE_COMPLETED)
            return true;
        if (state == IPP_JSTATE_STOPPED || state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED)
            break;
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    QFile log(m_folder + "/log/error_log");
    m_error = QString("job %1 was not printed (state %2): ").arg(job).arg(int(state)) +
              (log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
    return false;
}

QString PrivatePrintServer::printedFile(const QString& queue) const
{
    return m_folder + "/printed/" + queue + ".pdf";
}

QString PrivatePrintServer::printedDocument(const QString& queue, int job) const
{
    return m_rawQueues.contains(queue) ? spooledDocument(job) : printedFile(queue);
}

QString PrivatePrintServer::spooledDocument(int job) const
{
    return QString("%1/spool/d%2-001").arg(m_folder).arg(job, 5, 10, QChar('0'));
}

QMap<QString, QString> PrivatePrintServer::jobOptions(int job) const
{
    QMap<QString, QString> out;
    http_t* http = connectTo(socket());
    if (!http)
        return out;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QString("ipp://localhost/jobs/%1").arg(job).toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    if (ipp_t* response = cupsDoRequest(http, request, "/")) {
        char value[1024];
        for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response))
            if (ippGetGroupTag(a) == IPP_TAG_JOB && ippGetName(a)) {
                ippAttributeString(a, value, sizeof value);
                out.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
            }
        ippDelete(response);
    }
    httpClose(http);
    return out;
}
