#include "core/data/Sql.h"
#include "core/report/ReportOutput.h"
#include "core/text/Money.h"
#include "core/ui/ProductGroupBox.h"
#include "stock/UnitVenda.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

void addProduct(const QString& code, const QString& name, int group, double price)
{
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, UNIDADE, VALOR) VALUES (?, ?, ?, ?, 'UN', ?)",
            {NextGeneratorId("PRODUTOS"), code, name, group, price});
}

class PriceListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testdb::ClearTables({"PRODUTOS", "TIPOS"});
        ExecSql("UPDATE EMPRESA SET EMPRESA = 'SALAO FLOR DE LIS', CIDADE = 'CAMPINAS'");
        ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 12, 'CABELO')");
        ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 10012, 'UNHAS')");
        addProduct("31", "TINTURA", 12, 80);
        addProduct("30", "ESCOVA", 12, 45.5);
        addProduct("40", "ESMALTE", 10012, 7.128);
    }

    // The printed list as text lines, blanks squeezed.
    static QStringList printList(int groupIndex)
    {
        report::ShowCapture cap;
        TFormVenda w;
        auto* groups = wintest::child<ProductGroupBox>(&w, "ComboBox1");
        groups->setCurrentIndex(groupIndex);
        wintest::click(&w, "SpeedButtonColor1");
        EXPECT_EQ(w.result(), QDialog::Accepted); // closes after the preview
        EXPECT_EQ(cap.shown.size(), 1u);
        QStringList lines;
        for (const QString& l : cap.shown.empty() ? QStringList() : cap.shown[0].text.split('\n'))
            if (!l.trimmed().isEmpty())
                lines << l.simplified();
        return lines;
    }
};

int lineOf(const QStringList& lines, const QString& start)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(start))
            return i;
    return -1;
}

}

TEST_F(PriceListTest, EveryGroupInCodeOrderWithItsProductsByName)
{
    const QStringList lines = printList(0);
    const QString all = lines.join("\n");
    EXPECT_TRUE(all.contains("SALAO FLOR DE LIS")) << all.toStdString();
    const int g12 = lineOf(lines, "CENTRO DE CUSTO : 12");
    const int g10012 = lineOf(lines, "CENTRO DE CUSTO : 10012");
    const int escova = lineOf(lines, "30 ESCOVA UN 45,5");
    const int tintura = lineOf(lines, "31 TINTURA UN 80");
    const int esmalte = lineOf(lines, "40 ESMALTE UN 7,128");
    ASSERT_GE(g12, 0) << all.toStdString();
    EXPECT_LT(g12, escova);
    EXPECT_LT(escova, tintura);
    EXPECT_LT(tintura, g10012);
    EXPECT_LT(g10012, esmalte);
}

TEST_F(PriceListTest, OneGroupEvenWithAFiveDigitCode)
{
    const QStringList lines = printList(2); // 10012 - UNHAS
    const QString all = lines.join("\n");
    EXPECT_EQ(all.count("CENTRO DE CUSTO"), 1) << all.toStdString();
    EXPECT_GE(lineOf(lines, "CENTRO DE CUSTO : 10012"), 0);
    EXPECT_FALSE(all.contains("ESCOVA"));
    EXPECT_GE(lineOf(lines, "40 ESMALTE UN 7,128"), 0) << all.toStdString();
}

// A price an older installation stored beyond the range is marked; the other lines print as
// they are.
TEST_F(PriceListTest, APriceStoredBeyondTheRangeIsMarked)
{
    addProduct("32", "ESTRAGADO", 12, 1e12);
    const QString all = printList(0).join("\n");
    EXPECT_GE(lineOf(printList(0), "32 ESTRAGADO UN " + OutOfRangeMark()), 0) << all.toStdString();
    EXPECT_FALSE(all.contains("1000000000000")) << all.toStdString();
    EXPECT_GE(lineOf(printList(0), "31 TINTURA UN 80"), 0) << all.toStdString();
}
