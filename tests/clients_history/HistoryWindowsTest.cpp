// The client statement, returns, stopped-coming and movement windows, offscreen, and the
// counter sale's return scheduling.
#include "app/WindowRegistry.h"
#include "clients/ClientMovement.h"
#include "clients/ClientReturns.h"
#include "clients/ClientStatement.h"
#include "clients/UnitFicCli.h"
#include "clients/UnitInsHisto.h"
#include "clients/UnitRelEmi.h"
#include "clients/UnitRetornam.h"
#include "clients/UnitVisHisto.h"
#include "core/data/Session.h"
#include "core/data/UnitTabela.h"
#include "core/report/ReportOutput.h"
#include "core/ui/uMensagem.h"
#include "sales/UnitBalcao.h"
#include "support/ModalDriver.h"
#include "support/RowStrings.h"
#include "support/WindowTestSupport.h"
#include "tests/clients_history/HistorySeed.h"
#include "tests/sales_counter/CounterFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

using namespace histtest;
using wintest::child;

namespace {

class HistoryWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tabela->closeAll();
        clearAll();
        Session().CompanyName = "SALAO BELA";
        addClient(7, "MARIA SOUZA", "3333-4444", "maria@x.com");
    }
    void TearDown() override { Tabela->closeAll(); }

    static void typeInto(QWidget* w, const char* field, const QString& text)
    {
        auto* e = child<QLineEdit>(w, field);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
};

}  // namespace

TEST_F(HistoryWindows, StatementFindsTheClientAndPrintsEitherPage)
{
    ExecSql("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR) "
            "VALUES (NEXT VALUE FOR RECARQ, '01-000123', 7, 'MARIA SOUZA', ?, ?, ?, 80)",
            {d(2, 3), d(2, 3), d(2, 3)});
    ScopedMessageAnswerer answers;
    report::ShowCapture cap;
    {
        TFormRelEmi w(nullptr, [](QWidget*) { return QString("7"); });
        wintest::showActive(&w);
        wintest::click(&w, "SpeedButton2");
        EXPECT_EQ(child<QLineEdit>(&w, "Edit1")->text(), "7");
        EXPECT_EQ(child<QLabel>(&w, "Label3")->text(), "MARIA SOUZA");
        QTest::keyClick(child<QLineEdit>(&w, "Edit1"), Qt::Key_Return);  // Enter prints
        ASSERT_EQ(cap.shown.size(), 1u);
        EXPECT_EQ(cap.shown[0].choice, report::OutputChoice::Preview);
        for (const char* text : {"Contas a Receber - Relatório de Conta Corrente - Cliente", "7 - MARIA SOUZA",
                                 "SALAO BELA", "Fatura do Titulo 01-000123", "Pag do Titulo 01-000123", "Saldo Devedor"})
            EXPECT_TRUE(cap.shown[0].text.contains(text)) << text;
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    {
        TFormRelEmi w(nullptr, [](QWidget*) { return QString(); });
        wintest::showActive(&w);
        typeInto(&w, "Edit1", "99");
        w.Edit1Exit();
        wintest::click(&w, "SpeedButtonColor14");
        EXPECT_EQ(answers.texts(), (QStringList{statement::kMsgNotFound, statement::kMsgNoClient}));
        EXPECT_EQ(cap.shown.size(), 1u);
        EXPECT_TRUE(w.isVisible());

        typeInto(&w, "Edit1", "7");
        child<QRadioButton>(&w, "RadioGroup2Item0")->setChecked(true);  // "40 colunas"
        for (QRadioButton* b : w.findChildren<QRadioButton*>())
            if (b->text() == "Impressora")
                b->setChecked(true);
        wintest::click(&w, "SpeedButtonColor14");
        ASSERT_EQ(cap.shown.size(), 2u);
        EXPECT_EQ(cap.shown[1].choice, report::OutputChoice::Printer);
        EXPECT_TRUE(cap.shown[1].text.contains("Relatório de C/C - Cliente"));
        EXPECT_TRUE(cap.shown[1].text.contains("S Devedor"));
    }
    {
        // A client without titles: the headings only.
        addClient(8, "JOANA");
        TFormRelEmi w(nullptr, [](QWidget*) { return QString(); });
        wintest::showActive(&w);
        typeInto(&w, "Edit1", "8");
        wintest::click(&w, "SpeedButtonColor14");
        ASSERT_EQ(cap.shown.size(), 3u);
        EXPECT_TRUE(cap.shown[2].text.contains("8 - JOANA"));
        EXPECT_FALSE(cap.shown[2].text.contains("Titulo"));
    }
}

TEST_F(HistoryWindows, ReturnListRefusesBadDatesAndPrintsEachReturnWithTheClient)
{
    ASSERT_TRUE(returns::Schedule({"01/03/26", "CORTE", "BIA", "7", "10/04/26", "LEMBRAR"}));
    ASSERT_TRUE(returns::Schedule({"01/03/26", "HIDRATACAO", "BIA", "7", "12/04/26", ""}));
    ScopedMessageAnswerer answers;
    report::ShowCapture cap;
    TFormVisHisto w;
    wintest::showActive(&w);
    typeInto(&w, "MaskEdit1", "010426");
    wintest::click(&w, "SpeedButtonColor14");
    ASSERT_EQ(answers.calls().size(), 1);
    EXPECT_EQ(answers.calls()[0].kind, MessageCall::Kind::PlatformInfo);
    EXPECT_EQ(answers.calls()[0].text, returns::kMsgBadDate);
    EXPECT_TRUE(cap.shown.empty());

    typeInto(&w, "MaskEdit2", "300426");
    QTest::keyClick(child<QLineEdit>(&w, "MaskEdit2"), Qt::Key_Return);
    ASSERT_EQ(cap.shown.size(), 1u);
    const QString text = cap.shown[0].text;
    EXPECT_EQ(text.count("MARIA SOUZA"), 2);
    EXPECT_EQ(text.count("e-mail : maria@x.com"), 2);
    EXPECT_TRUE(text.contains("LEMBRAR"));
    EXPECT_TRUE(text.contains("Listegem Retorno de Clientes"));
}

TEST_F(HistoryWindows, StoppedClientsFillTheProgressBarAndPrint)
{
    addExit(7, "", QDate::currentDate().addDays(-40), 1, 50, 1, 100, "CORTE");
    report::ShowCapture cap;
    TFormRetornam w;
    wintest::showActive(&w);
    typeInto(&w, "MaskEdit1", QDate::currentDate().addDays(-60).toString("ddMMyy"));
    typeInto(&w, "MaskEdit2", QDate::currentDate().addDays(-30).toString("ddMMyy"));
    wintest::click(&w, "SpeedButtonColor14");
    ASSERT_EQ(cap.shown.size(), 1u);
    EXPECT_TRUE(cap.shown[0].text.contains("MARIA SOUZA"));
    EXPECT_TRUE(cap.shown[0].text.contains("CORTE"));
    EXPECT_EQ(child<QProgressBar>(&w, "ProgressBar1")->value(), 100);
}

TEST_F(HistoryWindows, MovementNeedsAClientAndPrintsTheTotal)
{
    addProduct("12", "SHAMPOO");
    addExit(7, "12", d(1, 3), 1, 20, 4);
    addExit(7, "12", d(2, 3), 2, 25, 4);
    ScopedMessageAnswerer answers;
    report::ShowCapture cap;
    TFormFicCli::Lookups fakes;
    fakes.client = [](QWidget*) { return QString("7"); };
    fakes.cash = [](QWidget*) {
        Session().SelectedCode = "4";
        return QString("4");
    };
    fakes.product = [](QWidget*) { return QString("12"); };
    TFormFicCli w(nullptr, fakes);
    wintest::showActive(&w);
    typeInto(&w, "Edit1", "99");
    EXPECT_FALSE(w.Edit1Exit());
    EXPECT_EQ(answers.texts(), QStringList{movement::kMsgNoClient});
    wintest::click(&w, "SpeedButton1");
    EXPECT_TRUE(w.Edit1Exit());
    EXPECT_EQ(child<QLabel>(&w, "Label3")->text(), "MARIA SOUZA");
    wintest::click(&w, "SpeedButton3");
    wintest::click(&w, "SpeedButton4");
    wintest::click(&w, "SpeedButton5");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit2")->text(), "4");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit4")->text(), "12");
    QTest::keyClick(child<QLineEdit>(&w, "Edit4"), Qt::Key_Return);  // Enter in the last field prints
    ASSERT_EQ(cap.shown.size(), 1u);
    const QString text = cap.shown[0].text;
    EXPECT_TRUE(text.contains("7 - MARIA SOUZA"));
    EXPECT_EQ(text.count("SHAMPOO"), 1);          // synthetic: one line
    EXPECT_TRUE(text.contains("75,00")) << text.toStdString();  // 3 x 25,00
}

TEST_F(HistoryWindows, CounterLineWithReturnOpensTheReturnWindow)
{
    using namespace counter_test;
    ResetCounterTables();
    SetCash(12, QDate(2026, 3, 5));
    AddProduct("10", "CORTE FEMININO", 45.5);
    AddProfessional(2, "BIA");
    AddClient(5, "MARIA");
    AddComanda(3, 5, 2);
    RegisterAllWindows();
    ASSERT_TRUE(CounterWindowLinks().scheduleReturn && CounterWindowLinks().clientPeriod);

    ScopedMessageAnswerer answers;
    TFormBalcao w(nullptr, CounterWindowLinks());
    wintest::showActive(&w);
    w.Edit1->setText("3");
    w.Edit2->setText("2");
    w.Edit3->setText("10");
    w.Edit4->setText("1");
    w.Edit5->setText("45,50");
    w.Edit8->setText("S");
    bool opened = false;
    testmodal::WhenModal<TFormInsHisto>([&](TFormInsHisto* f) {
        opened = true;
        EXPECT_EQ(child<QLabel>(f, "Label6")->text(), "CORTE FEMININO");
        EXPECT_EQ(child<QLabel>(f, "Label7")->text(), "BIA");
        EXPECT_EQ(child<QLabel>(f, "Label8")->text(), "5");
        EXPECT_EQ(child<QLabel>(f, "Label9")->text(), "MARIA");
        typeInto(f, "MaskEdit1", "150426");
        QTest::keyClick(child<QLineEdit>(f, "MaskEdit1"), Qt::Key_Return);
        QTest::keyClicks(child<QLineEdit>(f, "Edit1"), "RETOQUE");
        wintest::click(f, "BitBtn1");
    });
    w.BitBtn2Click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(answers.calls().isEmpty()) << answers.texts().join("|").toStdString();
    EXPECT_EQ(testdb::RowStrings("SELECT VALIDADE, SERVICO, FUNCIONARIO, OBS1, CLIENTE FROM HISTORICO"),
              (testdb::RowList{"2026-04-15|CORTE FEMININO|BIA|RETOQUE|5"}));
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM MESA WHERE RETORNO = 'S'"), 1);
}

TEST_F(HistoryWindows, ReturnWindowKeepsItsFieldsWhenTheSaveFails)
{
    ScopedMessageAnswerer answers;
    TFormInsHisto w({"xx/xx/xx", "CORTE", "BIA", "7", {}, {}}, "MARIA SOUZA");
    wintest::showActive(&w);
    typeInto(&w, "Edit1", "LIGAR ANTES");
    wintest::click(&w, "BitBtn1");
    EXPECT_EQ(answers.texts(), QStringList{returns::kMsgFill});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(child<QLineEdit>(&w, "Edit1")->text(), "LIGAR ANTES");
    EXPECT_EQ(testdb::RowStrings("SELECT COUNT(*) FROM HISTORICO"), (testdb::RowList{"0"}));
}

TEST_F(HistoryWindows, ReturnWindowRefusesAReturnDateThatDoesNotReadButSavesABlankOne)
{
    ScopedMessageAnswerer answers;
    TFormInsHisto w({"01/03/26", "CORTE", "BIA", "7", {}, {}}, "MARIA SOUZA");
    wintest::showActive(&w);
    typeInto(&w, "MaskEdit1", "310225");
    typeInto(&w, "Edit1", "LIGAR ANTES");
    wintest::click(&w, "BitBtn1");
    EXPECT_EQ(answers.texts(), QStringList{returns::BadReturnDateMessage("31/02/25")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(child<QLineEdit>(&w, "MaskEdit1")->text(), "31/02/25");
    EXPECT_EQ(child<QLineEdit>(&w, "Edit1")->text(), "LIGAR ANTES");
    EXPECT_EQ(testdb::RowStrings("SELECT COUNT(*) FROM HISTORICO"), (testdb::RowList{"0"}));

    // Left blank, the return is kept without a date.
    child<QLineEdit>(&w, "MaskEdit1")->clear();
    wintest::click(&w, "BitBtn1");
    EXPECT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(testdb::RowStrings("SELECT VALIDADE, OBS1 FROM HISTORICO"), (testdb::RowList{"null|LIGAR ANTES"}));
}
