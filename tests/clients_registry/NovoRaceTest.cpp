// "Novo" in the client file, the professionals and the suppliers windows, on several
// workstations through the server on the loopback address: the code "Novo" proposed is the
// window's new record, also when another workstation created that code meanwhile.
#include "clients/UnitCliente.h"
#include "clients/UnitVendedor.h"
#include "core/data/CodeRegistry.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/uMensagem.h"
#include "stock/Unitforne.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"
#include "support/WorkstationRace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One of the three registry windows, found by its kind's name ("client", "professional",
// "supplier"), on a workstation's connection. The three share the object names of their
// code field, name field, "Novo" and "Confirme" buttons.
struct RegistryKind {
    QString name;
    QString table;
    QString notOnFile;  // the question leaving an unknown code asks
    Dataset& (*dataset)();
    std::unique_ptr<QWidget> (*open)();
};

const std::vector<RegistryKind>& Kinds()
{
    static const std::vector<RegistryKind> kinds = {
        {"client", "CLIENTES", clientfile::kMsgNotOnFile, [] () -> Dataset& { return Tabela->TabCliente; },
         [] { return std::unique_ptr<QWidget>(new TFormCliente); }},
        {"professional", "VENDEDOR", professionals::kMsgNotOnFile,
         [] () -> Dataset& { return Tabela->TabVendedor; },
         [] { return std::unique_ptr<QWidget>(new TFormVendedor); }},
        {"supplier", "FORNECEDOR", suppliers::kMsgNotOnFile, [] () -> Dataset& { return Tabela->TabForne; },
         [] { return std::unique_ptr<QWidget>(new TFormForne); }},
    };
    return kinds;
}

const RegistryKind& KindNamed(const QString& name)
{
    for (const RegistryKind& k : Kinds())
        if (k.name == name)
            return k;
    ADD_FAILURE() << "no registry window " << name.toStdString();
    return Kinds().front();
}

// A registry window driven as the user does: "Novo", Enter in the code field, the name
// typed, "Confirme".
class RegistryWindow {
public:
    RegistryWindow(const RegistryKind& kind, QSqlDatabase db) : m_ds(kind.dataset())
    {
        m_ds.setDatabase(db);
        m_w = kind.open();
        wintest::showActive(m_w.get());
    }
    ~RegistryWindow()
    {
        m_w.reset();
        m_ds.close();
        m_ds.setDatabase(AppDatabase());
    }
    QLineEdit* code() { return wintest::child<QLineEdit>(m_w.get(), "Edit1"); }
    QLineEdit* name() { return wintest::child<QLineEdit>(m_w.get(), "DBEdit1"); }
    void novo() { wintest::click(m_w.get(), "SpeedButtonColor11"); }
    void leaveCode() { QTest::keyClick(code(), Qt::Key_Return); }
    void typeName(const QString& text)
    {
        QLineEdit* field = name();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    void confirm() { wintest::click(m_w.get(), "SpeedButtonColor14"); }

private:
    Dataset& m_ds;
    std::unique_ptr<QWidget> m_w;
};

// The workstation's window kind, passed by the parent.
const RegistryKind& WorkstationKind()
{
    return KindNamed(qEnvironmentVariable("SALON_NOVO_KIND"));
}

// A database on the server with the program's upgraded schema.
QString ServerDatabase(const QString& file)
{
    return "127.0.0.1:" + testdb::CreateExtraDatabase(file);
}

class NovoRaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        dbName = ServerDatabase("novo-race.fdb");
        testdb::OpenNamedConnection("novo-race", dbName);
        ExecSql("ALTER TABLE VENDEDOR ADD TIPOAGENDA SMALLINT", {}, db());
    }
    void TearDown() override
    {
        qunsetenv("SALON_NOVO_KIND");
        db().close();
        QSqlDatabase::removeDatabase("novo-race");
    }
    static QSqlDatabase db() { return QSqlDatabase::database("novo-race"); }
    QStringList stored(const QString& table)
    {
        QStringList rows;
        QSqlQuery q = ExecSql("SELECT CODIGO, NOME FROM " + table + " ORDER BY CODIGO", {}, db());
        while (q.next())
            rows << q.value(0).toString() + "|" + q.value(1).toString().trimmed();
        return rows;
    }
    QString dbName;
};

}

// The second workstation: "Novo" proposes a code; after the start it leaves the code field,
// types its record's name and confirms. Its output: what the code field and the name showed
// after leaving, the messages, and the code field at the end.
TEST(NovoWorkstation, DISABLED_NewRecordAfterTheOtherOne)
{
    QSqlDatabase db = race::WorkstationConnection();
    QStringList shown;
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    {
        RegistryWindow w(WorkstationKind(), db);
        w.novo();
        shown << w.code()->text();
        race::WaitForTheMoment();
        w.leaveCode();
        shown << w.code()->text() << w.name()->text();
        w.typeName("SEGUNDO");
        w.confirm();
        shown << w.code()->text();
    }
    race::WriteOut(shown.join(" | ") + " | " + answers.texts().join(" / "));
}

// Two windows of each registry, on two connections: both press "Novo" and are offered code
// 1; the parent's window creates and names client 1 first, then the other leaves its code
// field. Its record is a new one, under code 2, and the first is kept as it was.
TEST_F(NovoRaceTest, ACodeNovoProposedAndAnotherWorkstationTookIsSavedUnderTheNextFree)
{
    for (const RegistryKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name.toStdString());
        qputenv("SALON_NOVO_KIND", kind.name.toUtf8());
        ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
        const QStringList out = race::RunWorkstations("NovoWorkstation.DISABLED_NewRecordAfterTheOtherOne", dbName,
                                                      kind.name, 1, 60000, [&] {
                                                          RegistryWindow first(kind, db());
                                                          first.novo();
                                                          EXPECT_EQ(first.code()->text(), "000001");
                                                          first.leaveCode();
                                                          first.typeName("PRIMEIRO");
                                                          first.confirm();
                                                      });
        ASSERT_EQ(out.size(), 1);
        EXPECT_EQ(out[0].toStdString(), ("000001 | 000002 |  | 000002 | " + kind.notOnFile + " / " +
                                         registry::TakenCodeMessage("000001", "000002"))
                                            .toStdString());
        EXPECT_EQ(stored(kind.table).join(" / ").toStdString(), "1|PRIMEIRO / 2|SEGUNDO");
    }
}

namespace {
// How long the six workstations add clients.
constexpr int kAddingMs = 12000;
}

// One of six workstations adding clients through the client file for a while, each named
// after the workstation and its count. Its output: one line "code name" per client confirmed.
TEST(NovoWorkstation, DISABLED_AddClientsForAWhile)
{
    QSqlDatabase db = race::WorkstationConnection();
    QStringList out;
    ScopedMessageAnswerer answers([](const MessageCall&) { return QString("S"); });
    RegistryWindow w(KindNamed("client"), db);
    race::WaitForTheMoment();
    QElapsedTimer clock;
    clock.start();
    for (int n = 1; clock.elapsed() < kAddingMs; ++n) {
        w.novo();
        w.leaveCode();
        const QString name = QString("WS %1 CLIENTE %2").arg(QCoreApplication::applicationPid()).arg(n);
        w.typeName(name);
        w.confirm();
        out << w.code()->text() + " " + name;
        for (const MessageCall& m : answers.calls())
            if (m.text != clientfile::kMsgNotOnFile && !m.text.contains("outra estacao"))
                out << "E " + m.text.simplified();
        answers.clear();
    }
    race::WriteOut(out.join('\n'));
}

// Six workstations adding clients at once: every client confirmed is on file under the code
// its window showed, with its name, and no code is there twice.
TEST_F(NovoRaceTest, SixWorkstationsAddingClientsKeepEveryOne)
{
    qputenv("SALON_NOVO_KIND", "client");
    const QStringList outputs =
        race::RunWorkstations("NovoWorkstation.DISABLED_AddClientsForAWhile", dbName, "six", 6, kAddingMs + 60000);
    QStringList confirmed;
    for (const QString& output : outputs) {
        const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
        EXPECT_GT(lines.size(), 5) << "a workstation added almost nothing";
        for (const QString& line : lines) {
            if (line.startsWith("E ")) {
                ADD_FAILURE() << line.toStdString();
                continue;
            }
            const int space = line.indexOf(' ');
            confirmed << QString::number(line.left(space).toInt()) + "|" + line.mid(space + 1);
        }
    }
    const QStringList onFile = stored("CLIENTES");
    const QSet<QString> kept(onFile.cbegin(), onFile.cend());
    QStringList lost;
    for (const QString& c : confirmed)
        if (!kept.contains(c))
            lost << c;
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " of " << confirmed.size()
                                << " clients lost, first: " << lost.value(0).toStdString();
    EXPECT_EQ(onFile.size(), confirmed.size());
    EXPECT_EQ(ScalarSql("SELECT COUNT(DISTINCT CODIGO) FROM CLIENTES", {}, db()).toInt(), onFile.size());
    std::printf("six workstations added %d clients\n", int(onFile.size()));
}
