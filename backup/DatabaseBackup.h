#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Backing up and restoring the salon's database with Firebird's gbak. gbak runs on this
// workstation and reaches the database through the server named in the settings, the same
// name the program connects to; the file is written and read here, where the owner picked
// it. The user and password reach gbak through its environment (ISC_USER, ISC_PASSWORD),
// never its command line, so no process list shows them.
namespace dbbackup {

// The database and the login gbak uses.
struct Target {
    QString database; // "127.0.0.1:MORLESTSALAOF26", or a local file path
    QString user;
    QString password; // never shown or logged
};

// What the program itself connects to: the server address of "SetupRede.Ini", the user,
// password and server's name of the database of "conexao.INI" (their defaults for empty or
// missing lines).
Target SalonTarget();

// "salao-2026-12-13.fbk": the backup file name proposed for that day.
QString DefaultFileName(const QDate& day);
// The proposed file in the user's home folder.
QString DefaultFilePath(const QDate& day);

// Where the database is backed up right before a restore replaces it, so that a file that
// turns out not to restore never costs the salon its data: "<root>/backup/antes-da-
// restauracao-2026-12-13-0930.fbk" for that moment.
QString SafetyCopyPath(const QDateTime& moment);

// The outcome, told to the owner in Portuguese (never gbak's own English text).
struct Result {
    bool ok = false;
    QString message;
};

// Called with 0..100 while gbak works.
using Progress = std::function<void(int percent)>;

// The other connections to the database (workstations with the program open, tools),
// each as its address, or "esta máquina" for a local one. Empty when nobody else is
// connected. On failure to ask, sets *error to the reason in Portuguese.
QStringList OtherConnections(const Target& target, QString* error);

// Whether a restore may run now: refused (with the reason) while anybody else is connected.
Result RestoreAllowed(const Target& target);

// Whether the file can be a backup to restore: it exists, is readable and begins as every
// backup gbak writes does. Checked before the owner is asked, so a file of anything else is
// refused without a question and without touching the database.
Result CheckBackupFile(const QString& file);

// Backs the database up to file (replacing a file of that name).
Result Backup(const Target& target, const QString& file, const Progress& progress = {});

// Replaces the database with the backup in file. Refused while any other connection is
// open, or when the file is no backup (CheckBackupFile). The database is first backed up to
// safetyFile; when the chosen file does not restore, that copy is put back and the owner told.
Result Restore(const Target& target, const QString& file, const QString& safetyFile,
               const Progress& progress = {});

// The look the salon chose in its company row (EMPRESA.SCL1..SCL3), so the application shows
// the program's colours and pictures; nothing when the database cannot be read.
struct Appearance {
    int scl1 = 0, scl2 = 0, scl3 = 0;
};
std::optional<Appearance> SalonAppearance(const Target& target);

// The gbak program run (the one on PATH, else Firebird's usual place).
QString GbakProgram();

// gbak's error text in the owner's words (the reason shown after the failure line).
QString FailureReason(const QString& gbakOutput);

// Progress of gbak's verbose output: how far the tables of the database have gone.
class ProgressReader {
public:
    enum class Mode { Backup, Restore };
    ProgressReader(Mode mode, int tables);
    // Reads one line of gbak's output; returns the percentage so far (0..99).
    int readLine(const QString& line);
    int percent() const;

private:
    Mode m_mode;
    int m_tables;
    int m_steps = 0;
};

}
