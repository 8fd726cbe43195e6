#pragma once
#include "app/KeyboardState.h"
#include "app/LauncherTable.h"
#include "app/MainStartup.h"

#include <QMainWindow>
#include <QPixmap>
#include <functional>

class QAction;
class QKeyEvent;
class QLabel;
class QToolButton;
namespace ui {
class Ribbon;
}

// Who the login window let in (an empty name: nobody); endProgram when the user left it
// with "Sair" or used up the attempts.
struct LoginAnswer {
    QString userName;
    QString master;
    bool endProgram = false;
};

// The windows and services the main window calls; tests put their own in place. (The
// restricted-operation window has its own test hook, SetRestrictedAccessAnswerer.)
struct PrincipalHooks {
    std::function<LoginAnswer(QWidget* parent)> login;                 // the login window
    std::function<QString(QWidget* parent)> choosePicture;             // empty when cancelled
    std::function<bool(const QString& command)> startCalculator;       // false when it did not start
    std::function<void(QWidget* parent)> openCalendar;                 // F3
};
PrincipalHooks DefaultPrincipalHooks();

// The central picture: drawn centred, scaled down proportionally when it does not fit.
class CentralPicture : public QWidget {
    Q_OBJECT
public:
    explicit CentralPicture(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

// The program's main window: the start-up after the connection, the ribbon with every
// launcher, the status bar, the application keys F2 (calculator) and F3 (calendar) and
// the backup reminder on close.
class TFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPrincipal(PrincipalHooks hooks = DefaultPrincipalHooks(), QWidget* parent = nullptr);
    ~TFormPrincipal() override;

    // The creation's start-up, in order: the company look, the schema upgrade, titles, the
    // central picture, the settings files, the printer codes, the login and the keys.
    // Answers what follows; End when nobody logged in or the start-up could not go on
    // (the reason has been shown).
    AfterLogin Startup();
    // The show: the status bar, then the maximised window, or for a counter-only user the
    // counter sale (the program ends when it closes).
    void ShowMain();
    AfterLogin outcome() const { return m_outcome; }

    // The main window's application-wide key handler.
    void AppMessageKeys(const QKeyEvent& key);
    int keyHandlerTicket() const { return m_keyTicket; }

    // Runs a launch operation by its object name (a ribbon button or an action).
    void RunLauncher(const QString& objectName);
    QToolButton* launcherButton(const QString& objectName) const;
    QAction* launcherAction(const QString& objectName) const;
    // Enables exactly the launchers whose windows are registered.
    void RefreshLaunchers();

    ui::Ribbon* ribbon() const { return m_ribbon; }
    CentralPicture* centralPicture() const { return m_central; }
    QLabel* statusText() const { return m_statusText; }
    QLabel* keyboardPanel() const { return m_keyboard; }
    const StartupFiles& startupFiles() const { return m_files; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRibbon();
    void buildStatusBar();
    void runLauncher(const LauncherDef& def);
    void openWindow(const QString& windowClass);
    void runCounterSale(const QString& windowClass);
    void changeCentralPicture();
    void relogin();
    void counterSaleOnly();
    void endProgram();
    void showError(const QString& text);

    PrincipalHooks m_hooks;
    ui::Ribbon* m_ribbon = nullptr;
    CentralPicture* m_central = nullptr;
    QLabel* m_statusText = nullptr;
    QLabel* m_keyboard = nullptr;
    KeyboardState m_keyState;
    StartupFiles m_files;
    AfterLogin m_outcome = AfterLogin::End;
    int m_keyTicket = 0;
    bool m_quietClose = false;
};
