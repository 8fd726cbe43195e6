#pragma once
#include "core/data/Session.h"

#include <QString>
#include <QStringList>
#include <functional>

// The start-up of the main window without any widget: the company look, the settings
// files, the printer codes and what follows the login.

// The settings files the main window reads at start.
QString CentralPictureSettingsPath(); // "templogo.ini": line 0 the central picture
QString MessageSettingsPath();        // "Mensagem.INI": line 0 a message kept in memory
QString PortSettingsPath();           // "PORTA.INI": six serial-port lines
QString PrinterSettingsPath();        // "MORLESTSETUP.INI": port, type, kitchen port

// The serial-port lines written when "PORTA.INI" is missing.
const QStringList& DefaultPortLines();

// Reads the company row: the colour scheme (SCL1), the corner picture (SCL2) and the login
// picture (SCL3). False when the database holds no company row; database errors throw.
bool ApplyCompanyLook(SalonSession& s);

// The central picture named in "templogo.ini" (empty when none) and its rewrite.
QString CentralPicturePath();
bool SaveCentralPicturePath(const QString& picturePath, QString* error = nullptr);

struct StartupFiles {
    QString message;           // line 0 of "Mensagem.INI"
    QStringList portLines;     // the six lines of "PORTA.INI" (defaults for missing lines)
    bool portFileCreated = false;
    QString portFileError;     // why "PORTA.INI" could not be written
    bool printerSetupFound = false;
};

// Printer presets, "Mensagem.INI", "PORTA.INI" (written with its defaults when missing),
// "MORLESTSETUP.INI" and the pitch codes. A file shorter than the lines read gives the
// defaults of the missing lines.
StartupFiles ReadStartupFiles(SalonSession& s);

// What follows the login: nobody logged in ends the program; "G" and "C" reach only the
// counter sale, and the program ends with it; everyone else gets the main window.
enum class AfterLogin { End, CounterSaleOnly, MainWindow };
AfterLogin DecideAfterLogin(const QString& userName, const QString& master);
// The backup reminder is shown only when the main window itself closes.
bool ShowsBackupReminder(AfterLogin outcome);

// The text panel of the status bar: the company, the operator and an empty field, each
// between bars.
QString StatusBarText(const QString& companyName, const QString& userName);

// The calculator started by F2: the command of "calculadora.INI" line 0, or else the first
// of speedcrunch, gnome-calculator, kcalc, galculator and xcalc found. Empty when there is none.
QString CalculatorSettingsPath();
QString CalculatorCommand(const std::function<QString(const QString&)>& findExecutable);
QString CalculatorCommand();
