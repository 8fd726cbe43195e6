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
#include <QAbstractItemView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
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

namespace {
// The texts the chart draws now (title and axis labels), as the scene holds them.
QStringList ChartTexts(TFormGraficos& f)
{
    QApplication::processEvents();
    QStringList texts;
    auto* view = child<QGraphicsView>(&f, "DBChart1");
    for (QGraphicsItem* item : view->scene()->items())
        if (item->isVisible()) {
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item))
                texts << t->toPlainText();
            else if (auto* s = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                texts << s->text();
        }
    texts.removeAll(QString());
    return texts;
}
} // namespace

TEST_F(GraficosWindowTest, FractionalTicksReadWithADecimalCommaAndAnEmptiedChartShowsNoNumbers)
{
    chartseed::exit(15, "P9", 1);
    chartseed::exit(20, "P9", 1.5);
    TFormGraficos f;
    showActive(&f);
    choose(f, "Gráfico por produto");
    child<QLineEdit>(&f, "Edit3")->setText("P9");
    QTest::mouseClick(child<QPushButton>(&f, "BitBtn4"), Qt::LeftButton);
    ASSERT_EQ(f.bars(), bars({{15, 1}, {20, 1.5}}));
    const QStringList drawn = ChartTexts(f);
    for (const char* tick : {"0,0", "0,4", "0,8", "1,2", "1,6"})
        EXPECT_TRUE(drawn.contains(tick)) << drawn.join(" | ").toStdString();
    EXPECT_TRUE(drawn.contains("15") && drawn.contains("20"));

    // Entering the list empties the chart: its title stays, no number of it does.
    child<QComboBox>(&f, "ComboBox1")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ChartTexts(f), QStringList{"Gráfico por Produtos *(Quantidade)"});

    EXPECT_EQ(TickDecimals(0, 40, 5), 0);
    EXPECT_EQ(TickDecimals(0, 2.5, 6), 1);
    EXPECT_EQ(TickDecimals(0, 0.2, 5), 2);
}

// The axis covers the bars, negative ones too, in round steps written out; the register
// numbers stay readable however many registers there are.
TEST_F(GraficosWindowTest, TheAxesCoverTheDataInRoundStepsAndTheRegistersStayReadable)
{
    struct Case {
        const char* name;
        std::function<void()> seed;
        QString first, last;
        QStringList ticks;        // every value label drawn, bottom to top
        int registersDrawn;       // register numbers written under the bars
        QStringList registersIn;  // some of them
    };
    const std::vector<Case> cases = {
        {"negative totals", [] { chartseed::sale(40, -350.5); chartseed::sale(41, -120); }, "40", "41",
         {"-400", "-350", "-300", "-250", "-200", "-150", "-100", "-50", "0"}, 2, {"40", "41"}},
        {"negative and positive", [] { chartseed::sale(40, -300); chartseed::sale(41, 200); }, "40", "41",
         {"-300", "-200", "-100", "0", "100", "200"}, 2, {"40", "41"}},
        {"top of 1.948", [] { chartseed::sale(40, 1948); chartseed::sale(41, 700); }, "40", "41",
         {"0", "250", "500", "750", "1.000", "1.250", "1.500", "1.750", "2.000"}, 2, {"40", "41"}},
        {"61 registers", [] { for (int c = 100; c <= 160; ++c) chartseed::sale(c, c * 1000); }, "100", "160",
         {"0", "20.000", "40.000", "60.000", "80.000", "100.000", "120.000", "140.000", "160.000"}, 13,
         {"100", "105", "160"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chartseed::clearAll();
        c.seed();
        TFormGraficos f;
        showActive(&f);
        child<QLineEdit>(&f, "Edit1")->setText(c.first);
        child<QLineEdit>(&f, "Edit2")->setText(c.last);
        QTest::mouseClick(child<QPushButton>(&f, "BitBtn4"), Qt::LeftButton);
        ASSERT_FALSE(f.bars().empty());
        const QStringList drawn = ChartTexts(f);
        QStringList ticks, registers;
        for (const QString& t : drawn) {
            EXPECT_FALSE(t.contains(QChar(0x2026)) || t.contains("...")) << t.toStdString();
            if (t == f.chart()->title())
                continue;
            (c.ticks.contains(t) ? ticks : registers) << t;
        }
        std::sort(ticks.begin(), ticks.end(), [](const QString& a, const QString& b) {
            return QString(a).remove('.').toDouble() < QString(b).remove('.').toDouble();
        });
        ticks.removeDuplicates();
        EXPECT_EQ(ticks, c.ticks) << drawn.join(" | ").toStdString();
        for (const QString& r : c.registersIn)
            EXPECT_TRUE(drawn.contains(r)) << r.toStdString() << ": " << drawn.join(" | ").toStdString();
        EXPECT_EQ(registers.size(), c.registersDrawn) << registers.join(" | ").toStdString();
    }
    EXPECT_EQ(CategoryLabelStep(11, 20), 1);
    EXPECT_EQ(CategoryLabelStep(61, 20), 5);
    EXPECT_EQ(CategoryLabelStep(300, 20), 20);
}

TEST_F(GraficosWindowTest, AChartChosenWithTheMouseAsksForItsCodeLikeTheKeyboard)
{
    TFormGraficos f;
    showActive(&f);
    auto* combo = child<QComboBox>(&f, "ComboBox1");
    auto pick = [&](const QString& choice) {
        combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
        // The list ignores a release that comes too soon after it opens.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QAbstractItemView* list = combo->view();
        const QModelIndex index = list->model()->index(combo->findText(choice), 0);
        ASSERT_TRUE(index.isValid());
        list->setCurrentIndex(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QApplication::processEvents();
    };
    pick("Gráfico por atendente");
    EXPECT_EQ(child<QLabel>(&f, "Label1")->text(), "Cod Garcom");
    EXPECT_TRUE(child<QLineEdit>(&f, "Edit3")->isVisible());
    pick("Gráfico por produto");
    EXPECT_EQ(combo->currentText(), "Gráfico por produto");
    EXPECT_EQ(child<QLabel>(&f, "Label1")->text(), "Cod Produto");
    EXPECT_EQ(child<QLabel>(&f, "Label4")->text(), "");
    pick("Grafico Vendas");
    EXPECT_FALSE(child<QLineEdit>(&f, "Edit3")->isVisible());

    // The longest product name fits its label whole.
    auto* name = child<QLabel>(&f, "Label4");
    EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(QString(40, 'W')), name->width());
    EXPECT_LT(name->geometry().right(), child<QPushButton>(&f, "BitBtn4")->geometry().left());
}
