// Every window a launcher opens, walked while the database is away: with its server stopped,
// with the server refusing the password of the settings file, and, for the actions that write,
// with the rows they write held by another workstation. The program goes on answering (no
// error reaches the event loop), says everything in Portuguese, shows no register state or
// list it could not read, keeps what was typed, and the same action works once the server,
// the file or the row is back.
#include "../ui_fit/WindowTable.h"

#include "app/LauncherTable.h"
#include "core/data/ConnectionFailure.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/Session.h"
#include "core/data/SettingsFile.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "core/data/UnitTabela.h"
#include "core/ui/SalonApplication.h"
#include "core/ui/uMensagem.h"
#include "sales/Comanda.h"
#include "support/HeldRow.h"
#include "support/ModalDriver.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace wintest;

namespace {

const QString kHoldA1 = QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = ESTGERAL WHERE CODIGO = 'A1'");
const QString kHoldCash = QStringLiteral("UPDATE CONTCAIXA SET CAIXA = CAIXA");

// Runs f as an event the application delivers, as a click of the user is: what it lets
// through meets the application object, not the test.
void deliver(const std::function<void()>& f)
{
    bool done = false;
    QMetaObject::invokeMethod(qApp, f, Qt::QueuedConnection);
    QMetaObject::invokeMethod(qApp, [&done] { done = true; }, Qt::QueuedConnection);
    for (int i = 0; i < 1000 && !done; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(done) << "the event loop stopped answering";
}

void type(QWidget* w, const char* name, const QString& text, bool enter = true)
{
    auto* e = child<QLineEdit>(w, name);
    ASSERT_TRUE(e);
    // A search window closed on the way leaves the offscreen window inactive (a screen gives
    // it back), and an inactive window gets no focus changes.
    if (!w->window()->isActiveWindow()) {
        w->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    }
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    if (enter)
        QTest::keyClick(e, Qt::Key_Return);
}

QString fieldText(QWidget* w, const char* name)
{
    auto* e = w->findChild<QLineEdit*>(name);
    return e ? e->text() : QString("<no field %1>").arg(name);
}

// A window's main action: pressed once while the database is away (nothing may be written,
// what was typed stays), and again, the same way, once it is back (then it is written).
struct Action {
    const char* window;
    const char* what;
    bool openWhileAway;                      // the window itself opened while the database was away
    QString hold;                            // the row the action writes, held in the third round
    std::function<void(QWidget*)> press;
    std::function<void(QWidget*)> again;     // the same click after the failure
    std::function<void(QWidget*)> kept;      // what was typed, still there after the failure
    std::function<int()> written;            // a figure the action changes
};

int comandas() { return ScalarSql("SELECT COUNT(*) FROM CABMESA").toInt(); }
int stockA1() { return ScalarSql("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = 'A1'").toInt(); }
int exitOfA1() { return ScalarSql("SELECT SUM(SAIDA) FROM ESTFIC WHERE CODIGO = 'A1'").toInt(); }
int companyFax() { return ScalarSql("SELECT FAX FROM EMPRESA").toInt(); }
// The company's fax typed: another one each round.
int& typedFax()
{
    static int n = 3330;
    return n;
}
// The exit typed in the correction: another one each round, so that each save changes it.
int& typedExit()
{
    static int n = 1;
    return n;
}

const std::vector<Action>& Actions()
{
    static const std::vector<Action> actions = {
        {"TFormBalcao", "N em \"Serviço Num.\"", true, kHoldCash,
         [](QWidget* w) {
             type(w, "Edit1", "N");
         },
         [](QWidget* w) {
             type(w, "Edit1", "N");
         },
         [](QWidget* w) {
             const QString t = fieldText(w, "Edit1");
             EXPECT_TRUE(t == "N" || t.toInt() > 0) << t.toStdString();
         },
         comandas},
        {"TFormMovEst", "entrada de estoque", true, kHoldA1,
         [](QWidget* w) {
             type(w, "Edit1", "A1");
             type(w, "MaskEdit1", "100326");
             type(w, "Edit2", "COMPRA");
             type(w, "Edit3", "1");
             type(w, "Edit4", "10");
             type(w, "Edit5", "9,50");
             click(w, "SpeedButtonColor14");
         },
         [](QWidget* w) { click(w, "SpeedButtonColor14"); },
         [](QWidget* w) {
             EXPECT_EQ(fieldText(w, "Edit1"), "A1");
             EXPECT_EQ(fieldText(w, "Edit4"), "10");
         },
         stockA1},
        {"TFormAltLan2", "correção de uma saída", false, kHoldA1,
         [](QWidget* w) {
             child<QTableView>(w, "DBGrid1")->setFocus();
             click(w, "SpeedButtonColor13");
             type(w, "DBEdit5", QString::number(++typedExit()), false);
             click(w, "SpeedButtonColor14");
         },
         [](QWidget* w) { click(w, "SpeedButtonColor14"); },
         [](QWidget* w) {
             EXPECT_EQ(fieldText(w, "DBEdit5"), QString::number(typedExit()));
             EXPECT_TRUE(child<QLineEdit>(w, "DBEdit5")->isEnabled());
         },
         exitOfA1},
        {"TFormEmpresa", "dados da empresa", false, QStringLiteral("UPDATE EMPRESA SET FAX = FAX"),
         [](QWidget* w) { type(w, "DBEdit7", QString::number(++typedFax())); }, // Enter in the fax saves
         [](QWidget* w) {
             auto* fax = child<QLineEdit>(w, "DBEdit7");
             fax->setFocus();
             QTest::keyClick(fax, Qt::Key_Return);
         },
         [](QWidget* w) { EXPECT_EQ(fieldText(w, "DBEdit7"), QString::number(typedFax())); },
         companyFax},
    };
    return actions;
}

const fit::WindowCase* FindCase(const QString& name)
{
    for (const fit::WindowCase& c : fit::Windows())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// The window classes the launchers open, once each, as the window table makes them.
std::vector<const fit::WindowCase*> LauncherWindows()
{
    std::vector<const fit::WindowCase*> out;
    QSet<QString> seen;
    for (const LauncherDef& d : Launchers()) {
        if (d.windowClass.isEmpty() || seen.contains(d.windowClass))
            continue;
        seen.insert(d.windowClass);
        const fit::WindowCase* c = FindCase(d.windowClass);
        EXPECT_TRUE(c) << "no line in the window table for " << d.windowClass.toStdString();
        if (c)
            out.push_back(c);
    }
    return out;
}

// Rows every list of a window shows, by the list's object name.
std::map<QString, int> ListRows(QWidget* w)
{
    std::map<QString, int> rows;
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
        if (v->isVisible() && v->model() && !v->objectName().isEmpty())
            rows[v->objectName()] = v->model()->rowCount();
    return rows;
}

// Any text of the window that calls the register closed.
QStringList ClosedRegisterShown(QWidget* w)
{
    static const QRegularExpression closed("Caixa\\s+Fechado", QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisible() && closed.match(l->text()).hasMatch())
            found << l->objectName() + ": " + l->text();
    return found;
}

// The counter sale's word over its comanda list that the list could not be read.
bool UnreadComandasShown(QWidget* w)
{
    const auto* unread = w->findChild<QLabel*>("LabelServicosNaoLidos");
    return unread && unread->isVisible();
}

class FailureWalk : public fit::WindowsFixture {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        const QString database = testdb::CreateExtraDatabase("failure-walk.fdb");
        server = std::make_unique<PrivateServer>(testdb::RootFolder() + "/failure-walk-server",
                                                 ConnectionSettings::load().password);
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        ASSERT_TRUE(server->start()) << server->error().toStdString();
        databaseName = server->databaseName(database);
        const auto r = LOGON->ConnectTo(databaseName);
        ASSERT_TRUE(r.connected) << r.error.toStdString();
        UpgradeSchema();
        fit::WindowsFixture::SetUp();
        // Register 1 is open: no window may call it closed.
        ExecSql("UPDATE CONTCAIXA SET CAIXA = 1, NUMEDADOR = 1");
        ExecSql("INSERT INTO CONTDATA (ID, CAIXA, DATA, ABERTURA) VALUES (NEXT VALUE FOR CONTDATA, 1, ?, 0)",
                {QDate::currentDate()});
        ExecSql("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(FORNECEDOR,1), 3, 'DISTRIBUIDORA')");
        ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, VALOR, FORNECEDOR, UNIDADE) "
                "VALUES (GEN_ID(PRODUTOS,1), 'A1', 'ESMALTE', 5, 9.5, 3, 'UN')");
        ExecSql("DELETE FROM ESTFIC");
        ExecSql("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA, HISTORICO) "
                "VALUES (GEN_ID(ESTFIC,1), 'A1', ?, 0, 1, 'VENDA')",
                {QDate(2026, 3, 2)});
        settings = SettingsFile::readLines(ConnectionSettings::filePath());
        escaped = SalonApplication::EscapedErrors();
    }
    void TearDown() override
    {
        restorePassword();
        Tabela->closeAll();
        server.reset();
        fit::WindowsFixture::TearDown();
        ASSERT_TRUE(LOGON->ConnectTo(testdb::DatabasePath()).connected);
    }

    // ---- the three ways the database is away, and back -------------------------------------
    void stopServer() { server->kill(); }
    void startServer()
    {
        ASSERT_TRUE(server->start()) << server->error().toStdString();
        QThread::msleep(1100); // the pause the program keeps between two tries to connect
    }
    // The server restarted with another password than this workstation's file holds (the
    // file is what changes: the server's password stays the test's own).
    void refusePassword()
    {
        QStringList wrong = settings;
        while (wrong.size() < 2)
            wrong << QString();
        wrong[1] = "senha-antiga-da-estacao";
        ASSERT_TRUE(SettingsFile::writeLines(ConnectionSettings::filePath(), wrong));
        server->kill();
        ASSERT_TRUE(server->start()) << server->error().toStdString();
        // The dropped connection is found, then the next try is refused.
        for (int i = 0; i < 2; ++i) {
            try {
                ScalarSql("SELECT 1 FROM RDB$DATABASE");
            } catch (const DatabaseError&) {
            }
            QThread::msleep(1100);
        }
        try {
            ScalarSql("SELECT 1 FROM RDB$DATABASE");
            ADD_FAILURE() << "the old password was taken";
        } catch (const DatabaseError& e) {
            ASSERT_EQ(e.text(), LoginRefusedText());
        }
    }
    void restorePassword()
    {
        if (!settings.isEmpty() && SettingsFile::readLines(ConnectionSettings::filePath()) != settings) {
            ASSERT_TRUE(SettingsFile::writeLines(ConnectionSettings::filePath(), settings));
            QThread::msleep(1100);
        }
    }

    // ---- checks ----------------------------------------------------------------------------
    void expectStillAnswering(const char* where)
    {
        EXPECT_EQ(SalonApplication::EscapedErrors(), escaped) << "an error left a handler at " << where;
        escaped = SalonApplication::EscapedErrors();
        bool ticked = false;
        QTimer::singleShot(0, [&ticked] { ticked = true; });
        for (int i = 0; i < 100 && !ticked; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(ticked) << "the event loop stopped at " << where;
    }
    static void expectPortuguese(const ScopedMessageAnswerer& messages, const char* where)
    {
        for (const MessageCall& c : messages.calls()) {
            EXPECT_FALSE(fit::LooksEnglish(c.text)) << where << ": " << c.text.toStdString();
            EXPECT_FALSE(QRegularExpression("Caixa\\s+Fechado|caixa precisa ser aberto",
                                            QRegularExpression::CaseInsensitiveOption)
                             .match(c.text)
                             .hasMatch())
                << where << ": the open register called closed: " << c.text.toStdString();
        }
    }

    // As a workstation started a moment ago: it has read no register yet.
    static void freshWorkstation()
    {
        Session().OpenCashNumber = 0;
        Session().OpenCashDate.clear();
    }

    // Makes and shows a window as a launcher's click does; a window it opens on the way (a
    // search, say) is closed.
    static void open(const fit::WindowCase& c, std::unique_ptr<QWidget>& w)
    {
        {
            testmodal::ModalCloser closer(nullptr);
            deliver([&] { w = c.make(); });
        }
        if (!w)
            return;
        testmodal::ModalCloser closer(w.get());
        deliver([&] { w->show(); });
    }

    // Opens every launcher's window while the database is away.
    void walkWindowsAway(const char* round, const std::map<QString, std::map<QString, int>>& whenUp,
                         bool pressButtons = false)
    {
        for (const fit::WindowCase* c : LauncherWindows()) {
            SCOPED_TRACE(std::string(round) + ": " + c->name);
            ScopedMessageAnswerer messages;
            std::unique_ptr<QWidget> w;
            freshWorkstation();
            open(*c, w);
            expectStillAnswering(c->name);
            expectPortuguese(messages, c->name);
            if (!w)
                continue;
            auto closer = std::make_unique<testmodal::ModalCloser>(w.get());
            QApplication::processEvents();
            const QStringList closed = ClosedRegisterShown(w.get());
            EXPECT_TRUE(closed.isEmpty()) << closed.join(" | ").toStdString();
            if (QLatin1String(c->name) == QLatin1String("TFormBalcao")) {
                EXPECT_TRUE(UnreadComandasShown(w.get())) << "the unread comanda list shown as an empty one";
            }
            // A list that has rows when the database answers is not shown empty in silence.
            const auto up = whenUp.find(c->name);
            if (up != whenUp.end()) {
                for (const auto& [list, rows] : ListRows(w.get())) {
                    const auto before = up->second.find(list);
                    if (before != up->second.end() && before->second > 0 && rows == 0) {
                        EXPECT_FALSE(messages.calls().isEmpty()) << list.toStdString() << " shown empty, nothing said";
                    }
                }
            }
            if (pressButtons) {
                // A menu or a calendar a button pops up is closed, as a click elsewhere does.
                QTimer popups;
                QObject::connect(&popups, &QTimer::timeout, [] {
                    if (QWidget* p = QApplication::activePopupWidget())
                        p->close();
                });
                popups.start(20);
                // Every button of the window, pressed once: none may let the error through.
                for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
                    QPointer<QAbstractButton> button(b);
                    // A button that closes the window is pressed too: the window is shown again.
                    if (!w->isVisible())
                        deliver([&] { w->show(); });
                    if (!button || !button->isVisible() || !button->isEnabled())
                        continue;
                    const std::string name = button->objectName().toStdString() + " \"" + button->text().toStdString() + "\"";
                    deliver([&] {
                        if (button)
                            button->click();
                    });
                    expectStillAnswering(name.c_str());
                    expectPortuguese(messages, name.c_str());
                }
            }
            deliver([&] {
                w->close();
                w.reset();
            });
            closer.reset();
            Tabela->closeAll();
        }
    }

    std::map<QString, std::map<QString, int>> listsWhenUp()
    {
        std::map<QString, std::map<QString, int>> rows;
        for (const fit::WindowCase* c : LauncherWindows()) {
            ScopedMessageAnswerer messages;
            std::unique_ptr<QWidget> w;
            open(*c, w);
            if (w) {
                QApplication::processEvents();
                rows[c->name] = ListRows(w.get());
                deliver([&] {
                    w->close();
                    w.reset();
                });
            }
            Tabela->closeAll();
            expectStillAnswering(c->name);
        }
        return rows;
    }

    // Presses every action of the table with the database away, then again once it is back.
    void pressActions(const char* round, const std::function<void()>& goAway, const std::function<void()>& comeBack,
                      bool heldRound = false)
    {
        for (const Action& a : Actions()) {
            SCOPED_TRACE(std::string(round) + ": " + a.window + ", " + a.what);
            const fit::WindowCase* c = FindCase(a.window);
            ASSERT_TRUE(c);
            const int before = a.written();
            std::unique_ptr<testdb::HeldRow> held;
            // Answers "Sim" to opening the comanda; every other window is told "Não".
            ScopedMessageAnswerer messages([](const MessageCall& m) {
                return m.text == comanda::kAskOpen ? QStringLiteral("S") : QStringLiteral("N");
            });
            auto away = [&] {
                if (heldRound) {
                    held = std::make_unique<testdb::HeldRow>(databaseName, a.hold, 30000);
                    ASSERT_TRUE(held->held());
                } else {
                    goAway();
                }
            };
            std::unique_ptr<QWidget> w;
            if (a.openWhileAway) {
                ASSERT_NO_FATAL_FAILURE(away());
                freshWorkstation();
            }
            open(*c, w);
            ASSERT_TRUE(w);
            showActive(w.get());
            testmodal::ModalCloser closer(w.get());
            if (!a.openWhileAway) {
                ASSERT_NO_FATAL_FAILURE(away());
            }

            deliver([&] { a.press(w.get()); });
            expectStillAnswering(a.what);
            expectPortuguese(messages, a.what);
            EXPECT_FALSE(messages.calls().isEmpty()) << "nothing said";
            EXPECT_TRUE(w->isVisible()) << "the window went away";
            const QStringList closed = ClosedRegisterShown(w.get());
            EXPECT_TRUE(closed.isEmpty()) << closed.join(" | ").toStdString();
            if (a.openWhileAway && !heldRound && QLatin1String(a.window) == QLatin1String("TFormBalcao")) {
                EXPECT_TRUE(UnreadComandasShown(w.get())) << "the unread comanda list shown as an empty one";
            }
            a.kept(w.get());

            if (heldRound) {
                held.reset();
            } else {
                ASSERT_NO_FATAL_FAILURE(comeBack());
            }
            EXPECT_EQ(a.written(), before) << "written while the database was away";
            messages.clear();
            deliver([&] { a.again(w.get()); });
            expectStillAnswering(a.what);
            for (const MessageCall& m : messages.calls())
                if (m.text != comanda::kAskOpen)
                    ADD_FAILURE() << "once back: " << m.text.toStdString();
            EXPECT_NE(a.written(), before) << "the same action did not work once back: "
                                           << messages.texts().join(" | ").toStdString();
            EXPECT_FALSE(UnreadComandasShown(w.get())) << "the comanda list still called unread once read";
            deliver([&] {
                w->close();
                w.reset();
            });
            Tabela->closeAll();
        }
    }

    std::unique_ptr<PrivateServer> server;
    QString databaseName;
    QStringList settings;
    int escaped = 0;
};

TEST_F(FailureWalk, EveryWindowGoesOnWithTheServerStoppedThePasswordRefusedAndRowsHeld)
{
    const auto whenUp = listsWhenUp();

    stopServer();
    walkWindowsAway("servidor parado", whenUp, true);
    ASSERT_NO_FATAL_FAILURE(startServer());

    ASSERT_NO_FATAL_FAILURE(refusePassword());
    walkWindowsAway("senha recusada", whenUp);
    ASSERT_NO_FATAL_FAILURE(restorePassword());

    pressActions("servidor parado", [this] { stopServer(); }, [this] { startServer(); });
    pressActions("senha recusada", [this] { refusePassword(); }, [this] { restorePassword(); });
    pressActions("linha presa", {}, {}, true);
}

} // namespace
