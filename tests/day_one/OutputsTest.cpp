// What a salon owner meets on a fresh workstation: the calculator of F2 is there, the text
// viewer shows reports without the printer's codes, and the reprint says why it prints nothing.
#include "app/MainStartup.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/UnitVisao.h"
#include "core/ui/uMensagem.h"
#include "sales/UnitRECUPOM.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(FreshWorkstation, F2FindsTheInstalledCalculatorFirst)
{
    QFile::remove(CalculatorSettingsPath());
    const QString speedcrunch = QStandardPaths::findExecutable("speedcrunch");
    ASSERT_FALSE(speedcrunch.isEmpty()) << "scripts/install installs speedcrunch";
    EXPECT_EQ(CalculatorCommand(), speedcrunch);
}

TEST(FreshWorkstation, TheViewerShowsReportsWithoutPrinterCodes)
{
    struct Case {
        QString given, shown;
    };
    const QString esc(QChar(27));
    const std::vector<Case> cases = {
        {esc + "(s10hMOVIMENTO DO CAIXA", "MOVIMENTO DO CAIXA"},
        {QString(QChar(18)) + "MOVIMENTO DO CAIXA", "MOVIMENTO DO CAIXA"},
        {QString(QChar(15)) + "Cx.:0000012" + esc + "(s20h", "Cx.:0000012"},
        {"DINHEIRO                52,00", "DINHEIRO                52,00"},
    };
    for (const Case& c : cases) {
        TFormVisao viewer;
        viewer.setText(c.given + "\nsegunda linha");
        EXPECT_EQ(viewer.text(), c.shown + "\nsegunda linha");
    }
}

TEST(FreshWorkstation, TheViewerOpensWholeOnTheScreen)
{
    QWidget owner;
    owner.setGeometry(0, 0, 1366, 740);
    owner.show();
    for (QWidget* parent : {static_cast<QWidget*>(nullptr), &owner}) {
        TFormVisao viewer(parent);
        viewer.show();
        const QRect area = viewer.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(viewer.geometry())) << viewer.geometry().y();
        EXPECT_LE(std::abs(viewer.geometry().center().x() - area.center().x()), 4); // the frame
    }
}

TEST(FreshWorkstation, TheReprintSaysWhyItPrintsNothing)
{
    Tabela->closeAll();
    testdb::ClearTables({"FATURA"});
    ScopedMessageAnswerer answers;
    TFormReCupom w;
    w.show();
    auto* print = w.findChild<QAbstractButton*>("SpeedButtonColor14");
    ASSERT_TRUE(print);
    print->click();
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts()[0].startsWith("Nenhuma venda selecionada")) << answers.texts()[0].toStdString();
    w.close();
    Tabela->closeAll();
}
