// Reprinting a closed sale: the sale's rows, the reprint form and the invoice picker.
#include "ReportSeed.h"

#include "core/data/Sql.h"
#include "core/report/ReportOutput.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "sales/ComandaClose.h"
#include "sales/ReceiptReprint.h"
#include "sales/UnitRECUPOM.h"
#include "sales/UnitReImpCupom.h"

#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Register 12 holds sales 101 and 102, and register 13 also has a sale 101, so reads must filter
// on both the register and the control number.
class ReprintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed::ResetRegisterTables();
        seed::AddProduct("P1", "SHAMPOO NUTRITIVO");
        seed::AddProduct("P2", "CONDICIONADOR");
        seed::AddClient(7, "ANA SOUZA");
        // Sale 101 of register 12: two units at 35,00 for a client no longer on file.
        seed::AddExit(12, 101, "4", "P1", "Cli: 99", 5, 2, 35, QDate(2026, 3, 1), 99);
        seed::AddExit(12, 0, "4", "P1", "Kit: K1", 5, 1, 0, QDate(2026, 3, 1), 99);  // no control number
        // Sale 102 of the same register, and a sale 101 of another register.
        seed::AddExit(12, 102, "5", "P2", "Cli: 7", 5, 1, 18.5, QDate(2026, 3, 2), 7);
        seed::AddExit(12, 102, "5", "P1", "Cli: 7", 5, 1, 10, QDate(2026, 3, 2), 7);
        seed::AddExit(13, 101, "6", "P2", "Cli: 7", 5, 4, 18.5, QDate(2026, 3, 3), 7);
    }
};

TEST_F(ReprintTest, SaleRowsAreThoseOfItsRegisterAndControlNumber)
{
    // One item: the kit row lacks a control number, and register 13's 101 is another sale. 2 x 35
    // = 70,00. Client 99 is not on file, so the name falls back to "Nao Encontrado...".
    const reprint::SaleReprint a = reprint::ReadSaleReprint("12", "101");
    ASSERT_EQ(a.items.size(), 1u);
    EXPECT_EQ(a.items[0].name, "SHAMPOO NUTRITIVO");
    EXPECT_EQ(a.items[0].total, Money::fromCents(7000));
    EXPECT_EQ(a.total, Money::fromCents(7000));
    EXPECT_EQ(a.date, QDate(2026, 3, 1));
    EXPECT_EQ(a.clientName, "Nao Encontrado...");

    const reprint::SaleReprint b = reprint::ReadSaleReprint("12", "102");
    ASSERT_EQ(b.items.size(), 2u);
    // P1 comes first even though P2 was inserted first; 18,50 + 10,00 = 28,50.
    EXPECT_EQ(b.items[0].code, "P1");  // in code order
    EXPECT_EQ(b.items[1].code, "P2");
    EXPECT_EQ(b.total, Money::fromCents(2850));
    EXPECT_EQ(b.clientName, "ANA SOUZA");

    // No movement, or a value that is no number (a cheque without its sale): nothing found.
    for (const auto& [caixa, cupom] : {std::pair<QString, QString>{"12", "555"}, {"12", ""}, {"x", "101"}}) {
        const reprint::SaleReprint none = reprint::ReadSaleReprint(caixa, cupom);
        EXPECT_TRUE(none.items.empty());
        EXPECT_FALSE(none.date.isValid());
        EXPECT_EQ(none.clientName, "Nao Encontrado...");
        EXPECT_EQ(none.total, Money());
    }
}

TEST_F(ReprintTest, FormPrintsTheSaleAndItsTotalOnEveryPrint)
{
    TFormReImpCupom form;
    form.setCaixa("12");
    form.setCupom("101");
    // The page size is A4. Rendering twice checks that the second print repeats the first rather
    // than stacking lines or totals.
    EXPECT_EQ(form.pageSize(), report::PageSize::A4);
    for (int print = 0; print < 2; ++print) {
        const QStringList lines = seed::Squeezed(report::RenderText(form));
        for (const char* expected : {"Reimpressão do Cupom de Venda", "CLIENTE Nao Encontrado...",
                                     "CODIGO PRODUTO QUANT VALOR TOTAL", "P1 SHAMPOO NUTRITIVO 2 35,00 70,00",
                                     "Total 70,00"})
            EXPECT_TRUE(lines.contains(expected)) << expected << "\n" << lines.join("\n").toStdString();
        // Matched on the joined lines, since these fields need not fall on one line of the
        // rendering.
        EXPECT_TRUE(lines.join(" ").contains("DATA 01/03/26 Caixa 12 Cupom 101"));
    }

    // A sale without stock exits: the heading, no lines and a total of 0,00.
    form.setCupom("555");
    const QStringList empty = seed::Squeezed(report::RenderText(form));
    EXPECT_TRUE(empty.contains("Total 0,00"));
    EXPECT_TRUE(empty.contains("CLIENTE Nao Encontrado..."));
    EXPECT_EQ(form.dataValue(), "");
}

// A line an older installation stored beyond the range prints marked and is left out of the
// sale's total; the other lines still print and add up.
TEST_F(ReprintTest, LineStoredBeyondTheRangeIsMarkedAndLeftOutOfTheTotal)
{
    // A fourth row on sale 102: one unit at 1e12.
    seed::AddExit(12, 102, "5", "P2", "Cli: 7", 5, 1, 1e12, QDate(2026, 3, 2), 7);
    const reprint::SaleReprint sale = reprint::ReadSaleReprint("12", "102");
    ASSERT_EQ(sale.items.size(), 3u);
    // Code order puts the two P2 lines last; the 1e12 one is third and flagged.
    EXPECT_TRUE(sale.items[2].outOfRange);
    // The total stays at 28,50, with the flagged line excluded.
    EXPECT_EQ(sale.total, Money::fromCents(2850));

    TFormReImpCupom form;
    form.setCaixa("12");
    form.setCupom("102");
    const QStringList lines = seed::Squeezed(report::RenderText(form));
    const QStringList marked = lines.filter(OutOfRangeMark());
    ASSERT_EQ(marked.size(), 1) << lines.join("\n").toStdString();
    EXPECT_EQ(marked[0].count(OutOfRangeMark()), 2) << marked[0].toStdString();  // VALOR and TOTAL
    EXPECT_TRUE(marked[0].startsWith("P2 CONDICIONADOR")) << marked[0].toStdString();
    // The in-range P2 line still prints normally, and the sale total still prints 28,50.
    for (const char* expected : {"P2 CONDICIONADOR 1 18,50 18,50", "Total 28,50"})
        EXPECT_TRUE(lines.contains(expected)) << expected << "\n" << lines.join("\n").toStdString();
}

TEST_F(ReprintTest, PickerOpensOnTheLastSaleAndPreviewsTheCurrentOne)
{
    // Invoices 101 to 105 of register 12, valued 1,00 to 5,00, so each row's value tells its
    // number.
    for (int nota = 101; nota <= 105; ++nota)
        seed::AddInvoice(nota, 12, QDate(2026, 3, 1), "ANA SOUZA", 7, nota - 100);
    ScopedMessageAnswerer answers;
    report::ShowCapture shown;
    TFormReCupom w;
    w.show();
    auto* grid = w.findChild<QTableView*>("DBGrid1");
    ASSERT_TRUE(grid);
    // The grid opens on its first row, which holds the last invoice, 105.
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(w.lookup().current().nota, "105");
    const QAbstractItemModel* m = grid->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "TERMINAL");
    EXPECT_EQ(m->index(0, 0).data().toString(), "");  // nothing writes TERMINAL here
    // Column 5 is the value: 105 - 100 = 5,00.
    EXPECT_EQ(m->index(0, 5).data().toString(), "5,00");

    // The button previews the current invoice, 105. Down then Enter moves to 104 and previews it,
    // and the picker stays open.
    QTest::mouseClick(w.findChild<TSpeedButtonColor1*>("SpeedButtonColor14"), Qt::LeftButton);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(shown.shown.size(), 2u);
    EXPECT_TRUE(seed::Squeezed(shown.shown[0].text).contains("DATA Caixa 12 Cupom 105"));
    EXPECT_TRUE(seed::Squeezed(shown.shown[1].text).contains("DATA Caixa 12 Cupom 104"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(answers.calls().isEmpty());
}

TEST_F(ReprintTest, ASaleClosedAtTheCheckoutIsReprinted)
{
    // With register 12 open and the counter at 300, the closed sale is expected to be numbered
    // 301.
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 12");
    ExecSql("UPDATE EMPRESA SET NUMERADOR = 300");
    ExecSql("INSERT INTO CABMESA (ID, MESA, VENDEDOR, CLIENTE, VALOR) VALUES (GEN_ID(CABMESA,1), 8, 5, 7, 0)");
    ExecSql("INSERT INTO MESA (ID, MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC) VALUES (GEN_ID(MESA,1), 8, 'P2', "
            "'CONDICIONADOR', 3, 12.5, 5)");
    checkout::CloseRequest r;
    r.comanda = 8;
    r.clientCodeText = "7";
    // 3 x 12,50 = 37,50, paid in full in cash through the first slot.
    r.payments = {{{1, "37,50"}, {-1, ""}, {-1, ""}}};
    r.openCashDate = "01/03/26";
    ASSERT_EQ(checkout::CloseComanda(r).status, checkout::CloseResult::Status::Closed);
    // The register is closed again before the lookup; the invoice carries its own register, which
    // is passed to the reprint read.
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");

    reprint::InvoiceLookup invoices;
    invoices.open();
    const reprint::InvoiceLookup::Invoice inv = invoices.current();
    ASSERT_TRUE(inv.valid);
    // The lookup opens on the newest invoice, the one just closed.
    EXPECT_EQ(inv.nota, "301");
    EXPECT_EQ(invoices.currentText("TERMINAL"), "");
    const reprint::SaleReprint sale = reprint::ReadSaleReprint(inv.caixa, inv.nota);
    ASSERT_EQ(sale.items.size(), 1u);
    EXPECT_EQ(sale.items[0].name, "CONDICIONADOR");
    EXPECT_EQ(sale.total, Money::fromCents(3750));
    EXPECT_EQ(sale.clientName, "ANA SOUZA");
}

}  // namespace
