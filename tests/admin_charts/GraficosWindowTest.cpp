// The sales charts window, driven offscreen on seeded rows.
#include "admin/UnitGraficos.h"
#include "core/ui/UnitVerCaixa.h"
#include "core/ui/uMensagem.h"
#include "ChartsSeed.h"
#include "support/WindowTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace saleschart;

using namespace wintest;

namespace {

std::vector<CashTotal> bars(std::initializer_list<CashTotal> list)
{
    return list;
}

// Leaves the choice list for the range field with the mouse, as a user does.
void choose(TFormGraficos& f, const QString& choice)
{
    auto* combo = child<QComboBox>(&f, "ComboBox1");
    combo->setFocus(Qt::MouseFocusReason);
    combo->setCurrentText(choice);
    child<QLineEdit>(&f, "Edit1")->setFocus(Qt::MouseFocusReason);
}

class GraficosWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chartseed::clearAll();
        chartseed::standardRows();
    }
    void TearDown() override { chartseed::clearAll(); }
};

} // namespace

TEST_F(GraficosWindowTest, OpensOnTheSalesOfTheLastElevenCashRegisters)
{
    TFormGraficos f;
    showActive(&f);
    EXPECT_EQ(f.size(), QSize(1088, 629));
    EXPECT_EQ(child<QComboBox>(&f, "ComboBox1")->currentText(), "Grafico Vendas");
    EXPECT_EQ(child<QLineEdit>(&f, "Edit1")->text(), "15");
    EXPECT_EQ(child<QLineEdit>(&f, "Edit2")->text(), "25");
    EXPECT_EQ(f.bars(), bars({{15, 15.5}, {20, 30}, {25, 7}}));
    EXPECT_EQ(f.chart()->title(), "Gráfico por caixas (Valores)");
    ASSERT_EQ(f.series()->count(), 1);
    EXPECT_EQ(f.series()->barSets().at(0)->at(1), 30);
    EXPECT_FALSE(child<QLineEdit>(&f, "Edit3")->isVisible());
}

TEST_F(GraficosWindowTest, ARangeThatIsNotANumberIsRefusedWithAMessage)
{
    TFormGraficos f;
    showActive(&f);
    ScopedMessageAnswerer answers;
    child<QLineEdit>(&f, "Edit2")->setText("2O");
    QTest::mouseClick(child<QPushButton>(&f, "BitBtn4"), Qt::LeftButton);
    ASSERT_EQ(answers.calls().size(), 1);
    EXPECT_EQ(answers.calls()[0].text, "O caixa final \"2O\" não é um número válido.");
    EXPECT_TRUE(f.bars().empty());
    EXPECT_EQ(f.series()->count(), 0);

    child<QLineEdit>(&f, "Edit2")->setText("20");
    QTest::mouseClick(child<QPushButton>(&f, "BitBtn4"), Qt::LeftButton);
    EXPECT_EQ(answers.calls().size(), 1);
    EXPECT_EQ(f.bars(), bars({{15, 15.5}, {20, 30}}));
}

TEST_F(GraficosWindowTest, ChoosingAChartAsksForItsCodeAndEmptiesTheChart)
{
    TFormGraficos f;
    showActive(&f);
    // The window opens in the choice list; leaving it empties the chart until "&Confirme".
    auto* combo = child<QComboBox>(&f, "ComboBox1");
    ASSERT_TRUE(combo->hasFocus());
    ASSERT_FALSE(f.bars().empty());
    child<QLineEdit>(&f, "Edit2")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(f.bars().empty());
    QTest::mouseClick(child<QPushButton>(&f, "BitBtn4"), Qt::LeftButton);
    ASSERT_FALSE(f.bars().empty());
    combo->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(f.bars().empty()); // entering the list empties it too

    choose(f, "Gráfico por produto");
    auto* code = child<QLineEdit>(&f, "Edit3");
    EXPECT_TRUE(code->isVisible());
    EXPECT_EQ(child<QLabel>(&f, "Label1")->text(), "Cod Produto");
    EXPECT_TRUE(child<QWidget>(&f, "SpeedButton3")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(code->text(), "0");
    QTest::mouseClick(child<QPushButton>(&f, "BitBtn4"), Qt::LeftButton);
    EXPECT_TRUE(f.bars().empty()); // no product coded 0
    code->setText("P1");
    QTest::mouseClick(child<QPushButton>(&f, "BitBtn4"), Qt::LeftButton);
    EXPECT_EQ(f.bars(), bars({{15, 3}, {20, 3.5}}));
    EXPECT_EQ(f.chart()->title(), "Gráfico por Produtos *(Quantidade)");

    choose(f, "Gráfico por atendente");
    EXPECT_TRUE(f.bars().empty());
    EXPECT_EQ(child<QLabel>(&f, "Label1")->text(), "Cod Garcom");
    code->setText("3");
    QTest::mouseClick(child<QPushButton>(&f, "BitBtn4"), Qt::LeftButton);
    EXPECT_EQ(f.bars(), bars({{15, 70}, {20, 10}}));
    EXPECT_EQ(f.chart()->title(), "Gráfico por Atendente (Valores)");

    // A text typed into the list draws nothing; the code field goes away.
    choose(f, "Outro");
    EXPECT_FALSE(code->isVisible());
    QTest::mouseClick(child<QPushButton>(&f, "BitBtn4"), Qt::LeftButton);
    EXPECT_TRUE(f.bars().empty());
}

TEST_F(GraficosWindowTest, PickerFillsTheRangeFieldEvenWhenClosedWithoutPicking)
{
    TFormGraficos f;
    showActive(&f);
    QString underCursor;
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<TFormVerCaixa*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        underCursor = picker->lookup().currentCash();
        picker->closeButton()->click();
    });
    QTest::mouseClick(child<QAbstractButton>(&f, "SpeedButton1"), Qt::LeftButton);
    EXPECT_FALSE(underCursor.isEmpty());
    EXPECT_EQ(child<QLineEdit>(&f, "Edit1")->text(), underCursor.left(5));
}
