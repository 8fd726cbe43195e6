// Two workstations making the first start of a new version at the same moment, on one older
// salon's database served by a server of the test's own: every step is done by one of them,
// or left to the next start with a note that says so; neither logs a failed step.
#include "core/data/ConnectionSettings.h"
#include "core/data/PasswordHash.h"
#include "core/data/SchemaUpgrade.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "support/HeldRow.h"
#include "support/OldDatabase.h"
#include "support/PrivateServer.h"
#include "support/TestDatabase.h"
#include "support/WorkstationRace.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace {

// What the upgrade logged, a line a message: "note: …" for information, "warning: …" for
// anything graver.
QStringList& logged()
{
    static QStringList lines;
    return lines;
}

void keepMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    logged() << (type == QtInfoMsg || type == QtDebugMsg ? "note: " : "warning: ") + message;
}

}  // namespace

// A workstation's first start: the upgrade, as the main window runs it before the login.
TEST(UpgradeWorkstation, DISABLED_FirstStart)
{
    const auto r = LOGON->ConnectTo(race::DatabaseName());
    ASSERT_TRUE(r.connected) << r.error.toStdString();
    race::WaitForTheMoment();
    QElapsedTimer elapsed;
    elapsed.start();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    UpgradeSchema();
    qInstallMessageHandler(previous);
    race::WriteOut(QString::number(elapsed.elapsed()) + "\n" + logged().join('\n'));
    LOGON->ConnectTo(testdb::DatabasePath());
}

namespace {

class UpgradeRace : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<PrivateServer>(testdb::RootFolder() + "/upgrade-race-server",
                                                 ConnectionSettings::load().password);
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        ASSERT_TRUE(server->start()) << server->error().toStdString();
    }
    void TearDown() override
    {
        ASSERT_TRUE(LOGON->ConnectTo(testdb::DatabasePath()).connected);
        server.reset();
    }

    std::unique_ptr<PrivateServer> server;
};

// A check through a connection of its own.
QVariant scalar(const QString& connection, const QString& sql, const QVariantList& params = {})
{
    return ScalarSql(sql, params, QSqlDatabase::database(connection));
}

}  // namespace

TEST_F(UpgradeRace, TwoFirstStartsAtOnceLeaveEveryStepDoneOrSaidToBeLeftToTheNext)
{
    const struct {
        const char* round;
        bool rowsHeld; // an older workstation in the middle of an edit of a product and a user
    } rounds[] = {{"free", false}, {"held", true}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.round);
        const QString name =
            server->databaseName(testdb::CreateOldWayExtraDatabase(QString("race-%1.fdb").arg(round.round)));
        const QString check = QString("upgrade-race-check-%1").arg(round.round);
        // The rows as the older version wrote them; the connection is closed again, so the
        // starts meet no one but each other and the held rows.
        testdb::OpenNamedConnection(check, name);
        {
            QSqlDatabase db = QSqlDatabase::database(check);
            const QString product = "INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, ESTGERAL) VALUES (?, ?, ?, ?, ?)";
            ExecSql(product, {1, "10", "SHAMPOO", 25.9, 12.3}, db);
            ExecSql(product, {2, "11", "ESMALTE", 8.5, 1000.1}, db);
            for (int i = 1; i <= 50; ++i)
                ExecSql("INSERT INTO MESA (ID, CODIGO, QUANT, VALOR, MESA) VALUES (?, '10', 1, 25.9, ?)", {i, i % 7},
                        db);
            db.close();
        }
        std::unique_ptr<testdb::HeldRow> heldProduct, heldUser;
        if (round.rowsHeld) {
            heldProduct =
                std::make_unique<testdb::HeldRow>(name, "UPDATE PRODUTOS SET NOME = 'SHAMPOO NEUTRO' WHERE ID = 1");
            heldUser = std::make_unique<testdb::HeldRow>(name, "UPDATE MORLEST SET MASTER = MASTER WHERE ID = 1");
            ASSERT_TRUE(heldProduct->held() && heldUser->held());
        }

        const QStringList outputs = race::RunWorkstations("UpgradeWorkstation.DISABLED_FirstStart", name, round.round);
        ASSERT_EQ(outputs.size(), 2);
        QStringList notes;
        for (const QString& out : outputs) {
            QStringList lines = out.split('\n', Qt::SkipEmptyParts);
            ASSERT_FALSE(lines.isEmpty());
            // Each reaches the login within the upgrade's one wait, and a margin.
            EXPECT_LT(lines.takeFirst().toInt(), 5000) << out.toStdString();
            for (const QString& line : lines) {
                EXPECT_TRUE(line.startsWith("note: ")) << line.toStdString();
                EXPECT_TRUE(line.contains("left to it or to the next start") || line.contains("by another workstation"))
                    << line.toStdString();
            }
            notes << lines;
        }
        // Every column came; every index is there, or a start said it left it to the next.
        ASSERT_TRUE(QSqlDatabase::database(check).isOpen());
        for (const SchemaColumn& c : UpgradeColumns())
            EXPECT_TRUE(scalar(check,
                               "SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?",
                               {c.table, c.column})
                            .isValid())
                << (c.table + "." + c.column).toStdString();
        int missing = 0;
        for (const SchemaIndex& ix : SuppliedIndexes()) {
            if (scalar(check, "SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?", {ix.name}).isValid())
                continue;
            ++missing;
            const QString left = ": another workstation is using it at this moment; left to it or to the next start";
            EXPECT_TRUE(notes.contains("note: index " + ix.name + left))
                << ix.name.toStdString() << " is missing; the starts noted:\n"
                << notes.join('\n').toStdString();
        }
        if (!round.rowsHeld) {
            // Nobody else in the way: one of them did every step.
            EXPECT_EQ(missing, 0);
            EXPECT_EQ(scalar(check, "SELECT COUNT(*) FROM PRODUTOS WHERE TIPOPROD IS DISTINCT FROM 'Vendas'").toInt(),
                      0);
            EXPECT_TRUE(IsPasswordHash(scalar(check, "SELECT SENHA FROM MORLEST WHERE ID = 1").toString()));
        }
        heldProduct.reset();
        heldUser.reset();

        // The next start finishes what was left, and has nothing to note.
        ASSERT_TRUE(LOGON->ConnectTo(name).connected);
        logged().clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        EXPECT_EQ(UpgradeSchema(), QStringList());
        qInstallMessageHandler(previous);
        EXPECT_EQ(logged(), QStringList());
        for (const SchemaIndex& ix : SuppliedIndexes())
            EXPECT_TRUE(ScalarSql("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?", {ix.name}).isValid())
                << ix.name.toStdString();
        EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM PRODUTOS WHERE TIPOPROD IS DISTINCT FROM 'Vendas'").toInt(), 0);
        EXPECT_EQ(ScalarSql("SELECT NOME FROM PRODUTOS WHERE ID = 1").toString(), "SHAMPOO");
        const QString password = ScalarSql("SELECT SENHA FROM MORLEST WHERE ID = 1").toString();
        EXPECT_TRUE(IsPasswordHash(password) && VerifyPassword(password, "5807"));
        ASSERT_TRUE(LOGON->ConnectTo(testdb::DatabasePath()).connected);
        QSqlDatabase::database(check).close();
        QSqlDatabase::removeDatabase(check);
    }
}
