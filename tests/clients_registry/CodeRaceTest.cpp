// Two workstations creating a code at the same moment, through the server on the loopback
// address.
#include "core/data/CodeRegistry.h"
#include "core/data/Dataset.h"
#include "core/data/Sql.h"
#include "support/TestDatabase.h"
#include "support/WorkstationRace.h"

#include <gtest/gtest.h>

namespace {

// Both workstations typed the same free code (the one "Novo" proposed to both) and answer
// "S" at the same moment.
void createAtOnce(const QString& table)
{
    QSqlDatabase db = race::WorkstationConnection();
    Dataset ds(table, table);
    ds.setDatabase(db);
    registry::CodeRegistry reg(ds);
    reg.open();
    const int proposed = reg.proposeNew();
    const registry::LookupResult r = reg.leaveCode(proposed, [] {
        race::WaitForTheMoment();
        return true;
    });
    race::WriteOut(QString("%1 -> %2 %3").arg(proposed).arg(int(r.outcome)).arg(r.code));
}

}

TEST(CodeWorkstation, DISABLED_CreateClient) { createAtOnce("CLIENTES"); }
TEST(CodeWorkstation, DISABLED_CreateSupplier) { createAtOnce("FORNECEDOR"); }

TEST(CodeRace, TwoWorkstationsCreatingTheSameCodeGetTwoCodes)
{
    const QString dbName = "127.0.0.1:" + testdb::CreateExtraDatabase("code-race.fdb");
    testdb::OpenNamedConnection("code-race", dbName);
    {
        QSqlDatabase db = QSqlDatabase::database("code-race");
        const int created = int(registry::Lookup::Created);
        struct Case {
            QString child, table;
        };
        for (const Case& c : {Case{"CreateClient", "CLIENTES"}, Case{"CreateSupplier", "FORNECEDOR"}}) {
            QStringList out = race::RunWorkstations("CodeWorkstation.DISABLED_" + c.child, dbName, "1");
            out.sort();
            EXPECT_EQ(out.join(" / "), QString("1 -> %1 1 / 1 -> %1 2").arg(created)) << c.table.toStdString();
            EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM " + c.table, {}, db).toInt(), 2);
            EXPECT_EQ(ScalarSql("SELECT COUNT(DISTINCT CODIGO) FROM " + c.table, {}, db).toInt(), 2);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("code-race");
}
