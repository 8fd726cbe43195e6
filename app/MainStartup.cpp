/*
 * Reads the settings files and the company row that the main window needs at start, turns them
 * into session state, and decides what follows the login. Every settings path goes through
 * MorlestPath, and every file is read with SettingsFile, whose line(i, default) fills in a line
 * the file lacks. ReadStartupFiles sets the printer fields of the session before any file can
 * overwrite them, then hands the chosen type to ApplyPrinterType; ApplyCompanyLook likewise ends
 * in ApplyAppearance. The calculator lookup takes the executable search as a parameter, and the
 * second overload binds it to QStandardPaths::findExecutable.
 */
#include "app/MainStartup.h"

#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"
#include "core/data/UnitLogon.h"

#include <QFileInfo>
#include <QStandardPaths>

QString CentralPictureSettingsPath() { return MorlestPath("c:\\Morlest\\varar\\templogo.ini"); }
QString MessageSettingsPath() { return MorlestPath("c:\\Morlest\\varar\\Mensagem.INI"); }
QString PortSettingsPath() { return MorlestPath("c:\\Morlest\\Varar\\PORTA.INI"); }
QString PrinterSettingsPath() { return PrinterSetupFilePath(); }
QString CalculatorSettingsPath() { return MorlestPath("c:\\Morlest\\varar\\calculadora.INI"); }

const QStringList& DefaultPortLines()
{
    static const QStringList lines = {"COM1", "2400", "0", "7", "1", "N"};
    return lines;
}

bool ApplyCompanyLook(SalonSession& s)
{
    // isValid is false when the query stands on no row, which is taken as no company row; the
    // query is finished on both paths.
    QSqlQuery& q = LOGON->RunNamedQuery("empresa", "select * from empresa", "open");
    if (!q.isValid()) {
        q.finish();
        return false;
    }
    // A NULL scheme number reads as 0, the first scheme, as the old components did.
    const int scl1 = q.value("SCL1").toInt();
    const int scl2 = q.value("SCL2").toInt();
    const int scl3 = q.value("SCL3").toInt();
    q.finish();
    // The three numbers are read out as ints before finish() releases the row, then passed in
    // column order.
    ApplyAppearance(s, scl1, scl2, scl3);
    return true;
}

QString CentralPicturePath()
{
    SettingsFile f(CentralPictureSettingsPath());
    f.load();
    // The result of load() is ignored, so a missing file gives whatever line(0) returns for an
    // unloaded file; surrounding spaces are dropped.
    return f.line(0).trimmed();
}

bool SaveCentralPicturePath(const QString& picturePath, QString* error)
{
    // The whole file is rewritten with the path as its only line, which is the line
    // CentralPicturePath reads back.
    return SettingsFile::writeLines(CentralPictureSettingsPath(), {picturePath}, error);
}

StartupFiles ReadStartupFiles(SalonSession& s)
{
    StartupFiles r;
    // Defaults set before any file is read, so they stand whenever MORLESTSETUP.INI is missing or
    // short.
    s.PrinterPort = "LPT1";
    s.KitchenPrinterPort = "0";
    s.PrinterType = "LPT1";

    SettingsFile message(MessageSettingsPath());
    if (message.load())
        r.message = message.line(0);
    s.StartupMessage = r.message;

    SettingsFile port(PortSettingsPath());
    if (port.load()) {
        // Exactly as many lines as there are defaults are read, and extra lines are ignored. For
        // example, a file holding only COM2 yields COM2, 2400, 0, 7, 1, N.
        for (int i = 0; i < DefaultPortLines().size(); ++i)
            r.portLines << port.line(i, DefaultPortLines()[i]);
    } else {
        // Only a file that fails to load is replaced. The defaults are used now and written back,
        // and a failed write is reported through portFileCreated and portFileError without
        // stopping the start-up.
        r.portLines = DefaultPortLines();
        port.setLines(DefaultPortLines());
        r.portFileCreated = port.save();
        if (!r.portFileCreated)
            r.portFileError = port.errorString();
    }

    SettingsFile printer(PrinterSettingsPath());
    if (printer.load()) {
        r.printerSetupFound = true;
        // Each line falls back to the value set above, so a one-line file changes only the port.
        s.PrinterPort = printer.line(0, s.PrinterPort);
        s.PrinterType = printer.line(1, s.PrinterType);
        s.KitchenPrinterPort = printer.line(2, s.KitchenPrinterPort);
    }
    // Runs whether or not the file was found, so the pitch codes follow the final PrinterType.
    ApplyPrinterType(s, s.PrinterType);
    return r;
}

AfterLogin DecideAfterLogin(const QString& userName, const QString& master)
{
    // A blank or spaces-only name means nobody logged in, and it is tested before the master code.
    if (userName.trimmed().isEmpty())
        return AfterLogin::End;
    // The comparison is case-sensitive, so a lowercase g gets the main window.
    if (master == "G" || master == "C")
        return AfterLogin::CounterSaleOnly;
    return AfterLogin::MainWindow;
}

bool ShowsBackupReminder(AfterLogin outcome)
{
    return outcome == AfterLogin::MainWindow;
}

QString StatusBarText(const QString& companyName, const QString& userName)
{
    // For company Salao and user op1, this gives "|   Salao   |   Operador: op1   |  |".
    return "| " + QString("  ") + companyName + "  " + " | " + "  Operador: " + userName + "  " + " | " + " |";
}

QString CalculatorCommand(const std::function<QString(const QString&)>& findExecutable)
{
    SettingsFile f(CalculatorSettingsPath());
    f.load();
    // A configured command wins over any search and is returned as written, without checking that
    // it exists.
    const QString configured = f.line(0).trimmed();
    if (!configured.isEmpty())
        return configured;
    // speedcrunch comes with the install script, so F2 works on a fresh workstation.
    for (const char* name : {"speedcrunch", "gnome-calculator", "kcalc", "galculator", "xcalc"}) {
        // The list order sets the preference; the first non-empty answer of findExecutable is
        // returned.
        const QString found = findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString CalculatorCommand()
{
    return CalculatorCommand([](const QString& name) { return QStandardPaths::findExecutable(name); });
}
