/*
 * Builds and drives the program's main window: a ribbon above a central picture, a status bar and
 * the application keys. The constructor lays out the widgets and makes a ribbon button for each
 * launcher with a tab and a window action for the rest. It then enables those controls against the
 * window registry. The caller runs Startup, which stores its verdict in m_outcome, and then
 * ShowMain, which reads it to close, maximise or go straight to the counter sale. Every button and
 * action ends in RunLauncher, which checks the access rule and dispatches on the launcher's
 * action; m_quietClose, set before a close, keeps closeEvent from showing the backup reminder.
 */
#include "app/UnitPrincipal.h"

#include "app/RibbonIcons.h"
#include "app/WindowRegistry.h"
#include "core/data/Paths.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/ui/AppKeyHandler.h"
#include "core/ui/Pictures.h"
#include "core/ui/Ribbon.h"
#include "core/ui/UnitAcessos.h"
#include "core/ui/uMensagem.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Caption of every message box this window shows.
const QString kTitle = QStringLiteral("ATENÇÃO");
const QString kNoCompanyText =
    QStringLiteral("O banco de dados não tem o cadastro da empresa (tabela EMPRESA).\r\n"
                   "O programa será encerrado.");
}

CentralPicture::CentralPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName("ImageCentral");
}

void CentralPicture::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

// Draws nothing until a picture is set. The picture is only ever shrunk, never enlarged, and is
// centred: a 1600x1200 picture in an 800x500 area scales to 666x500 and is drawn at x 67, y 0.
void CentralPicture::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize size = m_picture.size();
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    const QRect target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    p.drawPixmap(target, m_picture);
}

// Order matters: the ribbon must exist before buildRibbon fills it, and RefreshLaunchers needs the
// buttons and actions buildRibbon made. The application-wide event filter lets the keyboard panel
// see key presses in every window, not only this one.
TFormPrincipal::TFormPrincipal(PrincipalHooks hooks, QWidget* parent)
    : QMainWindow(parent), m_hooks(std::move(hooks))
{
    setObjectName("FormPrincipal");
    setWindowTitle("Velkia Salão de Beleza 26");
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_ribbon = new ui::Ribbon(centre);
    m_ribbon->setObjectName("dxRibbon1");
    layout->addWidget(m_ribbon);
    m_central = new CentralPicture(centre);
    layout->addWidget(m_central, 1);
    setCentralWidget(centre);
    buildRibbon();
    buildStatusBar();
    RefreshLaunchers();
    qApp->installEventFilter(this);
}

// Gives back the application key handler only when Startup installed one; a ticket of 0 means none
// was installed.
TFormPrincipal::~TFormPrincipal()
{
    if (m_keyTicket)
        AppKeyHandlers::Restore(m_keyTicket);
}

// Each launcher's object name is captured by value, so a click looks the launcher up again through
// RunLauncher rather than holding a pointer into the table. Launchers with no tab get a QAction on
// the window instead of a button, which launcherAction later finds among actions().
void TFormPrincipal::buildRibbon()
{
    for (const RibbonTabDef& tab : RibbonTabs()) {
        const int page = m_ribbon->addPage(tab.objectName, tab.caption);
        for (const RibbonGroupDef& group : tab.groups) {
            ui::RibbonGroup* g = m_ribbon->addGroup(page, group.caption);
            for (const LauncherDef* def : GroupLaunchers(tab.caption, group.caption)) {
                QToolButton* b = g->addButton(def->objectName, def->caption, RibbonIcon(def->icon), def->screenTip);
                const QString name = def->objectName;
                connect(b, &QToolButton::clicked, this, [this, name] { RunLauncher(name); });
            }
        }
    }
    for (const LauncherDef& def : Launchers()) {
        if (!def.tab.isEmpty())
            continue;
        auto* a = new QAction(def.caption, this);
        a->setObjectName(def.objectName);
        addAction(a);
        const QString name = def.objectName;
        connect(a, &QAction::triggered, this, [this, name] { RunLauncher(name); });
    }
    m_ribbon->setCurrentIndex(0);
}

void TFormPrincipal::buildStatusBar()
{
    m_keyboard = new QLabel(this);
    m_keyboard->setObjectName("PanelTeclado");
    m_keyboard->setFixedWidth(124);
    m_keyboard->setText("Teclado " + m_keyState.indicators());
    m_statusText = new QLabel(this);
    m_statusText->setObjectName("PanelStatus");
    m_statusText->setMinimumWidth(250);
    statusBar()->setObjectName("dxRibbonStatusBar1");
    statusBar()->addWidget(m_keyboard);
    statusBar()->addWidget(m_statusText, 1);
}

QToolButton* TFormPrincipal::launcherButton(const QString& objectName) const
{
    return m_ribbon->button(objectName);
}

// Linear search by object name over the window's actions; nullptr when no action has that name.
QAction* TFormPrincipal::launcherAction(const QString& objectName) const
{
    for (QAction* a : actions())
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

// A launcher is enabled when it needs no window or its window class has an opener; a missing
// button or action is simply skipped. The state is not tracked, so this must be called again after
// the registry changes.
void TFormPrincipal::RefreshLaunchers()
{
    for (const LauncherDef& def : Launchers()) {
        const bool enabled = !LauncherNeedsWindow(def) || IsWindowRegistered(def.windowClass);
        if (QToolButton* b = launcherButton(def.objectName))
            b->setEnabled(enabled);
        if (QAction* a = launcherAction(def.objectName))
            a->setEnabled(enabled);
    }
}

AfterLogin TFormPrincipal::Startup()
{
    SalonSession& s = Session();
    // Set to End first so every early return below answers End.
    m_outcome = AfterLogin::End;
    m_ribbon->setCurrentIndex(0);

    try {
        // Nothing else runs without the company record: a missing record and a database error both
        // show a message and end the start-up.
        if (!ApplyCompanyLook(s)) {
            ShowMessageForm(kTitle, kNoCompanyText, "1", "1");
            return m_outcome;
        }
    } catch (const DatabaseError& e) {
        ShowMessageForm(kTitle, "Não foi possível ler o cadastro da empresa.\r\n" + e.text(), "1", "1");
        return m_outcome;
    }

    UpgradeSchema();

    QCoreApplication::setApplicationName("Velkia Salão de Beleza");
    setWindowTitle("Velkia Salão de Beleza 26");

    // A missing or unreadable picture leaves the area empty.
    m_central->setPicture(LoadPicture(CentralPicturePath()));

    // A bad port file is only logged, and the start-up goes on.
    m_files = ReadStartupFiles(s);
    if (!m_files.portFileError.isEmpty())
        qWarning("PORTA.INI: %s", qPrintable(m_files.portFileError));

    // Centred on the screen: the main window is not shown yet.
    const LoginAnswer who = m_hooks.login ? m_hooks.login(nullptr) : LoginAnswer{};
    // A login that asked to end the program, or a missing login hook (which gives an empty
    // answer), leaves the user name empty, and DecideAfterLogin gets it as is.
    s.CurrentUserName = who.endProgram ? QString() : who.userName;
    s.CurrentUserMaster = who.endProgram ? QString() : who.master;

    // Installed only once, so running Startup again does not stack a second handler.
    if (m_keyTicket == 0)
        m_keyTicket = AppKeyHandlers::Install([this](const QKeyEvent& k) { AppMessageKeys(k); });

    m_outcome = DecideAfterLogin(s.CurrentUserName, s.CurrentUserMaster);
    s.PrinterHelpPicture = MorlestPath("c:\\Morlest\\Varar\\bares.jpg");
    s.PrinterHelpCaption = "Morlest Sistemas - Configuração da impressora";
    return m_outcome;
}

void TFormPrincipal::ShowMain()
{
    const SalonSession& s = Session();
    // Nobody got in: close without the backup reminder.
    if (m_outcome == AfterLogin::End) {
        m_quietClose = true;
        close();
        return;
    }
    m_statusText->setText(StatusBarText(s.CompanyName, s.CurrentUserName));
    // The whole screen also where no window manager maximises windows.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    // Deferred to the event loop so that ShowMain returns and the window is shown before the
    // counter sale opens.
    if (m_outcome == AfterLogin::CounterSaleOnly)
        QTimer::singleShot(0, this, [this] { counterSaleOnly(); });
}

void TFormPrincipal::counterSaleOnly()
{
    // Without a counter sale window the user is told why; either way the program then closes.
    if (IsWindowRegistered("TFormBalcao"))
        runCounterSale("TFormBalcao");
    else
        ShowMessageForm(kTitle, "A venda no balcão não está disponível nesta instalação.", "1", "1", this);
    // The counter-only user leaves with the counter sale, without the backup reminder.
    m_quietClose = true;
    close();
}

void TFormPrincipal::closeEvent(QCloseEvent* event)
{
    // The reminder shows only after a normal main-window session; a quiet close or any other
    // outcome skips it. The close is never refused.
    if (!m_quietClose && m_outcome == AfterLogin::MainWindow)
        ShowMessageForm(kTitle, kBackupReminderText, "1", "", this);
    event->accept();
}

bool TFormPrincipal::eventFilter(QObject* watched, QEvent* event)
{
    // The keyboard panel follows every key typed in any window of the program.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        // isWindowType() holds for the top-level QWindow that receives each key press before
        // passing it to widgets, so the panel counts each press once rather than once per widget.
        const auto* k = static_cast<QKeyEvent*>(event);
        m_keyState.observe(k->key(), k->modifiers(), k->text());
        m_keyboard->setText("Teclado " + m_keyState.indicators());
    }
    // The event is never consumed here; it always goes on to its target.
    return QMainWindow::eventFilter(watched, event);
}

void TFormPrincipal::AppMessageKeys(const QKeyEvent& key)
{
    if (key.type() != QEvent::KeyPress)
        return;
    // F2 opens the calculator. A missing command gets one message, and a hook that is absent or
    // fails to start it gets another.
    if (key.key() == Qt::Key_F2) {
        const QString command = CalculatorCommand();
        if (command.isEmpty())
            ShowMessageForm(kTitle,
                            "Nenhuma calculadora encontrada.\r\n"
                            "Instale speedcrunch (scripts/install) ou outra calculadora.",
                            "1", "");
        else if (!m_hooks.startCalculator || !m_hooks.startCalculator(command))
            ShowMessageForm(kTitle, "Não foi possível abrir a calculadora:\r\n" + command, "1", "");
    } else if (key.key() == Qt::Key_F3) {
        if (m_hooks.openCalendar) {
            // The calendar sits over the open modal dialog when there is one, otherwise over the
            // main window, so it is not hidden behind a modal.
            QWidget* parent = QApplication::activeModalWidget();
            m_hooks.openCalendar(parent ? parent : this);
        }
    }
}

void TFormPrincipal::RunLauncher(const QString& objectName)
{
    const LauncherDef* def = FindLauncher(objectName);
    if (!def)
        return;
    // Checked again here because RunLauncher is public and can be called by name while the control
    // is disabled.
    if (LauncherNeedsWindow(*def) && !IsWindowRegistered(def->windowClass))
        return; // not built: the control is disabled
    runLauncher(*def);
}

void TFormPrincipal::runLauncher(const LauncherDef& def)
{
    // The access rule, asking again when it needs to; a refusal has been told.
    if (!RunAccessCheck(def.access, this))
        return;
    switch (def.action) {
    case LaunchAction::OpenWindow:
        openWindow(def.windowClass);
        break;
    case LaunchAction::CounterSale:
        runCounterSale(def.windowClass);
        break;
    case LaunchAction::DailyExpenses: {
        bool open = false;
        try {
            // A database error while checking the cash register is shown and nothing opens; a
            // closed register gets its own message instead of the window.
            open = CashRegisterOpen();
        } catch (const DatabaseError& e) {
            showError(e.text());
            return;
        }
        if (open)
            openWindow(def.windowClass);
        else
            ShowMessageForm(kTitle, kCashClosedText, "1", "", this);
        break;
    }
    case LaunchAction::ChangeCentralPicture:
        changeCentralPicture();
        break;
    case LaunchAction::BackupNotice:
        ShowMessageForm(kTitle, kBackupNoticeText, "1", "", this);
        break;
    case LaunchAction::Relogin:
        relogin();
        break;
    case LaunchAction::Leave:
        close();
        break;
    }
}

void TFormPrincipal::openWindow(const QString& windowClass)
{
    // A class without an opener does nothing; any std::exception thrown by the window is shown and
    // swallowed.
    const WindowOpener opener = FindWindowOpener(windowClass);
    if (!opener)
        return;
    try {
        opener(this);
    } catch (const std::exception& e) {
        // The window failed; the main window stays usable.
        showError(QString::fromStdString(e.what()));
    }
}

void TFormPrincipal::runCounterSale(const QString& windowClass)
{
    openWindow(windowClass);
    // F2 and F3 of the main window again, whatever the counter sale left in force.
    AppKeyHandlers::ReturnTo(m_keyTicket);
    // If ReturnTo did not make the main window's handler current again, a new one is installed and
    // its ticket replaces the old one, so the destructor restores the right ticket.
    if (AppKeyHandlers::Current() != m_keyTicket)
        m_keyTicket = AppKeyHandlers::Install([this](const QKeyEvent& k) { AppMessageKeys(k); });
}

void TFormPrincipal::changeCentralPicture()
{
    const QString path = m_hooks.choosePicture ? m_hooks.choosePicture(this) : QString();
    // A cancelled choice changes nothing.
    if (path.isEmpty())
        return;
    const QPixmap picture = LoadPicture(path);
    if (picture.isNull()) {
        ShowMessageForm(kTitle, "Não foi possível abrir a imagem\r\n" + path, "1", "1", this);
        return;
    }
    // The new picture is shown at once even when saving its path then fails; the message names the
    // settings file that could not be written.
    m_central->setPicture(picture);
    QString error;
    if (!SaveCentralPicturePath(path, &error))
        ShowMessageForm(kTitle, "Não foi possível gravar " + CentralPictureSettingsPath() + "\r\n" + error, "1", "1",
                        this);
}

void TFormPrincipal::relogin()
{
    SalonSession& s = Session();
    // Passes this window as parent, unlike the login in Startup, which runs before the main window
    // is shown.
    const LoginAnswer who = m_hooks.login ? m_hooks.login(this) : LoginAnswer{};
    if (who.endProgram) {
        endProgram();
        return;
    }
    // The master flag is always replaced, even when the name comes back empty and the old name is
    // kept.
    s.CurrentUserMaster = who.master;
    // Whoever signed in is the operator from now on, in the status bar and in what records
    // who did what (the client file's last change), as their rights are.
    if (!who.userName.trimmed().isEmpty()) {
        s.CurrentUserName = who.userName;
        m_statusText->setText(StatusBarText(s.CompanyName, s.CurrentUserName));
    }
    // Only master "S" passes silently; any other value, empty included, shows the access refusal,
    // while the new name and flag stay in force.
    if (s.CurrentUserMaster != "S")
        ShowMessageForm(kTitle, kAccessRefusedText, "1", "", this);
}

void TFormPrincipal::endProgram()
{
    // "Sair" in the login window, or the attempts used up: the program ends at once.
    m_quietClose = true;
    // With m_quietClose set, close() skips the backup reminder, and quit() then ends the event
    // loop.
    close();
    QCoreApplication::quit();
}

void TFormPrincipal::showError(const QString& text)
{
    // Shared message form for errors from launchers and window openers.
    ShowMessageForm(kTitle, text, "1", "1", this);
}
