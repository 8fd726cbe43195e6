#pragma once
// A print server of a test's own: a CUPS scheduler (cupsd) run in the foreground from a
// folder of the test, with its own configuration, queues, spool and logs, reached only through
// a Unix socket in that folder. The machine's print service and its queues are never touched.
// Each queue prints to a file of its own, what the print system's filters made of the job as a
// printer would receive it (for the generic PDF printer's driver: a PDF of the sheets, after
// pdftopdf placed each page on the job's paper, behind the driver's PJL lines); the scheduler
// also keeps every job's document as it was sent in its spool (PreserveJobFiles).
//
//   PrivatePrintServer cups(dir.path());
//   ASSERT_TRUE(cups.start()) << cups.error().toStdString();
//   ASSERT_TRUE(cups.addQueue("Caixa", "A4")) << cups.error().toStdString();
//   ...print with CUPS_SERVER=cups.socket() ...
//   const int job = cups.lastJob("Caixa");
//   ASSERT_TRUE(cups.waitUntilPrinted(job)) << cups.error().toStdString();
//   QString sent = cups.spooledDocument(job), printed = cups.printedDocument("Caixa", job);
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class PrivatePrintServer {
public:
    // Writes the configuration under folder; start() runs the scheduler.
    explicit PrivatePrintServer(const QString& folder);
    ~PrivatePrintServer();
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

    // Starts cupsd and waits until it answers; false (and error()) if not.
    bool start();
    QString error() const { return m_error; }

    QString socket() const { return m_folder + "/cups.sock"; }  // what CUPS_SERVER names
    // CUPS_SERVERROOT: the client reads no machine-wide settings; HOME: the user's lpoptions.
    QString clientRoot() const { return m_folder + "/root"; }
    QString home() const { return m_folder + "/home"; }
    // The environment in which the print system's programs and libcups reach this server.
    QProcessEnvironment environment() const { return EnvironmentFor(m_folder); }
    // The same for a server in that folder (to be named before it starts).
    static QProcessEnvironment EnvironmentFor(const QString& folder);

    // A queue set up as an administrator does: the generic PDF printer's driver (a PPD of
    // cups-filters), the default page size given with -o PageSize=..., its device a file of
    // this folder. An empty page size leaves the driver's; `driver` false makes a queue
    // without one (raw), which passes a job's document on as it was sent.
    bool addQueue(const QString& name, const QString& pageSize, bool driver = true);
    // A receipt printer's queue: the generic PDF printer's driver with an 80 mm roll page of
    // 297 mm ("X80MMY297MM", printable to its edges) added, the roll its default paper. With
    // `rollOnly`, the roll is the driver's only page, beside custom pages from 1 inch up to
    // 80 mm wide and 3 m long: no sheet is wider than the roll.
    bool addRollQueue(const QString& name, bool rollOnly = false);
    // The queue a job goes to when it names none (lpadmin -d).
    bool setDefaultQueue(const QString& queue);
    // The options the user sets for a queue with lpoptions ("media=Letter"), in place of any
    // set for it before (written where the client reads them, inside the folder).
    bool setUserOptions(const QString& queue, const QStringList& options);
    // Prints the file on the queue with `lp`, which adds the user's options for the queue as
    // it does for anyone; the job's number, 0 (and error()) when it was not taken.
    int printWithLp(const QString& queue, const QString& file);

    // The newest job of the queue (0 when none), its document as spooled, and its options
    // ("media", "print-scaling" ...) as the scheduler keeps them.
    int lastJob(const QString& queue) const;
    QString spooledDocument(int job) const;
    QMap<QString, QString> jobOptions(int job) const;
    // Waits until the job has gone through the queue's filters to its device; false (and
    // error()) when it was stopped or cancelled, or is still waiting after a minute.
    bool waitUntilPrinted(int job);
    // What the queue printed of the job, its newest: the file its device writes (each job
    // over the last), or for a queue without a driver, the job's document (the scheduler
    // hands that on unchanged, and writes no file device for it).
    QString printedDocument(const QString& queue, int job) const;

private:
    bool run(const QString& program, const QStringList& args);

    QString printedFile(const QString& queue) const;

    QString m_folder;
    QString m_error;
    QStringList m_rawQueues;
    QProcess m_cupsd;
};
