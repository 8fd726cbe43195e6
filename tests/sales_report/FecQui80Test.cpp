// The 80-column cash closing form, read back from its PDF.
#include "ReportSeed.h"

#include "core/report/ReportOutput.h"
#include "sales/CashClosingReport.h"
#include "core/report/CompanyHeading.h"
#include "sales/UnitFecQui80.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Register 12 is seeded as in the closing tests, plus stock exits that make up the items block.
// The rows without a control number and the rows of register 13 must stay out.
class FecQui80Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed::ResetRegisterTables();
        seed::SeedRegister12();
        seed::AddProduct("P1", "ESCOVA PROGRESSIVA");
        seed::AddExit(12, 101, "4", "P1", "Cli: 7", 5, 2, 40);
        // A line with no product code prints its history as the name, cut to 30 characters.
        seed::AddExit(12, 101, "4", "", "CORTE FEMININO COM ESCOVA E HIDRATACAO", 6, 1, 25.5);
        // ZZ is not a product, so the line prints with a blank name.
        seed::AddExit(12, 102, "9", "ZZ", "Cli: 7", 5, 1, 10);
        seed::AddExit(12, 0, "4", "P1", "Kit: K1", 5, 3, 0);     // no control number: not a sale line
        seed::AddExit(13, 103, "2", "P1", "Cli: 7", 5, 1, 999);  // another register
    }
};

// Items sum to 80,00 + 25,50 + 10,00 = 115,50. Methods with nothing in them still print 0,00, and
// Total Geral repeats the closing's 82 + 100 + 61,50 - 42,50 = 201,00.
TEST_F(FecQui80Test, PdfCarriesItemsMethodsAndEveryTotal)
{
    const cashreport::CashClosing closing = cashreport::ReadCashClosing(12);
    CompanyHeading company;
    company.name = "SALAO BELA VISTA";
    company.cnpj = "12.345.678/0001-90";
    TFormfecQui80 form(closing, cashreport::ReadSoldItems(12), company);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Exporting the same form twice checks that a second print from the preview shows the same
    // lines, with no total added up twice.
    for (int print = 0; print < 2; ++print) {  // the preview, then a print from it
        const QString pdf = dir.filePath(QString("fec%1.pdf").arg(print));
        report::ExportPdf(form, pdf);
        const QStringList lines = seed::Squeezed(seed::PdfText(pdf));
        for (const char* expected :
             {"Movimento do Caixa - Não Fiscal", "EMPRESA SALAO BELA VISTA", "CNPJ 12.345.678/0001-90",
              "Caixa...:0000012 Data..:01/03/26",
              "NOTA OrdServ COD PROD PRODUTO Vend QUANT VLR UNIT. VLR TOTAL",
              "101 4 P1 ESCOVA PROGRESSIVA 5 2,0 40,00 80,00",
              "101 4 CORTE FEMININO COM ESCOVA E HI 6 1,0 25,50 25,50",
              "102 9 ZZ 5 1,0 10,00 10,00",
              "Total 115,50",
              "Tipo de Pagamento Valor",
              "DINHEIRO 52,00", "CHEQUE 0,00", "CARTAO 30,00", "A PRAZO 0,00",
              "Total da Venda 82,00", "Fundo de Reserva 100,00", "Total C/Reserva 182,00",
              "Total Desconto (-) 3,00", "Total Rec C/Receber 61,50", "Total Despesas Gerais 42,50",
              "Total Geral 201,00"})
            EXPECT_TRUE(lines.contains(expected)) << print << ": " << expected << "\n"
                                                  << lines.join("\n").toStdString();
        // 999 occurs only in register 13's exit and title, so its absence shows that neither
        // leaked in.
        EXPECT_FALSE(lines.join("\n").contains("999")) << "another register's rows";
    }
}

// An item an older installation stored beyond the range prints marked and is left out of the
// items' total.
TEST_F(FecQui80Test, ItemStoredBeyondTheRangeIsMarkedAndLeftOutOfTheTotal)
{
    // One unit at 1e12 on sale 102, read as the fourth item and flagged out of range.
    seed::AddExit(12, 102, "9", "P1", "Cli: 7", 5, 1, 1e12);
    const std::vector<cashreport::SoldItem> items = cashreport::ReadSoldItems(12);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[3].outOfRange);
    TFormfecQui80 form(cashreport::ReadCashClosing(12), items, CompanyHeading());
    const QStringList lines = seed::Squeezed(report::RenderText(form));
    const QStringList marked = lines.filter(OutOfRangeMark());
    ASSERT_EQ(marked.size(), 1) << lines.join("\n").toStdString();
    EXPECT_EQ(marked[0].count(OutOfRangeMark()), 2) << marked[0].toStdString();  // VLR UNIT. and VLR TOTAL
    EXPECT_TRUE(marked[0].startsWith("102 9 P1 ESCOVA PROGRESSIVA")) << marked[0].toStdString();
    // The items' total stays at the 115,50 of the three in-range lines.
    EXPECT_TRUE(lines.contains("Total 115,50")) << lines.join("\n").toStdString();
}

TEST_F(FecQui80Test, EmptyRegisterStillPrintsItsTotals)
{
    // Register 0 has no rows; the form must still print the heading with a blank date and zero
    // totals.
    const cashreport::CashClosing closing = cashreport::ReadCashClosing(0);
    TFormfecQui80 form(closing, cashreport::ReadSoldItems(0), CompanyHeading());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("empty.pdf");
    report::ExportPdf(form, pdf);
    const QStringList lines = seed::Squeezed(seed::PdfText(pdf));
    for (const char* expected : {"Caixa...:0000000 Data..:", "Total 0,00", "DINHEIRO 0,00", "Total Geral 0,00"})
        EXPECT_TRUE(lines.contains(expected)) << expected << "\n" << lines.join("\n").toStdString();
}

}  // namespace
