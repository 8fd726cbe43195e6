#include "CloseFixture.h"

#include "core/data/Paths.h"
#include "core/data/Session.h"
#include "core/data/SettingsFile.h"
#include "core/report/PrintQueue.h"
#include "core/report/ReportOutput.h"
#include "core/report/TextOutput.h"
#include "core/ui/AppKeyHandler.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/UnitCalender.h"
#include "core/ui/uMensagem.h"
#include "sales/ComandaClose.h"
#include "sales/CloseReceipt.h"
#include "sales/UnitFecCom.h"
#include "support/HeldRow.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace closefx;

namespace {

void WriteReceiptSettings(const QString& output)
{
    QStringList lines(20, QString());
    lines[6] = "S";
    lines[9] = "2";
    lines[15] = output;
    SettingsFile::writeLines(MorlestPath("c:\\Morlest\\varar\\setup.INI"), lines);
}

QString Text(const QLabel* l)
{
    return l->text().trimmed();
}

class CheckoutWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSalon();
        AddProduct("P1", 10, 30);
        AddProduct("P2", 5, 20);
        AddComanda(12, 5, 7, 0, {{"P1", "CORTE", 2, 25, 5}, {"P2", "ESCOVA", 1, 10, 5}});
        QFile::remove(MorlestPath("c:\\Morlest\\varar\\taxaadm.INI"));
        WriteReceiptSettings("Nao Imprimir");
        Session().OpenCashDate = "10/03/26";
        Session().SelectedCode = "12";
    }

    // The window shown and active, so that focus moves run the leave handlers.
    std::unique_ptr<TFormFecCom> open()
    {
        auto w = std::make_unique<TFormFecCom>(12);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    static void type(QLineEdit* e, const QString& text)
    {
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
};

} // namespace

TEST_F(CheckoutWindowTest, MissingAndChangeFollowTheFields)
{
    auto w = open();
    EXPECT_EQ(Text(w->Label5), "60,00");
    EXPECT_EQ(Text(w->Label15), "60,00");
    EXPECT_EQ(Text(w->Label36), "60,00");
    EXPECT_EQ(w->ComboBox1->currentText(), "01 DINHEIRO");
    EXPECT_EQ(w->ComboBox2->currentText(), "02 CARTAO");
    EXPECT_EQ(w->ComboBox3->currentText(), "03 A PRAZO");
    EXPECT_EQ(w->Edit12->text(), "7");
    EXPECT_EQ(Text(w->Label34), "ANA SOUZA");

    // Enter walks client code, due date, fee, discount.
    ASSERT_TRUE(w->Edit12->hasFocus());
    enter(w->Edit12);
    ASSERT_TRUE(w->MaskEdit2->hasFocus());
    enter(w->MaskEdit2);
    ASSERT_TRUE(w->Edit6->hasFocus());
    enter(w->Edit6);
    ASSERT_TRUE(w->Edit9->hasFocus());

    // A discount that does not convert is 0; the whole amount due is proposed.
    type(w->Edit9, "X");
    enter(w->Edit9);
    EXPECT_EQ(w->Edit9->text(), "0");
    EXPECT_EQ(w->Edit3->text(), "60,00");

    type(w->Edit9, "5");
    enter(w->Edit9);
    EXPECT_TRUE(w->ComboBox1->hasFocus());
    EXPECT_EQ(Text(w->Label15), "55,00");
    EXPECT_EQ(Text(w->Label36), "55,00");
    EXPECT_EQ(w->Edit3->text(), "55,00");
    EXPECT_EQ(w->Edit4->text(), "0");
    EXPECT_EQ(w->Edit5->text(), "0");
    EXPECT_EQ(Text(w->Label7), "Falta");
    EXPECT_EQ(Text(w->Label8), "55,00");

    // Typed characters never choose a method.
    QTest::keyClicks(w->ComboBox1, "03");
    EXPECT_EQ(w->ComboBox1->currentIndex(), 0);
    enter(w->ComboBox1);
    EXPECT_TRUE(w->Edit3->hasFocus());
    enter(w->Edit3);
    EXPECT_EQ(Text(w->Label7), "Falta");
    EXPECT_EQ(Text(w->Label8), "0,00");
    EXPECT_TRUE(w->BitBtn1->hasFocus());

    type(w->Edit3, "60");
    w->Edit4->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Text(w->Label7), "Troco");
    EXPECT_EQ(Text(w->Label8), "5,00");

    type(w->Edit4, "abc");
    w->Edit5->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->Edit4->text(), "0,00");
    EXPECT_EQ(w->Edit3->text(), "60,00");
}

TEST_F(CheckoutWindowTest, ClosingWritesTheSaleAndThenPrintsTheReceipt)
{
    WriteReceiptSettings("Visualizar");
    TextOutputCapture printed;
    auto w = open();
    type(w->Edit3, "60");
    w->BitBtn1->click();

    EXPECT_TRUE(w->saleClosed());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->MaskEdit1->text(), "10/03/26");
    EXPECT_EQ(Rows("SELECT NOTA, VALOR FROM FATURA"), RowList({"124|60.000"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM CABMESA"), RowList({"0"}));
    ASSERT_EQ(printed.outputs.size(), 1u);
    EXPECT_EQ(printed.outputs[0].target.kind, TextOutputKind::Viewer);
    const QStringList& lines = printed.outputs[0].lines;
    ASSERT_GT(lines.size(), 12);
    EXPECT_EQ(lines[0], "             Controle: 0124");
    EXPECT_EQ(lines[5], "Cliente.:ANA SOUZA");
    EXPECT_EQ(lines[10], "CORTE            25,00    2,0    50,00");
    EXPECT_EQ(lines[11], "Atend: CARLA");
}

TEST_F(CheckoutWindowTest, ARefusedOrFailedCloseWritesNothingAndCanBeRetried)
{
    ScopedMessageAnswerer answers;
    auto w = open();
    const RowList before = Snapshot();

    type(w->Edit3, "50");
    w->BitBtn1->click();
    EXPECT_EQ(answers.texts(), QStringList({"|       Valor informado inferior ao montante da conta      |"}));
    EXPECT_TRUE(w->BitBtn1->isEnabled());
    EXPECT_FALSE(w->saleClosed());
    EXPECT_EQ(Snapshot(), before);
    // Leaving the discount now proposes what the refused attempt left missing.
    w->Edit9->setFocus(Qt::TabFocusReason);
    w->Edit3->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->Edit3->text(), "10,00");

    // A database failure is reported and leaves the button usable.
    answers.clear();
    ExecSql("DELETE FROM EMPRESA");
    type(w->Edit3, "60");
    w->BitBtn1->click();
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts()[0].startsWith("Não foi possível fechar o serviço; nada foi gravado."));
    EXPECT_TRUE(w->BitBtn1->isEnabled());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM FATURA"), RowList({"0"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM MESA"), RowList({"2"}));

    ExecSql("INSERT INTO EMPRESA (EMPRESA, NUMERADOR) VALUES ('SALAO DE BELEZA', 123)");
    w->BitBtn1->click();
    EXPECT_TRUE(w->saleClosed());
    EXPECT_EQ(Rows("SELECT NOTA, VALOR FROM FATURA"), RowList({"124|60.000"}));
}

// Another workstation keeps the control number: the window says so once, in the held row's
// own words, and the same close goes through once the row is free.
TEST_F(CheckoutWindowTest, ACloseGivenUpForAHeldRowSaysItOnce)
{
    ScopedMessageAnswerer answers;
    auto w = open();
    const RowList before = Snapshot();
    type(w->Edit3, "60");
    {
        testdb::HeldRow held(testdb::DatabasePath(), "UPDATE EMPRESA SET NUMERADOR = NUMERADOR", 20000);
        ASSERT_TRUE(held.held());
        w->BitBtn1->click();
    }
    EXPECT_EQ(answers.texts(), QStringList({checkout::ControlNumberHeldMessage()}));
    EXPECT_EQ(answers.texts()[0].count("nada foi gravado"), 1);
    EXPECT_TRUE(w->BitBtn1->isEnabled());
    EXPECT_EQ(Snapshot(), before);
    w->BitBtn1->click();
    EXPECT_TRUE(w->saleClosed());
}

TEST_F(CheckoutWindowTest, APrintingFailureKeepsTheSale)
{
    WriteReceiptSettings("Impressora Que Nao Existe");
    ScopedMessageAnswerer answers;
    auto w = open();
    type(w->Edit3, "60");
    w->BitBtn1->click();
    EXPECT_TRUE(w->saleClosed());
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts()[0].startsWith("A venda foi gravada (Controle 124), mas o cupom não foi impresso"));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM FATURA"), RowList({"1"}));
}

TEST_F(CheckoutWindowTest, AQueueThatRefusesOrHoldsTheReceiptIsToldAndTheSaleStays)
{
    struct Case { const char* name; PrintQueueState state; QString told; int jobs; };
    const QString head = "A venda foi gravada (Controle 124), mas o cupom não foi impresso:\r\n";
    const std::vector<Case> cases = {
        // "Not printed" said once, by the head.
        {"refusing", {false, false}, head + "A impressora \"Caixa\" está recusando trabalhos.", 0},
        // Held, not lost: the message says the receipt waits and nothing else.
        {"paused", {true, true}, "A venda foi gravada (Controle 124).\r\nO cupom está aguardando na fila da impressora \"Caixa\", que está pausada: sai quando a impressora for liberada.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        WriteReceiptSettings("Caixa");
        int jobs = 0;
        PrintSystemOverride fake({[] { return QStringList{"Caixa"}; }, [] { return QString("Caixa"); },
                                  [&](const QString&) { return c.state; },
                                  [&](const QString&, const QString&, const QString&, const QStringList&) { return ++jobs; }, {}});
        ScopedMessageAnswerer answers;
        auto w = open();
        type(w->Edit3, "60");
        w->BitBtn1->click();
        EXPECT_TRUE(w->saleClosed());
        EXPECT_EQ(answers.texts(), QStringList{c.told});
        EXPECT_EQ(jobs, c.jobs);
        EXPECT_EQ(Rows("SELECT NOTA, VALOR FROM FATURA"), RowList({"124|60.000"}));
    }
}

TEST_F(CheckoutWindowTest, AReceiptNotPutOutIsExplainedUnlessTheSalonTurnedItOff)
{
    struct Case {
        const char* name;
        std::function<void()> settings;
        QString messageStart; // empty: no message
        size_t outputs;
    };
    const QString notPrinted = "A venda foi gravada (Controle 124), mas o cupom não foi impresso:\r\n";
    const std::vector<Case> cases = {
        {"no settings file", [] { QFile::remove(MorlestPath("c:\\Morlest\\varar\\setup.INI")); },
         notPrinted + checkout::kNoReceiptSettings, 0},
        {"printing turned off", [] {
             QStringList lines(20, QString());
             lines[6] = "N";
             lines[15] = "Visualizar";
             SettingsFile::writeLines(MorlestPath("c:\\Morlest\\varar\\setup.INI"), lines);
         }, QString(), 0},
        {"viewer", [] { WriteReceiptSettings("Visualizar"); }, QString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.settings();
        ScopedMessageAnswerer answers;
        TextOutputCapture printed;
        auto w = open();
        type(w->Edit3, "60");
        w->BitBtn1->click();
        EXPECT_TRUE(w->saleClosed());
        if (c.messageStart.isEmpty())
            EXPECT_TRUE(answers.calls().isEmpty()) << answers.texts().join("|").toStdString();
        else
            EXPECT_EQ(answers.texts(), QStringList{c.messageStart});
        EXPECT_EQ(printed.outputs.size(), c.outputs);
    }
}

TEST_F(CheckoutWindowTest, ClientFeeAndDueDateFields)
{
    ScopedMessageAnswerer answers;
    {
        auto w = open();
        // The due date waits for the client code to be left with Enter.
        EXPECT_FALSE(w->MaskEdit2->isEnabled());
        // A code that names no client: "Consumidor", the typed code stays, the sale's client
        // is still the last one found.
        type(w->Edit12, "99");
        enter(w->Edit12);
        EXPECT_EQ(answers.texts(), QStringList({"    Cliente Não Localizado..       |"}));
        EXPECT_EQ(w->Edit12->text(), "99");
        EXPECT_EQ(Text(w->Label34), "Consumidor");
        EXPECT_EQ(Session().SaleClientCode, "7");
        EXPECT_TRUE(w->Edit12->hasFocus());
        EXPECT_TRUE(w->MaskEdit2->isEnabled());

        type(w->Edit12, "8");
        enter(w->Edit12);
        EXPECT_EQ(Text(w->Label34), "BRUNO D'ÁVILA");
        EXPECT_TRUE(w->MaskEdit2->hasFocus());
        EXPECT_EQ(Session().SaleClientCode, "8");

        answers.clear();
        w->MaskEdit2->setText("32/13/26");
        enter(w->MaskEdit2);
        EXPECT_EQ(answers.texts(), QStringList({"|        Data Incorreta....       |"}));
        EXPECT_TRUE(w->MaskEdit2->hasFocus());
        w->MaskEdit2->setText("31/03/26");
        enter(w->MaskEdit2);
        ASSERT_TRUE(w->Edit6->hasFocus());

        // A typed "." is a decimal comma; the fee is saved when left.
        type(w->Edit6, "2.5");
        enter(w->Edit6);
        EXPECT_EQ(w->Edit6->text(), "2,5");
        EXPECT_EQ(SettingsFile::readLines(MorlestPath("c:\\Morlest\\varar\\taxaadm.INI")), QStringList({"2,5"}));

        // "Retornar" leaves the comanda as it was.
        const RowList before = Snapshot();
        w->BitBtn2->click();
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_EQ(Snapshot(), before);
    }
    auto w = open();
    EXPECT_EQ(w->Edit6->text(), "2,5");
    enter(w->Edit12);
    enter(w->MaskEdit2);
    type(w->Edit6, "abc");
    enter(w->Edit6);
    EXPECT_EQ(w->Edit6->text(), "0");
    EXPECT_EQ(SettingsFile::readLines(MorlestPath("c:\\Morlest\\varar\\taxaadm.INI")), QStringList({"0"}));

    // With two payment methods the third list shows no choice.
    ExecSql("DELETE FROM FORMAPAGA WHERE CD = 3");
    auto two = open();
    EXPECT_EQ(two->ComboBox3->currentIndex(), -1);
}

TEST_F(CheckoutWindowTest, AnUnknownCodeBooksTheLastClientFound)
{
    ScopedMessageAnswerer answers;
    auto w = open();
    type(w->Edit12, "8");
    enter(w->Edit12);
    type(w->Edit12, "99");
    enter(w->Edit12);
    EXPECT_EQ(Text(w->Label34), "Consumidor");
    w->Edit3->setText("60");
    w->BitBtn1->click();
    ASSERT_TRUE(w->saleClosed());
    EXPECT_EQ(Rows("SELECT CLIENTE FROM FATURA"), RowList({"BRUNO D'ÁVILA"}));
}

TEST_F(CheckoutWindowTest, ClientSearchChangesTheComandasClient)
{
    ScopedMessageAnswerer answers;
    auto w = open();
    auto search = [](const QString& typed) {
        QTimer::singleShot(0, [typed] {
            auto* busca = qobject_cast<TFormBusca*>(QApplication::activeModalWidget());
            ASSERT_NE(busca, nullptr);
            busca->searchField()->setText(typed);
            busca->accept();
        });
    };
    // Nothing found: the sale's client shows again and the comanda keeps its own.
    search("NINGUEM");
    w->SpeedButton1->click();
    EXPECT_EQ(answers.texts(), QStringList({"    Cliente Não Localizado..       |"}));
    EXPECT_EQ(w->Edit12->text(), "7");
    EXPECT_EQ(Rows("SELECT CLIENTE FROM CABMESA"), RowList({"7"}));

    search("BRUNO");
    w->SpeedButton1->click();
    EXPECT_EQ(w->Edit12->text(), "8");
    EXPECT_EQ(Text(w->Label34), "BRUNO D'ÁVILA");
    EXPECT_EQ(Rows("SELECT CLIENTE FROM CABMESA"), RowList({"8"}));
    w->Edit3->setText("60");
    w->BitBtn1->click();
    ASSERT_TRUE(w->saleClosed());
    EXPECT_EQ(Rows("SELECT CLIENTE FROM FATURA"), RowList({"BRUNO D'ÁVILA"}));
}

TEST_F(CheckoutWindowTest, PromissoryNoteNamesTheSalesClient)
{
    ScopedMessageAnswerer answers;
    report::ShowCapture shown;
    auto w = open();
    w->Edit12->setText("8");
    w->MaskEdit2->setText("05/03/25");
    w->BitBtn3->click();
    ASSERT_EQ(shown.shown.size(), 1u);
    const QString text = shown.shown[0].text;
    EXPECT_TRUE(text.contains("NOTA PROMISSÓRIA"));
    EXPECT_TRUE(text.contains("06000124"));
    EXPECT_TRUE(text.contains("BRUNO D'ÁVILA"));
    EXPECT_TRUE(text.contains("60,00"));
    EXPECT_TRUE(text.contains("05/03/25"));
    EXPECT_EQ(Rows("SELECT NUMERADOR FROM EMPRESA"), RowList({"123"}));

    w->MaskEdit2->setText("  /  /  ");
    w->BitBtn3->click();
    EXPECT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(answers.texts(), QStringList({"|        Data Incorreta....       |"}));
}

TEST_F(CheckoutWindowTest, F3OpensOneCalendarWhileTheWindowLives)
{
    const int before = AppKeyHandlers::Current();
    int calendars = 0;
    {
        auto w = open();
        EXPECT_NE(AppKeyHandlers::Current(), before);
        QTimer::singleShot(0, [&] {
            if (auto* c = qobject_cast<TFormCalender*>(QApplication::activeModalWidget())) {
                ++calendars;
                c->reject();
            }
        });
        QTest::keyClick(w->windowHandle(), Qt::Key_F3);
        EXPECT_EQ(calendars, 1);
        EXPECT_TRUE(Session().CalendarOpen.isEmpty());
    }
    EXPECT_EQ(AppKeyHandlers::Current(), before);
}

TEST_F(CheckoutWindowTest, OpenerNamesTheComandaAndRefusesAMissingOne)
{
    ScopedMessageAnswerer answers;
    Session().SelectedCode = "99";
    EXPECT_FALSE(OpenFormFecCom(nullptr));
    EXPECT_EQ(answers.texts(), QStringList({"   Serviço não Localizado....    "}));

    Session().SelectedCode = "12";
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<TFormFecCom*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Label24->text(), "12 - Quant.");
        EXPECT_EQ(w->Edit2->text(), "7");
        EXPECT_EQ(w->Edit1->text(), "0,00");
        w->Edit3->setText("60");
        w->BitBtn1->click();
    });
    EXPECT_TRUE(OpenFormFecCom(nullptr));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM FATURA"), RowList({"1"}));
}
