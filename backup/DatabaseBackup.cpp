#include "backup/DatabaseBackup.h"

#include "core/data/ConnectionSettings.h"
#include "core/data/Paths.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <sys/stat.h>

namespace dbbackup {

namespace {

// A connection of its own for each check, gone when the check ends so that it never counts
// as a workstation by the time gbak replaces the database.
class CheckConnection : public OwnConnection {
public:
    explicit CheckConnection(const Target& target)
        : OwnConnection("salon-backup", target.database, target.user, target.password)
    {
        if (!isOpen())
            m_error = ConnectionFailureText(
                ClassifyConnectionError(db().lastError().databaseText() + ' ' + db().lastError().text()));
    }

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    QString m_error;
};

// The user tables of the database: what gbak's verbose output walks through.
int CountTables(const Target& target)
{
    CheckConnection c(target);
    if (!c.ok())
        return 0;
    QSqlQuery q(c.db());
    if (!q.exec("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL") ||
        !q.next())
        return 0;
    return q.value(0).toInt();
}

struct GbakRun {
    bool ok = false;
    QString output;
};

// Runs gbak with the login in its environment; its verbose lines feed the progress. Its
// standard input is closed: on a truncated file gbak asks for the next volume there, and
// must fail instead of waiting for an answer nobody gives.
GbakRun RunGbak(const Target& target, const QStringList& arguments, ProgressReader reader,
                const Progress& progress)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ISC_USER", target.user);
    env.insert("ISC_PASSWORD", target.password);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A backup holds every client's data and the users' password hashes: the file gbak
    // writes is the owner's only, like conexao.INI.
    p.setChildProcessModifier([] { ::umask(077); });
    p.start(GbakProgram(), QStringList{"-v"} + arguments);
    GbakRun r;
    if (!p.waitForStarted(10000)) {
        r.output = "gbak: cannot start";
        return r;
    }
    p.closeWriteChannel();
    QByteArray pending;
    const auto readLines = [&] {
        pending += p.readAll();
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(pending.left(nl));
            pending.remove(0, nl + 1);
            r.output += line + '\n';
            const int before = reader.percent();
            const int now = reader.readLine(line);
            if (progress && now != before)
                progress(now);
        }
    };
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(100);
        readLines();
    }
    p.waitForFinished(-1);
    pending += '\n';
    readLines();
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (r.ok && progress)
        progress(100);
    return r;
}

QString Plural(int n, const QString& one, const QString& many) { return n == 1 ? one : many; }

}

Target SalonTarget()
{
    const ConnectionSettings s = ConnectionSettings::load();
    const QString address = ResolveServerAddress(MorlestPath("c:\\Morlest\\varar\\SetupRede.Ini"));
    return Target{BuildDatabaseName(address, s.serverDatabasePath, LocalDatabasePath()), s.user, s.password};
}

QString DefaultFileName(const QDate& day)
{
    return "salao-" + day.toString("yyyy-MM-dd") + ".fbk";
}

QString DefaultFilePath(const QDate& day)
{
    return QDir(QDir::homePath()).filePath(DefaultFileName(day));
}

QString SafetyCopyPath(const QDateTime& moment)
{
    return MorlestRoot() + "/backup/antes-da-restauracao-" + moment.toString("yyyy-MM-dd-HHmmss") + ".fbk";
}

std::optional<Appearance> SalonAppearance(const Target& target)
{
    CheckConnection c(target);
    if (!c.ok())
        return std::nullopt;
    QSqlQuery q(c.db());
    if (!q.exec("SELECT SCL1, SCL2, SCL3 FROM EMPRESA") || !q.next())
        return std::nullopt;
    // A NULL scheme number reads as 0, as the program reads it.
    return Appearance{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
}

QString GbakProgram()
{
    const QString found = QStandardPaths::findExecutable("gbak");
    return found.isEmpty() ? QStringLiteral("/usr/bin/gbak") : found;
}

QString FailureReason(const QString& out)
{
    const auto has = [&](const char* text) { return out.contains(QLatin1String(text), Qt::CaseInsensitive); };
    if (has("cannot start"))
        return "O programa gbak não foi encontrado (pacote firebird3.0-utils).";
    if (has("might be in use") || (has("object") && has("in use")))
        return "O banco está em uso por outra estação.";
    if (has("expected backup description record") || has("Backup incomplete") || has("not a valid") ||
        has("unexpected end of file") || has("expected data attribute"))
        return "O arquivo escolhido não é um backup completo do banco.";
    if (has("cannot open backup file") || has("cannot create") || has("Permission denied") ||
        has("No such file or directory"))
        return "O arquivo não pôde ser aberto ou gravado nesse lugar.";
    if (has("No space left"))
        return "Não há espaço no disco.";
    const ConnectionFailure f = ClassifyConnectionError(out);
    if (f != ConnectionFailure::Other && f != ConnectionFailure::None)
        return ConnectionFailureText(f) + '.';
    return "O gbak parou com erro.";
}

ProgressReader::ProgressReader(Mode mode, int tables) : m_mode(mode), m_tables(qMax(1, tables)) {}

int ProgressReader::readLine(const QString& line)
{
    // Each table is passed twice: its definition, then its rows (a restore names only the
    // tables that hold rows, so it ends below 99 and the end of gbak gives the 100).
    QString text = line.trimmed();
    if (text.startsWith("gbak:"))
        text = text.mid(5).trimmed();
    const bool step = m_mode == Mode::Backup
                          ? text.startsWith("writing table ") || text.startsWith("writing data for table ")
                          : text.startsWith("restoring table ") || text.startsWith("restoring data for table ");
    if (step)
        ++m_steps;
    return percent();
}

int ProgressReader::percent() const
{
    return qMin(99, m_steps * 100 / (2 * m_tables));
}

QStringList OtherConnections(const Target& target, QString* error)
{
    CheckConnection c(target);
    if (!c.ok()) {
        if (error)
            *error = c.error();
        return {};
    }
    // The engine's own attachments (garbage collector, cache writer) carry the system flag.
    QSqlQuery q(c.db());
    if (!q.exec("SELECT MON$REMOTE_ADDRESS FROM MON$ATTACHMENTS "
                "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND COALESCE(MON$SYSTEM_FLAG, 0) = 0")) {
        if (error)
            *error = "Não foi possível ver quem usa o banco.";
        return {};
    }
    QStringList who;
    while (q.next()) {
        // "192.168.0.5/51868": the workstation, without the port of its connection.
        const QString address = q.value(0).toString().section('/', 0, 0).trimmed();
        who << (address.isEmpty() ? QStringLiteral("esta máquina") : address);
    }
    return who;
}

Result RestoreAllowed(const Target& target)
{
    QString error;
    const QStringList others = OtherConnections(target, &error);
    if (!error.isEmpty())
        return {false, "Nada foi restaurado.\n" + error};
    if (!others.isEmpty())
        return {false, QString("Nada foi restaurado: o banco está em uso por %1 (%2).\n"
                               "Feche o programa em todas as estações e tente de novo.")
                           .arg(Plural(others.size(), "uma conexão", QString::number(others.size()) + " conexões"),
                                others.join(", "))};
    return {true, {}};
}

Result CheckBackupFile(const QString& file)
{
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly))
        return {false, "O arquivo " + QDir::toNativeSeparators(file) + " não foi encontrado."};
    // gbak begins every backup with its header record (0) whose first attribute is the
    // format's version (2), four bytes long, little-endian: 10 for Firebird 3, lower for the
    // older servers' backups, which restore too.
    const QByteArray head = f.read(7);
    const auto byte = [&](int i) { return static_cast<unsigned char>(head.at(i)); };
    const bool isBackup = head.size() == 7 && byte(0) == 0 && byte(1) == 2 && byte(2) == 4 && byte(4) == 0 &&
                          byte(5) == 0 && byte(6) == 0 && byte(3) >= 1 && byte(3) <= 99;
    if (!isBackup)
        return {false, "Nada foi restaurado.\nO arquivo escolhido não é um backup do banco de dados."};
    return {true, {}};
}

Result Backup(const Target& target, const QString& file, const Progress& progress)
{
    if (progress)
        progress(0);
    const GbakRun run = RunGbak(target, {"-b", target.database, file},
                                ProgressReader(ProgressReader::Mode::Backup, CountTables(target)), progress);
    if (!run.ok) {
        QFile::remove(file); // a half-written copy must not pass for a backup later
        return {false, "O backup não foi feito.\n" + FailureReason(run.output)};
    }
    return {true, "Backup concluído em\n" + QDir::toNativeSeparators(file)};
}

Result Restore(const Target& target, const QString& file, const QString& safetyFile, const Progress& progress)
{
    const Result usable = CheckBackupFile(file);
    if (!usable.ok)
        return usable;
    const Result allowed = RestoreAllowed(target);
    if (!allowed.ok)
        return allowed;

    // The database as it is now, kept before anything replaces it.
    QDir().mkpath(QFileInfo(safetyFile).absolutePath());
    const int tables = CountTables(target);
    const auto half = [&](int from) {
        return [progress, from](int p) {
            if (progress)
                progress(from + p / 2);
        };
    };
    const GbakRun safety = RunGbak(target, {"-b", target.database, safetyFile},
                                   ProgressReader(ProgressReader::Mode::Backup, tables), half(0));
    if (!safety.ok) {
        QFile::remove(safetyFile);
        return {false, "Nada foi restaurado: não foi possível guardar antes uma cópia do banco atual.\n" +
                           FailureReason(safety.output)};
    }
    const GbakRun run = RunGbak(target, {"-rep", file, target.database},
                                ProgressReader(ProgressReader::Mode::Restore, tables), half(50));
    if (run.ok) {
        if (progress)
            progress(100);
        return {true, "Restauração concluída.\nO banco anterior foi guardado em\n" +
                          QDir::toNativeSeparators(safetyFile)};
    }
    const QString reason = FailureReason(run.output);
    if (reason.startsWith("O banco está em uso"))
        return {false, "Nada foi restaurado.\n" + reason + "\nFeche o programa em todas as estações e tente de novo."};
    // gbak drops the database before it finds out that the file does not restore: the copy
    // taken above goes back.
    const GbakRun back = RunGbak(target, {"-rep", safetyFile, target.database},
                                 ProgressReader(ProgressReader::Mode::Restore, tables), {});
    if (back.ok)
        return {false, "A restauração falhou: " + reason + "\nO banco foi recolocado como estava."};
    return {false, "A restauração falhou: " + reason + "\nO banco anterior está guardado em\n" +
                       QDir::toNativeSeparators(safetyFile) + "\nRestaure esse arquivo antes de usar o programa."};
}

}
