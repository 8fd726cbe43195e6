// The employee account and commission windows, offscreen, against the real database.
#include "CommissionsSeed.h"
#include "clients/Commissions.h"
#include "clients/EmployeeAccount.h"
#include "clients/UnitAltCom.h"
#include "clients/UnitComissao.h"
#include "clients/UnitCouver.h"
#include "clients/UnitDebCreFunc.h"
#include "clients/UnitValeFic.h"
#include "core/report/ReportOutput.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace commissions;

class CommissionWindows : public ::testing::Test {
protected:
    void SetUp() override { comfx::ResetSalon(); }
    void TearDown() override { Tabela->closeAll(); }

    static void type(QWidget* w, const QString& text)
    {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
};

TEST_F(CommissionWindows, DebitCreditWindowShowsTheBalanceAndEnterInTheMovementRecords)
{
    comfx::Vale(7, QDate(2026, 3, 1), "VALE", 100, 0);
    comfx::Vale(7, QDate(2026, 3, 2), "DEVOLVEU", 0, 30);
    ScopedMessageAnswerer answers({"N"});
    TFormDebCreFunc w;
    wintest::showActive(&w);
    type(w.Edit1, "7");
    enter(w.Edit1);
    EXPECT_EQ(w.EditNome->text(), "BIA");
    EXPECT_EQ(w.EditSaldo->text(), "       70,00");
    EXPECT_TRUE(w.MaskEdit1->hasFocus());

    QTest::keyClicks(w.MaskEdit1, "150326");
    enter(w.MaskEdit1);
    QTest::keyClicks(w.Edit2, "desconto");
    enter(w.Edit2);
    QTest::keyClicks(w.Edit3, "10.55");
    enter(w.Edit3);
    EXPECT_EQ(w.Edit3->text(), "10,55");
    w.Edit4->selectAll();
    QTest::keyClicks(w.Edit4, "xc");
    EXPECT_EQ(w.Edit4->text(), "C"); // letters but C and D are ignored, lower case is raised
    enter(w.Edit4);

    ASSERT_EQ(answers.texts(), QStringList{vales::kAskReceipt});
    EXPECT_DOUBLE_EQ(ScalarSql("SELECT CREDITO FROM VALES WHERE HISTORICO = 'DESCONTO'").toDouble(), 10.55);
    EXPECT_EQ(ScalarSql("SELECT DATA FROM VALES WHERE HISTORICO = 'DESCONTO'").toDate(), QDate(2026, 3, 15));
    EXPECT_EQ(w.LabelMov->text(), "Credito");
    // Fields cleared, the movement keeps its letter, the window stays.
    EXPECT_TRUE(w.Edit1->text().isEmpty());
    EXPECT_TRUE(w.EditSaldo->text().isEmpty());
    EXPECT_TRUE(w.Edit3->text().isEmpty());
    EXPECT_EQ(w.Edit4->text(), "C");
    EXPECT_TRUE(w.isVisible());
}

TEST_F(CommissionWindows, DebitCreditWindowRefusesAnUnknownProfessionalAndABadDate)
{
    ScopedMessageAnswerer answers;
    TFormDebCreFunc w;
    wintest::showActive(&w);
    type(w.Edit1, "99");
    enter(w.Edit1);
    ASSERT_EQ(answers.texts(), QStringList{vales::kMsgNotFound});
    EXPECT_TRUE(w.Edit1->hasFocus());

    answers.clear();
    w.Edit1->setText("7");
    w.Edit3->setText("10");
    w.SpeedButtonColor14Click(); // no date
    EXPECT_EQ(answers.texts(), QStringList{vales::kMsgBadEntry});
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM VALES").toInt(), 0);
}

TEST_F(CommissionWindows, AnEntryWhoseReceiptFailsIsReportedAsSaved)
{
    ScopedMessageAnswerer answers({"S"});
    report::ShowCapture capture;
    capture.onShow = [](report::Layout&, report::OutputChoice) {
        throw report::ReportError("Impressora indisponível.");
    };
    TFormDebCreFunc w;
    wintest::showActive(&w);
    type(w.Edit1, "7");
    enter(w.Edit1);
    QTest::keyClicks(w.MaskEdit1, "150326");
    w.Edit2->setText("VALE");
    w.Edit3->setText("50");
    w.SpeedButtonColor14Click();
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_TRUE(answers.texts()[1].startsWith("Lançamento gravado")) << answers.texts()[1].toStdString();
    EXPECT_TRUE(answers.texts()[1].contains("Impressora indisponível."));
    EXPECT_DOUBLE_EQ(vales::Balance(7), 50.0);
}

TEST_F(CommissionWindows, ReceiptNamesCompanyValueAndProfessional)
{
    ExecSql("UPDATE EMPRESA SET EMPRESA = 'SALAO BELA'");
    ScopedMessageAnswerer answers({"S"});
    report::ShowCapture capture;
    TFormDebCreFunc w;
    wintest::showActive(&w);
    type(w.Edit1, "7");
    enter(w.Edit1);
    QTest::keyClicks(w.MaskEdit1, "150326");
    w.Edit2->setText("ADIANTAMENTO");
    w.Edit3->setText("120,5");
    w.SpeedButtonColor14Click();
    ASSERT_EQ(capture.shown.size(), 1u);
    const QString& text = capture.shown[0].text;
    for (const char* s : {"R E C I B O", "R$ 120,50", "Recebemos da", "SALAO BELA", "ADIANTAMENTO", "15/03/26", "BIA"})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
}

TEST_F(CommissionWindows, AccountCardPrintsRunningBalanceAndTheSameFiguresTwice)
{
    comfx::Vale(7, QDate(2026, 2, 1), "ANTIGO", 80, 0);
    comfx::Vale(7, QDate(2026, 3, 10), "SEGUNDO", 25, 0);
    comfx::Vale(7, QDate(2026, 3, 5), "PRIMEIRO", 0, 10.55);
    ScopedMessageAnswerer answers;
    report::ShowCapture capture;
    QString second;
    capture.onShow = [&second](report::Layout& l, report::OutputChoice) {
        second = report::RenderText(l);
        if (qEnvironmentVariableIsSet("SALON_SHOTS"))
            report::ExportPdf(l, qEnvironmentVariable("SALON_SHOTS") + "/ficha.pdf");
    };
    TFormValeFic w;
    wintest::showActive(&w);
    type(w.Edit1, "7");
    enter(w.Edit1);
    EXPECT_EQ(w.EditSaldo->text(), "       94,45");
    QTest::keyClicks(w.MaskEdit1, "010326");
    enter(w.MaskEdit1);
    QTest::keyClicks(w.MaskEdit2, "310326");
    enter(w.MaskEdit2); // presses "Imprimir"
    ASSERT_EQ(capture.shown.size(), 1u) << answers.texts().join("|").toStdString();
    const QString text = capture.shown[0].text;
    EXPECT_EQ(text, second); // printing again from the preview gives the same figures
    EXPECT_TRUE(text.contains("7 - BIA"));
    EXPECT_FALSE(text.contains("ANTIGO"));
    EXPECT_LT(text.indexOf("PRIMEIRO"), text.indexOf("SEGUNDO"));
    EXPECT_TRUE(text.contains("10,55"));
    EXPECT_TRUE(text.contains("69,45")); // 80 opening less 10,55
    EXPECT_TRUE(text.contains("94,45"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(CommissionWindows, CommissionReportPrintsTheLedgerAndTheSameTotalsTwice)
{
    comfx::Sale(124, 12, 5, Released, {{"P1", "CORTE", 1, 100, 7}});
    comfx::Sale(125, 12, 6, Card, {{"P1", "CORTE", 1, 200, 7}});
    comfx::Sale(126, 12, 5, Pending, {{"P2", "ESCOVA", 1, 50, 7}});
    comfx::Vale(7, QDate(2026, 1, 5), "VALE", 70, 0);
    ScopedMessageAnswerer answers;
    report::ShowCapture capture;
    QString second;
    capture.onShow = [&second](report::Layout& l, report::OutputChoice) {
        second = report::RenderText(l);
        if (qEnvironmentVariableIsSet("SALON_SHOTS"))
            report::ExportPdf(l, qEnvironmentVariable("SALON_SHOTS") + "/comissao.pdf");
    };
    TFormComissao w;
    wintest::showActive(&w);
    ASSERT_EQ(w.ComboBox1->count(), 2);
    EXPECT_EQ(w.ComboBox1->currentText(), "00007 BIA");
    EXPECT_EQ(w.Edit4->text(), "3,5");
    w.Edit1->setText("12");
    w.Edit2->setText("12");
    w.Edit3->setText("40");
    w.SpeedButtonColor14Click();
    ASSERT_EQ(capture.shown.size(), 1u) << answers.texts().join("|").toStdString();
    const QString text = capture.shown[0].text;
    EXPECT_EQ(text, second);
    for (const char* s : {"Caixa do periodo de:12 a 12", "00007 BIA", "Din/Ch/Out", "Cart Deb/Cre", "Pend C/C",
                          "193,00",  // 200 by card less 3,5%
                          "48,25",   // pending, net of the fee
                          "350,00",  // gross
                          "341,25",  // net
                          "117,20",  // 40 + 77,20; the pending row earns nothing
                          "150,00",  // rent
                          "70,00"})  // account balance
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
    EXPECT_TRUE(w.SpeedButtonColor14->isEnabled());
}

TEST_F(CommissionWindows, RateFromTheProductDisablesThePercentageAndRunsTheReport)
{
    comfx::Sale(124, 12, 5, Released, {{"P1", "CORTE", 1, 100, 7}});
    ScopedMessageAnswerer answers;
    report::ShowCapture capture;
    TFormComissao w;
    wintest::showActive(&w);
    w.Edit1->setText("12");
    w.Edit2->setText("12");
    w.ComboBox2->setCurrentIndex(1);
    w.ComboBox2->setFocus();
    enter(w.ComboBox2);
    EXPECT_FALSE(w.Edit3->isEnabled());
    ASSERT_EQ(capture.shown.size(), 1u);
    EXPECT_TRUE(capture.shown[0].text.contains("10,00")); // P1's 10%
}

TEST_F(CommissionWindows, LedgerEditorSwitchesTheCurrentRowAndBack)
{
    comfx::Sale(124, 12, 5, Pending, {{"P1", "CORTE", 1, 100, 7}});
    comfx::Sale(125, 12, 5, Card, {{"P1", "CORTE", 1, 100, 7}}); // not listed
    ScopedMessageAnswerer answers;
    {
        TFormAltCom w(12, 12, 7);
        wintest::showActive(&w);
        ASSERT_EQ(w.DBGrid1->model()->rowCount(), 1);
        const auto liberado = [&w] { return w.DBGrid1->model()->index(0, 2).data().toString(); };
        EXPECT_EQ(liberado(), "NAO");
        w.SpeedButtonColor13Click();
        EXPECT_EQ(liberado(), "SIM");
        EXPECT_EQ(ScalarSql("SELECT TIPO FROM SERVICO WHERE CONTROLE = 124").toInt(), Released);
        w.SpeedButtonColor13Click();
        EXPECT_EQ(liberado(), "NAO");
        EXPECT_TRUE(answers.texts().isEmpty());
    }
    EXPECT_FALSE(Tabela->TabServico.filtered());
}

TEST_F(CommissionWindows, ServiceCodesAddedEditedInTheGridAndDeleted)
{
    ScopedMessageAnswerer answers({"S"});
    TFormCouver w;
    wintest::showActive(&w);
    w.CadastrarClick();
    EXPECT_TRUE(w.DBEdit1->hasFocus());
    QTest::keyClicks(w.DBEdit1, "3");
    enter(w.DBEdit1);
    QTest::keyClicks(w.DBEdit2, "couver");
    enter(w.DBEdit2);
    EXPECT_TRUE(w.ButtonConfirmar->hasFocus());
    w.ConfirmarClick();
    EXPECT_EQ(ScalarSql("SELECT NOME FROM COUVER WHERE CODIGO = 3").toString(), "COUVER");

    auto* model = w.DBGrid1->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_TRUE(model->setData(model->index(0, 1), "taxa de servico"));
    EXPECT_EQ(ScalarSql("SELECT NOME FROM COUVER WHERE CODIGO = 3").toString(), "TAXA DE SERVICO");
    EXPECT_FALSE(model->setData(model->index(0, 0), "x"));

    ScopedMessageAnswerer yes({"S"});
    w.ExcluirClick();
    EXPECT_EQ(yes.texts(), QStringList{"Deseja Excluir Este Registro ?"});
    EXPECT_EQ(ScalarSql("SELECT COUNT(*) FROM COUVER").toInt(), 0);
}

}

namespace {

TEST_F(CommissionWindows, LeavingAnEmptyProfessionalCodeClosesTheAccountWindows)
{
    ScopedMessageAnswerer answers;
    TFormDebCreFunc deb;
    TFormValeFic fic;
    for (TThemedForm* w : std::initializer_list<TThemedForm*>{&deb, &fic}) {
        wintest::showActive(w);
        auto* code = w->findChild<QLineEdit*>("Edit1");
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(CommissionWindows, TypedPercentageKeepsItsFieldAndBadNumbersBecomeZero)
{
    ScopedMessageAnswerer answers;
    TFormComissao w;
    wintest::showActive(&w);
    w.ComboBox2->setCurrentIndex(0);
    w.ComboBox2->setFocus();
    QTest::keyClick(w.ComboBox2, Qt::Key_Return);
    EXPECT_TRUE(w.Edit3->isEnabled());
    EXPECT_TRUE(w.Edit3->hasFocus());
    w.Edit3->setText("abc");
    w.Edit4->setFocus(); // leaving the percentage
    EXPECT_EQ(w.Edit3->text(), "0");
}

}
