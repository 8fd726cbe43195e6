/*
 * Tests promissory-note preparation and the two comanda windows used at receipt: the one that
 * picks a comanda by number and the one that deletes it. PreparePromissoryNote is checked against
 * company and client data written into the shared test database and Session, covering amount and
 * date formatting, the spelled-out text lines and the refusals for bad input. The ReceiveTest
 * fixture leaves TabCabMesa open on comanda 12. TFormRecDin and TFormExcCom both start from that
 * current row, as their checks show. TearDown closes every table so the next test opens them again
 * after a fresh reset.
 */
#include "CloseFixture.h"

#include "core/data/Session.h"
#include "core/data/UnitTabela.h"
#include "core/ui/SpeedButtonColor1.h"
#include "sales/ComandaReceive.h"
#include "sales/PromissoryNote.h"
#include "sales/UnitExcCom.h"
#include "sales/UnitRecDin.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace closefx;
using namespace checkout;

TEST(PromissoryNoteText, AmountDatesAndWords)
{
    ResetSalon();
    // The note copies the company's EMPRESA address fields and client 8's CLIENTES fields as they
    // stand, which the address and client blocks below compare.
    ExecSql("UPDATE EMPRESA SET ENDERECO = 'RUA A, 1', CIDADE = 'SALVADOR', ESTADO = 'BA', CNPJ = '12.345'");
    ExecSql("UPDATE CLIENTES SET CNPJ = '111.222', ENDERECO = 'RUA B', CIDADE = 'FEIRA' WHERE CODIGO = 8");
    // The company name and CNPJ in the text lines come from these Session values, not from the
    // EMPRESA row written above.
    Session().CompanyName = "SALAO BELA";
    Session().CompanyCnpj = "12.345/0001";
    Session().CompanyCity = "SALVADOR";

    // The amount has leading spaces and one decimal digit: amountText pads it to "2500,50", and
    // amountInFigures adds the thousands dot, giving "2.500,50". The issue date is the request's
    // own date, so 2026-03-11 gives "11/03/26".
    PromissoryRequest req{"05/03/25", "  2500,5", 8, QDate(2026, 3, 11)};
    const PromissoryResult r = PreparePromissoryNote(req);
    ASSERT_TRUE(r.ok);
    const PromissoryNote& n = r.note;
    EXPECT_EQ(n.titleNumber, "06000124");
    EXPECT_EQ(n.amountText(), "2500,50");
    EXPECT_EQ(n.amountInFigures(), "2.500,50");
    EXPECT_EQ(n.dueText(), "05/03/25");
    EXPECT_EQ(n.issuedText(), "11/03/26");
    EXPECT_EQ(QStringList({n.address, n.city, n.state, n.cnpj}), QStringList({"RUA A, 1", "SALVADOR", "BA", "12.345"}));
    EXPECT_EQ(QStringList({n.clientName, n.clientCpf, n.clientAddress, n.clientCity}),
              QStringList({"BRUNO D'ÁVILA", "111.222", "RUA B", "FEIRA"}));
    // The due date 05/03/25 is written out in words as day, month and year, while the issue city
    // and date close the last line.
    EXPECT_EQ(n.textLines(),
              QStringList({
                  "Aos cinco  dias do mês Marco do ano dois mil e vinte e cinco  pagarei(emos) por esta ÚNICA via "
                  "de NOTA PROMISSÓRIA a ",
                  "SALAO BELA  CNPJ 12.345/0001 ou a sua ordem a quantia de",
                  "R$ 2.500,50  (dois mil, quinhentos reais e cinquenta centavos)",
                  "em moeda corrente deste pais             SALVADOR   11 de Marco de 2026",
              }));

    // What does not convert is refused; a client not on file leaves the block empty.
    req.totalText = "abc";
    // Refusals come back only as the message text, bars and padding included, so the comparison is
    // exact.
    EXPECT_EQ(PreparePromissoryNote(req).message, "|        Valor Incorreto....       |");
    req.totalText = "55";
    // A masked but empty date counts as incorrect.
    req.dueDateText = "  /  /  ";
    EXPECT_EQ(PreparePromissoryNote(req).message, "|        Data Incorreta....       |");
    req.dueDateText = "31/12/26";
    // Client 99 has no row, yet the note is still prepared, with the client fields left empty.
    req.clientCode = 99;
    const PromissoryResult none = PreparePromissoryNote(req);
    ASSERT_TRUE(none.ok);
    EXPECT_TRUE(none.note.clientName.isEmpty());
}

namespace {

class ReceiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closing first clears anything left open by an earlier test, so the tables are reopened
        // with the order set here against the freshly reset data.
        Tabela->closeAll();
        ResetSalon();
        AddComanda(7, 5, 8, 0, {{"P1", "CORTE", 1, 25, 5}});
        AddComanda(12, 5, 7, 0, {{"P1", "CORTE", 2, 25, 5}, {"P2", "ESCOVA", 1, 10, 5}, {"P3", "TINTA", 1, 40, 5}});
        // Comanda 15 has no lines, and the deletion test uses it for the header-only case.
        AddComanda(15, 5, 7, 0, {});
        Tabela->TabCabMesa.setOrderBy("MESA");
        Tabela->TabMesa.setOrderBy("MESA");
        Tabela->TabCabMesa.open();
        // Both windows take the comanda from this current row, so every test here starts on 12 and
        // its three lines.
        Tabela->TabCabMesa.locate("MESA", 12);
    }
    void TearDown() override { Tabela->closeAll(); }
};

} // namespace

TEST_F(ReceiveTest, NumberFieldMovesTheComandaAndConfirmFiltersTheLines)
{
    // The text is trimmed first: numeric text is padded to six digits, and anything else comes
    // back trimmed only.
    EXPECT_EQ(ComandaNumberText(" 12 "), "000012");
    EXPECT_EQ(ComandaNumberText(" ab c "), "ab c");
    {
        TFormRecDin w;
        EXPECT_EQ(w.Edit1->text(), "12");
        EXPECT_EQ(w.Label2->text(), "ANA SOUZA");
        w.Edit1->setText("7");
        // Leaving the field moves TabCabMesa to the typed comanda and refreshes the client label
        // from it.
        w.Edit1Exit();
        EXPECT_EQ(w.Edit1->text(), "000007");
        EXPECT_EQ(Tabela->TabCabMesa.asInt("MESA"), 7);
        EXPECT_EQ(w.Label2->text(), "BRUNO D'ÁVILA");
        w.Edit1->setText(" ab c ");
        // Non-numeric text finds no comanda, so TabCabMesa stays on 7.
        w.Edit1Exit();
        EXPECT_EQ(w.Edit1->text(), "ab c");
        EXPECT_EQ(Tabela->TabCabMesa.asInt("MESA"), 7);

        // No comanda 99: the current one stays, the lines are restricted to none.
        w.show();
        w.Edit1->setText("99");
        // Return accepts the dialog even though comanda 99 does not exist, and TabMesa is filtered
        // to that number, which leaves it empty.
        QTest::keyClick(w.Edit1, Qt::Key_Return);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(w.Edit1->text(), "000099");
        EXPECT_EQ(Tabela->TabCabMesa.asInt("MESA"), 7);
        EXPECT_TRUE(Tabela->TabMesa.isEmpty());
    }
    TFormRecDin w;
    w.Edit1->setText("12");
    // The confirm button filters TabMesa to comanda 12, which has three lines.
    w.SpeedButtonColor1->click();
    EXPECT_EQ(Tabela->TabCabMesa.asInt("MESA"), 12);
    EXPECT_EQ(Tabela->TabMesa.recordCount(), 3);
}

TEST_F(ReceiveTest, DeletionRemovesTheLinesAndTheComandaOnlyOnConfirm)
{
    const RowList before = Snapshot();
    {
        TFormExcCom w;
        w.setValues("12", "5", "ANA SOUZA", "100,00");
        EXPECT_EQ(w.Label7->text(), "ANA SOUZA");
        // Neither BitBtn1 nor the double click deletes anything; only BitBtn2 does, as the next
        // form shows.
        w.BitBtn1->click();
        QTest::mouseDClick(w.Label1, Qt::LeftButton);
        EXPECT_FALSE(w.deleted());
    }
    EXPECT_EQ(Snapshot(), before);

    TFormExcCom w;
    // This form was built while TabCabMesa stood on 12, so 12's lines and header go and 7 and 15
    // remain.
    w.BitBtn2->click();
    EXPECT_TRUE(w.deleted());
    EXPECT_EQ(Rows("SELECT MESA, COUNT(*) FROM MESA GROUP BY MESA"), RowList({"7|1"}));
    EXPECT_EQ(Rows("SELECT MESA FROM CABMESA ORDER BY MESA"), RowList({"7", "15"}));

    // A comanda without lines loses its header only.
    Tabela->TabCabMesa.locate("MESA", 15);
    TFormExcCom empty;
    empty.BitBtn2->click();
    EXPECT_EQ(Rows("SELECT MESA FROM CABMESA ORDER BY MESA"), RowList({"7"}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM MESA"), RowList({"1"}));
}

