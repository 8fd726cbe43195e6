// The start-up's connection-failure window, against a Firebird server of the test's own: a
// server that answers and refuses the password of line 2 is told apart from one that does not
// answer, and the window then says where the password is kept; the window and its buttons
// stay as they are.
#include "app/ProgramStart.h"
#include "core/data/ConnectionSettings.h"
#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"
#include "core/ui/UnitErro.h"
#include "support/ModalDriver.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct Shown {
    QStringList lines;         // the visible labels, top to bottom
    QString advice;            // the advice label's text when it is visible
    bool fits = true;          // every visible label and button whole inside the window
    QSize size;
};

// Starts the connection as the program does, reads the window that opens and answers "Abortar".
Shown connectAndRead(TLOGON::ConnectResult* result)
{
    Shown shown;
    testmodal::WhenModal<TFormErro>([&shown](TFormErro* w) {
        shown.size = w->size();
        QList<QWidget*> parts;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible()) {
                shown.lines << l->text();
                parts << l;
                // A wrapped label needs its height for its width; any label its size hint.
                const int needed = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
                if (l->height() < needed)
                    shown.fits = false;
            }
        for (QPushButton* b : w->findChildren<QPushButton*>())
            parts << b;
        for (QWidget* p : parts)
            if (!w->rect().contains(p->geometry()))
                shown.fits = false;
        if (auto* advice = w->findChild<QLabel*>("LabelConserto"); advice && advice->isVisible())
            shown.advice = advice->text();
        w->findChild<QPushButton*>("BitBtn1")->click();
    });
    TLOGON* const shared = LOGON;
    {
        TLOGON logon;
        *result = ConnectAtStart(logon);
    }
    LOGON = shared;
    return shown;
}

TEST(ConnectionFailureWindow, ARefusedPasswordSaysWhereItIsKeptAnUnansweredServerAsBefore)
{
    PrivateServer server(testdb::RootFolder() + "/refusing-server", "senha-do-salao");
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString setup = MorlestPath("c:\\Morlest\\varar\\SetupRede.Ini");
    // The other tests of this program go on with their own settings and database, however
    // this one ends.
    struct PutBack {
        QString setup;
        ~PutBack()
        {
            QFile::remove(setup);
            testdb::WriteServerCredentials();
            EXPECT_TRUE(LOGON->ConnectTo(testdb::DatabasePath()).connected);
        }
    } putBack{setup};
    const QStringList windowLines = {"Erro ao Conectar com o servidor",
                                   "Verificar se o computador esta conectado a rede local ",
                                   "Se esse computador for o servidor click em Conectar",
                                   "Se for um terminal aborte e verifique as conexão /hub e tente novamente"};

    const struct {
        const char* name;
        QString address; // line 1 of SetupRede.Ini
        QString reason;
        bool adviceShown;
    } cases[] = {
        {"wrong password", QString("127.0.0.1/%1").arg(server.port()), "Usuário ou senha do banco recusados", true},
        {"no server answering", "127.0.0.254", "O servidor não respondeu", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SettingsFile::writeLines(setup, {c.address}));
        ASSERT_TRUE(ConnectionSettings::write({"SYSDBA", "senha-errada"}));
        TLOGON::ConnectResult r;
        const Shown shown = connectAndRead(&r);
        EXPECT_TRUE(r.aborted) << c.name;
        EXPECT_FALSE(r.connected) << c.name;
        // The window's size, taller only where this machine's fonts need it for the lines.
        EXPECT_EQ(shown.size.width(), 373) << c.name;
        EXPECT_GE(shown.size.height(), 194) << c.name;
        EXPECT_TRUE(shown.fits) << c.name << ": " << shown.lines.join(" | ").toStdString();
        for (const QString& line : windowLines)
            EXPECT_TRUE(shown.lines.contains(line)) << c.name << ": " << line.toStdString();
        EXPECT_TRUE(shown.lines.contains(c.reason)) << c.name << ": " << shown.lines.join(" | ").toStdString();
        EXPECT_TRUE(shown.lines.contains("IP do servidor : " + c.address)) << c.name;
        if (c.adviceShown) {
            // The file this workstation read, whole, with the folder as it is on disk.
            EXPECT_TRUE(shown.advice.contains("linha 2 de " + testdb::RootFolder() + "/varar/conexao.INI:"))
                << shown.advice.toStdString();
            EXPECT_TRUE(shown.advice.contains("servidor")) << shown.advice.toStdString();
        } else {
            EXPECT_TRUE(shown.advice.isEmpty()) << c.name << ": " << shown.advice.toStdString();
        }
    }
}

} // namespace
