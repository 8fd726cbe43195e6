// The index the agenda reads a day through: in the supplied database, and added by the
// schema upgrade to a database made before it.
#include "core/data/SchemaUpgrade.h"
#include "core/data/Sql.h"
#include "core/data/UnitLogon.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

bool hasDayIndex()
{
    return ScalarSql("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_AGENDAMENTO_DIA' "
                     "AND RDB$RELATION_NAME = 'AGENDAMENTO'")
        .isValid();
}

TEST(AgendaSchema, TheSuppliedDatabaseAndTheUpgradeAgreeOnTheDayIndex)
{
    EXPECT_TRUE(hasDayIndex());
    EXPECT_EQ(UpgradeSchemaIndexes(), QStringList());

    const QString older = testdb::CreateExtraDatabase("agenda-older.fdb");
    ASSERT_TRUE(LOGON->ConnectTo(older).connected);
    ExecSql("DROP INDEX IX_AGENDAMENTO_DIA");
    EXPECT_FALSE(hasDayIndex());
    UpgradeSchema();
    EXPECT_TRUE(hasDayIndex());
    EXPECT_EQ(UpgradeSchemaIndexes(), QStringList());
    EXPECT_TRUE(LOGON->ConnectTo(testdb::DatabasePath()).connected);
}

}  // namespace
