#include "core/data/ProductGroups.h"
#include "core/data/Sql.h"
#include "core/ui/ProductGroupBox.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

void addGroup(int code, const QString& name)
{
    ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (?, ?, ?)",
            {NextGeneratorId("TIPOS"), code, name});
}

}

TEST(ProductGroupText, CodeInFourDigitsAtLeastThenTheName)
{
    const struct { int code; const char* name; const char* text; } cases[] = {
        {0, "X", "0000 - X"},
        {7, "CABELO", "0007 - CABELO"},
        {1234, "UNHAS", "1234 - UNHAS"},
        {12345, "ESTETICA", "12345 - ESTETICA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProductGroupText(c.code, c.name), c.text) << c.code;
}

TEST(ProductGroupBox, AllGroupsFirstThenEachGroupInTableOrderWithItsCode)
{
    testdb::ClearTables({"TIPOS"});
    addGroup(7, "CABELO");
    addGroup(12345, "ESTETICA");
    addGroup(1, "UNHAS");

    ProductGroupBox box;
    box.reload();
    ASSERT_EQ(box.count(), 4);
    EXPECT_EQ(box.itemText(0), "0000 - Todos");
    EXPECT_EQ(box.itemText(1), "0007 - CABELO");
    EXPECT_EQ(box.itemText(2), "12345 - ESTETICA");
    EXPECT_EQ(box.itemText(3), "0001 - UNHAS");
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_FALSE(box.selectedGroup().has_value());

    // A five-digit code selects its own group, not the one its first four digits name.
    box.setCurrentIndex(2);
    EXPECT_EQ(box.selectedGroup(), 12345);
    box.setCurrentIndex(3);
    EXPECT_EQ(box.selectedGroup(), 1);

    EXPECT_TRUE(box.selectGroup(7));
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_FALSE(box.selectGroup(99));
    EXPECT_TRUE(box.selectGroup(std::nullopt));
    EXPECT_EQ(box.currentIndex(), 0);

    // Reading again shows a group added meanwhile and goes back to every group.
    box.setCurrentIndex(2);
    addGroup(2, "MAQUIAGEM");
    box.reload();
    EXPECT_EQ(box.count(), 5);
    EXPECT_EQ(box.itemText(4), "0002 - MAQUIAGEM");
    EXPECT_EQ(box.currentIndex(), 0);
}
