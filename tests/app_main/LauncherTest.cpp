/*
 * Checks the launcher table against the main window that MainWindowRig builds: the ribbon's tabs,
 * groups and buttons, which launchers are only window actions, the access rule each one carries,
 * and that running a launcher follows DecideAccess, the cash-register check and the window
 * registry. Each fixture test resets the session to a manager named MARIA before the window is
 * made. FakeWindows registers openers that only record the class they were asked to open, and
 * takes them away when the fixture ends. The tests that register every module's windows unregister
 * afterwards only the classes that were not there before, so the registry ends as it began.
 */
#include "app/LauncherTable.h"
#include "core/ui/Ribbon.h"
#include "MainWindowSupport.h"
#include "core/data/Sql.h"
#include "core/ui/uMensagem.h"

#include <QApplication>
#include <QDialog>
#include <QSet>
#include <QTimer>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
struct LauncherTest : ::testing::Test {
    void SetUp() override
    {
        // ResetSession replaces the whole session with a default SalonSession, so nothing a
        // previous test set survives except what the next two lines put back.
        ResetSession();
        Session().CurrentUserName = "MARIA";
        Session().CurrentUserMaster = "S";
    }
    MainWindowRig rig;
    // Declared after rig, so it is destroyed first: its openers are unregistered before the rig
    // drops the window and puts the previous restricted-access answerer back.
    FakeWindows fakes;
};

QString shownCaption(const QToolButton* b)
{
    // Ribbon captions may be split over lines; with the breaks turned into spaces the text can be
    // compared with the table's trimmed caption.
    return b->text().replace('\n', ' ');
}
}

TEST_F(LauncherTest, NineTabsWithTheirGroupsAndALeaveButtonLast)
{
    TFormPrincipal& w = rig.make();
    ui::Ribbon* r = w.ribbon();
    QStringList tabs;
    for (int i = 0; i < r->count(); ++i)
        tabs << r->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Principal", "Relatórios 1", "Relatórios 2", "Funcionarios", "Cadastros", "Estoque",
                                 "C. Pagar", "C. Receber", "Configuração"}));
    EXPECT_EQ(r->currentIndex(), 0);

    // One list per tab, in tab order; an empty string is a group without a caption. "Relatórios 2"
    // ends in such a group, yet the loop below still requires that last group to hold a single
    // Leave button.
    const QList<QStringList> groups = {{"Vendas", "Sair"},   {"Relatorios", "Sair"},
                                       {"Relatórios", ""},   {"Controle Funcionarios", "Sair"},
                                       {"Cadastros", "Sair"}, {"Estoque", "Sair"},
                                       {"Contas a Pagar", "", "", "Sair"}, {"Contas a Receber", "Sair"},
                                       {"Configurações", "Sair"}};
    for (int i = 0; i < r->count(); ++i) {
        QStringList captions;
        for (ui::RibbonGroup* g : r->groups(i))
            captions << g->caption();
        EXPECT_EQ(captions, groups[i]) << i;
        // The last group of every tab must hold exactly one tool button, and that button's
        // launcher must be an enabled Leave action.
        const QList<QToolButton*> last = r->groups(i).last()->findChildren<QToolButton*>();
        ASSERT_EQ(last.size(), 1) << i;
        // The button is matched to its table entry by object name; a null result means the ribbon
        // holds a button the table does not know.
        const LauncherDef* leave = FindLauncher(last[0]->objectName());
        ASSERT_TRUE(leave);
        EXPECT_EQ(leave->action, LaunchAction::Leave);
        EXPECT_TRUE(last[0]->isEnabled());
    }

    // Every ribbon launcher has its button, caption, icon and screen tip; the others are
    // actions of the window.
    int buttons = 0;
    for (const LauncherDef& d : Launchers()) {
        // An empty tab marks a launcher with no ribbon button: it must exist only as an action of
        // the window.
        if (d.tab.isEmpty()) {
            EXPECT_TRUE(w.launcherAction(d.objectName)) << d.objectName.toStdString();
            EXPECT_FALSE(w.launcherButton(d.objectName));
            continue;
        }
        ++buttons;
        QToolButton* b = w.launcherButton(d.objectName);
        ASSERT_TRUE(b) << d.objectName.toStdString();
        EXPECT_EQ(shownCaption(b), d.caption.trimmed());
        EXPECT_FALSE(b->icon().isNull());
        // The screen tip is looked for in HTML-escaped form, so a tip holding characters such as &
        // or < is matched as the tooltip holds it.
        EXPECT_TRUE(b->toolTip().contains(d.screenTip.toHtmlEscaped())) << d.objectName.toStdString();
        EXPECT_FALSE(d.screenTip.isEmpty());
    }
    // The older installations' ribbon's 66 and a place for each operation it did not carry: the price
    // update, simple labels and minimum stock (stock), result by product class (reports 1), the
    // mail-merge and return labels and e-mails (reports 2), service codes (staff), cheques and
    // four receivables reports (receivables), re-login, printer setup, database location and
    // help (setup).
    EXPECT_EQ(buttons, 83);
}

TEST_F(LauncherTest, EveryWindowOfTheMainWindowHasALauncher)
{
    // A set, because several launchers open the same class (the counter sale has three), and
    // launchers that open no window are left out.
    QSet<QString> classes;
    for (const LauncherDef& d : Launchers())
        if (!d.windowClass.isEmpty())
            classes << d.windowClass;
    const QSet<QString> expected = {
        "TFormBalcao", "TfrmAgenda", "TFormAbrFec", "TFormProd", "TFormCliente", "TFormFecha", "TFormMovEst",
        "TFormDesp", "TFormAltLan", "TFormFecMes", "TFormFicCli", "TFormVenDia", "TFormComissao", "TFormRelDesp",
        "TFormVenda", "TFormAniv", "TFormRetornam", "TFormVisHisto", "TFormRelCli", "TFormRelFor", "TFormEmails",
        "TFormEtiqueta", "TFormVendedor", "TFormDebCreFunc", "TFormValeFic", "TFormGraficos", "TFormEmpresa",
        "TFormForne", "TFormTipos", "TFormFPaga", "TfrmComposicoes", "TFormManSen", "TFormImpRap", "TFormFicMov2",
        "TFormListGeral", "TFormEntrada", "TFormRelSai", "TFormCadDupX", "TFormFicMovX", "TFormRelBaixaX",
        "TFormRelPeriodoX", "TFormRelEmiX", "TFormRelPorCliX", "TFormCadDup", "TFormRelBaixa", "TFormRelEmi",
        "TFormRelPag", "TFormSetupRede", "TFormLimpa", "TFormCancel", "TFormDesign", "TFormSetupImp", "TFormApura",
        "TFormRede", "TFormEstMin", "TFormMalaDir", "TFormHistEtiq", "TFormHistemail", "TFormTipBaixa",
        "TFormFicMovRec", "TFormRelPeriodo", "TFormRelPorCli", "TFormCouver", "TFormAtuPreco", "TFormAjuda",
        "TFormEtiqsimples", "TFormContChe"};
    // Set equality fails both when the table gains a window class not listed here and when a
    // listed class loses its launcher.
    EXPECT_EQ(classes, expected);

    QSet<QString> names;
    for (const LauncherDef& d : Launchers())
        names << d.objectName;
    // The set drops duplicates, so its size equals the table's length only if no two launchers
    // share an object name.
    EXPECT_EQ(names.size(), int(Launchers().size())); // object names are unique
}

TEST_F(LauncherTest, EveryLaunchOperationHasARibbonPlace)
{
    // What only the main window's operations could open is reachable from the ribbon too.
    for (const LauncherDef& op : Launchers()) {
        // Ribbon launchers and Leave actions are skipped; every other entry is an action of the
        // window that needs a ribbon twin with the same action and window class.
        if (!op.tab.isEmpty() || op.action == LaunchAction::Leave)
            continue;
        bool placed = false;
        for (const LauncherDef& b : Launchers())
            placed = placed || (!b.tab.isEmpty() && b.action == op.action && b.windowClass == op.windowClass);
        EXPECT_TRUE(placed) << op.objectName.toStdString();
    }
}

TEST_F(LauncherTest, RestrictedLaunchersCarryTheirRule)
{
    using K = AccessKind;
    const QHash<QString, AccessRule> restricted = {
        {"BtnAbrirFecharCaixa", {K::ManagerOrBit, 1}},
        {"BtnCadastroProdutos", {K::OwnBitOrReauthBit, 4}},
        {"BtnImprimirMovCaixa", {K::ManagerOrBit, 2}},
        {"BtnMovimentaEstoque", {K::ManagerOrBit, 32}},
        {"BtnControleDespesas", {K::ManagerOnly, 0}},
        {"BtnAlterarLancamento", {K::ManagerOrBit, 1}},
        {"BtnEncerramentoDia", {K::ManagerOrBit, 1}},
        {"BtnVendaDia", {K::ManagerOrBit, 2}},
        {"BtnComissaoServicos", {K::ManagerOnly, 0}},
        {"BtnCadastroProfissionais", {K::ManagerOrReauthManager, 0}},
        {"BtnControleVales", {K::ManagerOrReauthManager, 0}},
        {"BtnFichaMovimentoFunc", {K::ManagerOrReauthManager, 0}},
        // "Cadastro produtos" on the Cadastros tab is open to everybody: not listed here.
        {"BtnCadastroFornecedor", {K::ManagerOrReauthManager, 0}},
        {"BtnGrupoCategorias", {K::ManagerOnly, 0}},
        {"BtnManutencaoSenhas", {K::ManagerOrReauthManager, 0}},
        {"BtnImprimirEstoque", {K::ManagerOrBit, 32}},
        {"BtnMovEstoque", {K::ManagerOrBit, 32}},
        {"BtnFichaMovimentoEst", {K::ManagerOrBit, 32}},
        {"BtnRelatorioEntrada", {K::ManagerOrBit, 32}},
        {"BtnApuracaoClasse", {K::ManagerOnly, 0}},
        {"BtnLocalBanco", {K::ManagerOnly, 0}},
        {"BtnEstoqueMinimo", {K::ManagerOnly, 0}},
        {"BtnTiposBaixa", {K::AlwaysReauthManager, 0}},
        {"BtnFichaMovimentoCliente", {K::AlwaysReauthManager, 0}},
        {"BtnTitulosPeriodoReceber", {K::AlwaysReauthManager, 0}},
        {"BtnTitulosCliente", {K::AlwaysReauthManager, 0}},
        {"BtnCodigosServico", {K::AlwaysReauthManager, 0}},
        {"BtnRelatorioSaida", {K::ManagerOrBit, 32}},
        {"BtnCadastroTitulos", {K::ManagerOrBit, 16}},
        {"BtnControleReceber", {K::ManagerOrBit, 8}},
        {"BtnDebitosClientes", {K::ManagerOrBit, 8}},
        {"BtnContaCorrenteClientes", {K::ManagerOrBit, 8}},
        {"BtnConfiguraRede", {K::ManagerOrBit, 8}},
        {"BtnInicializarArquivos", {K::ManagerOrReauthManager, 0}},
        {"BtnCancelarVendas", {K::AlwaysReauthManager, 0}},
        {"ActApura", {K::ManagerOnly, 0}},
        {"ActRede", {K::ManagerOnly, 0}},
        {"ActEstMin", {K::ManagerOnly, 0}},
        {"ActTipBaixa", {K::AlwaysReauthManager, 0}},
        {"ActFicMovRec", {K::AlwaysReauthManager, 0}},
        {"ActRelPeriodo", {K::AlwaysReauthManager, 0}},
        {"ActRelPorCli", {K::AlwaysReauthManager, 0}},
        {"ActCancel", {K::AlwaysReauthManager, 0}},
        {"ActComissao", {K::AlwaysReauthManager, 0}},
        {"ActCouver", {K::AlwaysReauthManager, 0}},
    };
    for (const LauncherDef& d : Launchers()) {
        // A launcher not in the map is expected to be Open with bit 0, so a restriction added to
        // the table without being listed here also fails.
        const AccessRule want = restricted.value(d.objectName, AccessRule{K::Open, 0});
        EXPECT_EQ(d.access.kind, want.kind) << d.objectName.toStdString();
        EXPECT_EQ(d.access.bit, want.bit) << d.objectName.toStdString();
    }
}

// Every launcher that opens a window, pressed by each kind of user with each answer of the
// restricted-operation window: the window opens exactly when the access decision passes,
// the restricted-operation window is asked only when the decision says so, and every
// refusal is told.
TEST_F(LauncherTest, EveryLauncherFollowsTheAccessDecision)
{
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 7"); // "Controle de Despesas" needs an open cash register
    // Every window class gets a recording opener, but a class shared by several launchers is added
    // only once, as registered is checked first.
    for (const LauncherDef& d : Launchers())
        if (!d.windowClass.isEmpty() && !fakes.registered.contains(d.windowClass))
            fakes.add(d.windowClass);
    TFormPrincipal& w = rig.make();
    // Refreshed after the openers exist, so the launchers of those windows are enabled when they
    // are run.
    w.RefreshLaunchers();

    // Each user is a master flag and a rights mask: a manager, an employee with no rights, with
    // all six bits (63), with bit 4 only, and a "G" user.
    const std::vector<AccessUser> users = {{"S", 0}, {"N", 0}, {"N", 63}, {"N", 4}, {"G", 0}};
    // The first answer declines the restricted-operation window; the others accept it as a
    // manager, as employees with and without rights, and as a "C" user. Each launcher is run 5 × 5
    // = 25 times.
    const std::vector<Reauthentication> answers = {{false, "", 0}, {true, "S", 0}, {true, "N", 63}, {true, "N", 0},
                                                   {true, "C", 0}};
    int opened = 0, refused = 0;
    for (const LauncherDef& d : Launchers()) {
        if (d.windowClass.isEmpty())
            continue;
        if (QToolButton* b = w.launcherButton(d.objectName)) {
            EXPECT_TRUE(b->isEnabled()) << d.objectName.toStdString();
        }
        for (const AccessUser& u : users)
            for (const Reauthentication& a : answers) {
                Session().CurrentUserMaster = u.master;
                Session().CurrentUserRights = u.rights;
                rig.reauthAnswer = a;
                rig.reauthCalls = 0;
                fakes.opened.clear();
                // A fresh answerer for each run, so texts() and calls() hold only this run's
                // messages.
                ScopedMessageAnswerer messages;

                w.RunLauncher(d.objectName);

                // The expected outcome comes from DecideAccess itself: the launcher passes at
                // once, or asks again and passes with the given answer. The window must open
                // exactly then and never otherwise.
                const AccessStep first = DecideAccess(d.access, u);
                const bool pass = first == AccessStep::Pass ||
                                  (first == AccessStep::AskAgain && DecideAccess(d.access, u, a) == AccessStep::Pass);
                const std::string what = d.objectName.toStdString() + " " + u.master.toStdString() +
                                         std::to_string(u.rights) + " as " + a.master.toStdString() +
                                         std::to_string(a.rights);
                // The restricted-operation window must be shown once when the first step is
                // AskAgain and not at all for Pass or a refusal.
                EXPECT_EQ(rig.reauthCalls, first == AccessStep::AskAgain ? 1 : 0) << what;
                EXPECT_EQ(fakes.opened, pass ? QStringList{d.windowClass} : QStringList{}) << what;
                EXPECT_EQ(messages.texts(), pass ? QStringList{} : QStringList{kAccessRefusedText}) << what;
                if (!pass) {
                    // A refusal is the only message of the run, shown in mode "1".
                    EXPECT_EQ(messages.calls()[0].mode, "1");
                }
                (pass ? opened : refused)++;
            }
    }
    // Puts the cash register back to closed for the tests that follow.
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    // Both counts above zero show that the grid of users and answers reaches both outcomes.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(LauncherTest, UnbuiltWindowsKeepTheirLaunchersDisabled)
{
    TFormPrincipal& w = rig.make();
    // No opener is registered for TFormCliente yet, so both of its launchers stay disabled, as
    // does ActContChe; the backup notice and the central picture launchers are enabled regardless.
    EXPECT_FALSE(w.launcherButton("BtnCadastroClientes")->isEnabled());
    EXPECT_FALSE(w.launcherButton("BtnCadastroClientes2")->isEnabled());
    EXPECT_FALSE(w.launcherAction("ActContChe")->isEnabled());
    EXPECT_TRUE(w.launcherButton("BtnBackupRestore")->isEnabled());
    EXPECT_TRUE(w.launcherButton("BtnImagemCentral")->isEnabled());
    // A disabled launcher run by name must neither open anything nor throw.
    w.RunLauncher("BtnCadastroClientes"); // nothing to open, nothing happens

    fakes.add("TFormCliente");
    // The buttons follow the registry only after RefreshLaunchers reads it again.
    w.RefreshLaunchers();
    EXPECT_TRUE(w.launcherButton("BtnCadastroClientes")->isEnabled());
    EXPECT_TRUE(w.launcherButton("BtnCadastroClientes2")->isEnabled());
    // Clicking the button, rather than calling RunLauncher, checks that the second button is wired
    // to the same window.
    w.launcherButton("BtnCadastroClientes2")->click();
    EXPECT_EQ(fakes.opened, QStringList({"TFormCliente"}));
}

TEST_F(LauncherTest, ExpensesOnlyWithAnOpenCashRegister)
{
    fakes.add("TFormDesp");
    TFormPrincipal& w = rig.make();
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    {
        ScopedMessageAnswerer messages;
        w.RunLauncher("BtnControleDespesas");
        // With CAIXA at 0 the manager gets kCashClosedText and no window opens.
        EXPECT_EQ(messages.texts(), QStringList({kCashClosedText}));
        EXPECT_TRUE(fakes.opened.isEmpty());
    }
    // A value of 3 counts as open, as 7 and 1 do in the other tests, and the window opens with no
    // message.
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 3");
    {
        ScopedMessageAnswerer messages;
        w.RunLauncher("BtnControleDespesas");
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_EQ(fakes.opened, QStringList({"TFormDesp"}));
    }
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    // An employee is refused before the cash register is looked at.
    Session().CurrentUserMaster = "N";
    ScopedMessageAnswerer messages;
    w.RunLauncher("BtnControleDespesas");
    EXPECT_EQ(messages.texts(), QStringList({kAccessRefusedText}));
    // BtnControleDespesas is ManagerOnly, so an employee is refused outright and the
    // restricted-operation window is never asked.
    EXPECT_EQ(rig.reauthCalls, 0);
}

TEST_F(LauncherTest, BackupNoticeReloginAndAFailingWindow)
{
    TFormPrincipal& w = rig.make();
    {
        ScopedMessageAnswerer messages;
        w.RunLauncher("BtnBackupRestore");
        // The backup launcher opens nothing: it shows exactly one notice, titled "ATENÇÃO", in
        // mode "1".
        ASSERT_EQ(messages.calls().size(), 1);
        EXPECT_EQ(messages.calls()[0].title, "ATENÇÃO");
        EXPECT_EQ(messages.calls()[0].text,
                  "Utilize o Aplicativo instalado junto com o programa\r\n"
                  "para fazer o Backup e restauração da base de dados");
        EXPECT_EQ(messages.calls()[0].mode, "1");
    }
    {
        // Logging in again as an employee: the master flag and the name follow, and the
        // refusal is told.
        rig.loginAnswer = {"JOSE", "N"};
        ScopedMessageAnswerer messages;
        w.RunLauncher("ActRelogin");
        // ActRelogin asks the login hook once; its answer becomes the session's user name and
        // master flag.
        EXPECT_EQ(rig.loginCalls, 1);
        EXPECT_EQ(Session().CurrentUserName, "JOSE");
        EXPECT_EQ(Session().CurrentUserMaster, "N");
        EXPECT_EQ(messages.texts(), QStringList({kAccessRefusedText}));
    }
    {
        // The opener throws DatabaseError; RunLauncher shows the error's text as a message instead
        // of letting the exception leave it.
        fakes.add("TFormAjuda", [] { throw DatabaseError("tabela AJUDA inexistente"); });
        w.RefreshLaunchers();
        ScopedMessageAnswerer messages;
        w.RunLauncher("ActAjuda");
        EXPECT_EQ(messages.texts(), QStringList({"tabela AJUDA inexistente"}));
    }
}

// The modules' register files name only windows that a launcher opens (a misspelt class
// would leave its launcher disabled for good).
TEST(WindowRegistry, RegisteredWindowsAreLauncherWindows)
{
    QSet<QString> launched;
    for (const LauncherDef& d : Launchers())
        launched << d.windowClass;
    // The registry as other tests left it, so this test can take away only what RegisterAllWindows
    // adds.
    const QStringList before = RegisteredWindows();
    RegisterAllWindows();
    const QStringList all = RegisteredWindows();
    for (const QString& c : all) {
        EXPECT_TRUE(launched.contains(c)) << c.toStdString();
        // Each registered class must have an opener to find, as well as a launcher that names it.
        EXPECT_TRUE(FindWindowOpener(c)) << c.toStdString();
        // Classes that were registered before this test stay registered for the tests that follow.
        if (!before.contains(c))
            UnregisterWindow(c);
    }
    // The registry must end exactly as it was found.
    EXPECT_EQ(RegisteredWindows(), before);
}

// With every module's windows registered, a manager finds every launcher enabled, and each
// one that opens a window opens that window.
TEST_F(LauncherTest, EveryLauncherIsEnabledAndOpensItsWindow)
{
    const QStringList before = RegisteredWindows();
    RegisterAllWindows();
    // A manager who may also register products (the one right a manager does not pass).
    Session().CurrentUserRights = 63;
    // Any restricted-operation window in this test is answered by a manager holding all six bits,
    // so an AskAgain launcher passes too.
    rig.reauthAnswer = {true, "S", 63};
    TFormPrincipal& w = rig.make();
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 1"); // the day's expenses need an open register

    QStringList opened;
    // The opened windows are modal, so every 5 ms the timer records the class of the visible modal
    // window and closes it, letting RunLauncher return.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        QWidget* front = QApplication::activeModalWidget();
        // Ticks with no modal window, or one already hidden, are ignored.
        if (!front || !front->isVisible())
            return;
        opened << QString::fromLatin1(front->metaObject()->className());
        // A dialog is rejected, so it ends as if cancelled; any other modal widget is closed.
        if (auto* d = qobject_cast<QDialog*>(front))
            d->reject();
        else
            front->close();
    });
    closer.start();
    for (const LauncherDef& d : Launchers()) {
        const std::string name = d.objectName.toStdString();
        if (d.tab.isEmpty()) {
            ASSERT_TRUE(w.launcherAction(d.objectName)) << name;
            EXPECT_TRUE(w.launcherAction(d.objectName)->isEnabled()) << name;
        } else {
            ASSERT_TRUE(w.launcherButton(d.objectName)) << name;
            EXPECT_TRUE(w.launcherButton(d.objectName)->isEnabled()) << name;
        }
        if (d.windowClass.isEmpty())
            continue;
        ScopedMessageAnswerer messages;
        opened.clear();
        w.RunLauncher(d.objectName);
        // Contains rather than equals, since other modal windows, such as a message, may come up
        // before the launcher's own; the failure text lists what opened and which messages were
        // shown.
        EXPECT_TRUE(opened.contains(d.windowClass)) << name << " opened " << opened.join(", ").toStdString()
                                                    << messages.texts().join("|").toStdString();
    }
    closer.stop();
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    w.close();
    // Only the classes this test added are unregistered; those present before stay.
    for (const QString& c : RegisteredWindows())
        if (!before.contains(c))
            UnregisterWindow(c);
}
