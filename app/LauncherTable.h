#pragma once
#include "core/data/AccessRules.h"

#include <QString>
#include <QStringList>
#include <vector>

// Every launch operation of the main window: the ribbon's buttons and the operations no
// ribbon control carries. Each names the window class it opens (looked up in the window
// registry), its access rule and what it does besides opening a window.

enum class LaunchAction {
    OpenWindow,           // check, then open the window class modally
    CounterSale,          // the counter sale; the main window's keys are put back afterwards
    DailyExpenses,        // only while a cash register is open
    ChangeCentralPicture, // pick a picture, show it, remember it in "templogo.ini"
    BackupNotice,         // points to the backup tool
    Relogin,              // the login window again
    Leave,                // closes the main window
};

struct LauncherDef {
    QString objectName;  // of the ribbon button, or of the action when no control carries it
    QString caption;
    QString tab;         // empty: no ribbon control
    QString group;
    QString windowClass; // empty for the operations that open no window
    AccessRule access;
    LaunchAction action = LaunchAction::OpenWindow;
    QString icon;        // key of the drawn ribbon icon
    QString screenTip;
};

struct RibbonGroupDef {
    QString caption;
};
struct RibbonTabDef {
    QString objectName;
    QString caption;
    std::vector<RibbonGroupDef> groups; // in order; every tab ends with its leave group
};

const std::vector<LauncherDef>& Launchers();
const std::vector<RibbonTabDef>& RibbonTabs();

// The launcher with that object name, or nullptr.
const LauncherDef* FindLauncher(const QString& objectName);
// The launchers of one group of one tab, in order.
std::vector<const LauncherDef*> GroupLaunchers(const QString& tab, const QString& group);

// Whether the launcher can run: an operation that opens a window needs that window's
// opener; the others always can.
bool LauncherNeedsWindow(const LauncherDef& def);

// Texts of the special operations.
inline const QString kCashClosedText = QStringLiteral("|         Caixa Fechado, Abrir primeiro o caixa      |");
inline const QString kBackupNoticeText =
    QStringLiteral("Utilize o Aplicativo instalado junto com o programa\r\npara fazer o Backup e restauração da base de dados");
inline const QString kBackupReminderText =
    QStringLiteral("Faça backup do sistema regularmente\r\nUtilize o aplicativo instalado junto com o programa");

// Whether the cash register is open (CONTCAIXA.CAIXA not 0), read through TabContCaixa,
// which is closed again afterwards.
bool CashRegisterOpen();
