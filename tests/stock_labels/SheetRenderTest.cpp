// The label sheets rendered to PDF: their texts, where their labels stand, and barcodes
// that a reader decodes back to the product codes.
#include "LabelSeed.h"

#include "core/data/SettingsFile.h"
#include "core/data/Sql.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportOutput.h"
#include "stock/LabelLayoutFiles.h"
#include "stock/ProductLabels.h"
#include "stock/UnitEtiqBar.h"
#include "stock/UnitEtiqBar3.h"
#include "stock/UnitEtiqSimpQui.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace labelsfx;
using report::px;

namespace {

QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every symbol a barcode reader finds on the PDF's pages rendered at 300 dpi, as
// "TYPE:data" (each symbol once).
QSet<QString> DecodePdf(report::Layout& layout)
{
    const QString zbar = QStandardPaths::findExecutable("zbarimg");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    EXPECT_FALSE(zbar.isEmpty()) << "zbarimg missing: run scripts/install (zbar-tools)";
    EXPECT_FALSE(pdftoppm.isEmpty()) << "pdftoppm missing: run scripts/install (poppler-utils)";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("labels.pdf");
    report::ExportPdf(layout, pdf);
    Run(pdftoppm, {"-r", "300", "-png", pdf, dir.filePath("page")});
    QSet<QString> found;
    for (const QString& png : QDir(dir.path()).entryList({"page*.png"}))
        for (const QString& line : Run(zbar, {"-q", dir.filePath(png)}).split('\n', Qt::SkipEmptyParts))
            found << line.trimmed();
    return found;
}

struct SheetRender : ::testing::Test {
    void SetUp() override { RemoveLayoutFiles(); }
    void TearDown() override { RemoveLayoutFiles(); }
};

}

TEST_F(SheetRender, BarcodeSheetDecodesBackToTheProductCodes)
{
    SeedProducts({{"000012", "ESMALTE", 15.5}, {"7891234567895", "XAMPU", 10}, {"ABC-1", "CREME", 7},
                  {"7891234567890", "CODIGO ERRADO", 1}});
    const auto products = labels::ProductsInRange("000000", "ZZZ", labels::PriceText::None);
    ASSERT_EQ(products.size(), 4u);
    TFormEtiqBar sheet(labels::ToSheetRows(labels::BarcodeLabelRows(products, 0, 4)), report::PageSize::Letter, 4,
                       "SALAO BELA VISTA DA SERRA GRANDE");
    EXPECT_EQ(DecodePdf(sheet), (QSet<QString>{"CODE-39:000012", "EAN-13:7891234567895", "CODE-39:ABC-1",
                                               "CODE-39:7891234567890"}));

    const QString text = report::RenderText(sheet);
    EXPECT_TRUE(text.contains("SALAO BELA VISTA DA S")) << text.toStdString();   // the first 20 characters
    EXPECT_FALSE(text.contains("SALAO BELA VISTA DA SE"));
    EXPECT_TRUE(text.contains("CODIGO ERRADO"));
    // Without the price the code line is the code and one blank.
    EXPECT_FALSE(text.contains("10,00"));
}

TEST_F(SheetRender, ColumnsBarcodesAndFontFollowTheLayoutFile)
{
    SeedNumbered(2);
    const auto rows = labels::ToSheetRows(
        labels::BarcodeLabelRows(labels::ProductsInRange("000001", "000002", labels::PriceText::Formatted), 0, 2));
    {
        TFormEtiqBar sheet(rows, report::PageSize::A4, 2, "SALAO");
        EXPECT_EQ(sheet.pageSize(), report::PageSize::A4);
        EXPECT_DOUBLE_EQ(sheet.margins().top, 7);
        EXPECT_DOUBLE_EQ(sheet.detail().height(), px(71));
        EXPECT_DOUBLE_EQ(sheet.font().pointSizeF(), 7);
        EXPECT_DOUBLE_EQ(sheet.element("Barcode2")->rect().x(), px(184));
        // Columns past the labels per row print nothing, their company line included.
        EXPECT_FALSE(sheet.element("Barcode3"));
        EXPECT_FALSE(sheet.element("Empresa3"));
        const QString text = report::RenderText(sheet);
        EXPECT_TRUE(text.contains("000001 1,50")) << text.toStdString();
        EXPECT_TRUE(text.contains("000002 2,50"));
    }
    ASSERT_TRUE(SettingsFile::writeLines(labels::BarcodeLayoutPath(), {"60", "20", "250", "480", "700", "15"}));
    TFormEtiqBar moved(rows, report::PageSize::Letter, 4, "SALAO");
    EXPECT_DOUBLE_EQ(moved.margins().top, 15);
    EXPECT_DOUBLE_EQ(moved.detail().height(), px(60));
    EXPECT_DOUBLE_EQ(moved.font().pointSizeF(), 6);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_DOUBLE_EQ(moved.element(QString("Barcode%1").arg(c))->rect().x(), moved.columnX(c)) << c;
        EXPECT_DOUBLE_EQ(moved.element(QString("Empresa%1").arg(c))->rect().x(), moved.columnX(c)) << c;
    }
    EXPECT_DOUBLE_EQ(moved.columnX(2), px(250));
    EXPECT_EQ(DecodePdf(moved), (QSet<QString>{"CODE-39:000001", "CODE-39:000002"}));
}

TEST_F(SheetRender, ComposerSheetPrintsOnlyTheRowsWithAProduct)
{
    SeedNumbered(3);
    ExecSql("UPDATE EMPRESA SET EMPRESA = ?", {"SALAO DA PRACA CENTRAL DE MODAS"});
    QStringList lines(15);
    lines[0] = "1";
    lines[2] = "000003";
    lines[3] = "777";
    TFormEtiqBar3 sheet(labels::ToSheetRows(labels::ComposerRows(lines)), labels::CompanyNameOnFile());
    EXPECT_EQ(sheet.pageSize(), report::PageSize::A4);
    EXPECT_EQ(DecodePdf(sheet), (QSet<QString>{"CODE-39:000001", "CODE-39:000003"}));
    const QString text = report::RenderText(sheet);
    EXPECT_TRUE(text.contains("Cod:000001")) << text.toStdString();
    EXPECT_TRUE(text.contains("R$:        1,50"));
    EXPECT_TRUE(text.contains("SALAO DA PRACA CENTRAL DE"));
    EXPECT_FALSE(text.contains("DE MODAS"));  // the first 25 characters
    EXPECT_FALSE(text.contains("000002"));
    EXPECT_EQ(text.count("Cod:"), 8);  // two rows of four
}

TEST_F(SheetRender, SimpleSheetFiveToARowWithPricesAndBarcodes)
{
    SeedProducts({{"000001", "ESMALTE VERMELHO CLARO", 15.5}, {"000002", "XAMPU", QVariant()},
                  {"000003", "CREME", 3}, {"000004", "GEL", 4}, {"000005", "TONICO", 5}, {"000006", "LACA", 6},
                  {"000007", "CERA", 7}});
    const auto rows = labels::ToSheetRows(
        labels::SimpleLabelRows(labels::ProductsInRange("000001", "000007", labels::PriceText::Plain)));
    TFormEtiqSimpQui sheet(rows, report::PageSize::Letter);
    EXPECT_DOUBLE_EQ(sheet.margins().top, 12);
    EXPECT_DOUBLE_EQ(sheet.detail().height(), px(80));
    EXPECT_DOUBLE_EQ(sheet.columnX(5), px(600));
    const QString text = report::RenderText(sheet);
    EXPECT_TRUE(text.contains("ESMALTE VERMELH")) << text.toStdString();  // 15 characters
    EXPECT_FALSE(text.contains("ESMALTE VERMELHO"));
    EXPECT_TRUE(text.contains("R$ 15,50"));
    EXPECT_TRUE(text.contains("R$ 0,00"));  // no price
    EXPECT_EQ(text.count("CERA"), 4);
    QSet<QString> want;
    for (int i = 1; i <= 7; ++i)
        want << QString("CODE-39:%1").arg(i, 6, 10, QChar('0'));
    EXPECT_EQ(DecodePdf(sheet), want);

    ASSERT_TRUE(SettingsFile::writeLines(labels::SimpleLayoutPath(),
                                         {"57", "4", "109", "213", "322", "428", "534", "640", "14"}));
    TFormEtiqSimpQui moved(rows, report::PageSize::A4);
    EXPECT_DOUBLE_EQ(moved.margins().top, 14);
    EXPECT_DOUBLE_EQ(moved.element("Barcode3")->rect().x(), px(213));
}

// Long codes on the simple sheet: a valid EAN-13 is drawn as EAN-13, a Code 39 as wide as
// the label allows with its narrow bar at 0,25 mm or more, and read back at 300 dpi; a code
// whose bars cannot be that wide (13 digits with a wrong check digit are Code 39 too) prints
// as text and no bars at all.
TEST_F(SheetRender, SimpleSheetBarcodesDecodeAt300Dpi)
{
    SeedProducts({{"7896004000015", "XAMPU", 10}, {"L0NG-CODE-XYZ1", "CREME", 7}, {"000012", "ESMALTE", 15.5},
                  {"123456789", "GEL", 4}, {"ABC-1", "LACA", 6}, {"7891234567890", "CODIGO ERRADO", 1}});
    const auto products = labels::ProductsInRange("0", "ZZZ", labels::PriceText::Plain);
    ASSERT_EQ(products.size(), 6u);
    EXPECT_EQ(labels::CodesWithoutSimpleBarcode(products), QStringList({"7891234567890", "L0NG-CODE-XYZ1"}));
    TFormEtiqSimpQui sheet(labels::ToSheetRows(labels::SimpleLabelRows(products)), report::PageSize::Letter);
    EXPECT_EQ(DecodePdf(sheet), (QSet<QString>{"EAN-13:7896004000015", "CODE-39:000012", "CODE-39:123456789",
                                               "CODE-39:ABC-1"}));
    for (const labels::LabelProduct& p : products) {
        const labels::SimpleBarcode b = labels::SimpleLabelBarcode(p.code);
        if (b.fits) {
            EXPECT_GE(b.narrowBarMm, 0.25) << p.code.toStdString();
            EXPECT_LE(b.units * b.unitMm, labels::kSimpleBarcodeWidthMm + 1e-9) << p.code.toStdString();
        }
    }
}

TEST_F(SheetRender, AnEmptyRangePrintsAnEmptySheet)
{
    SeedNumbered(2);
    TFormEtiqBar sheet(labels::ToSheetRows(labels::BarcodeLabelRows(
                           labels::ProductsInRange("9", "99", labels::PriceText::Formatted), 0, 4)),
                       report::PageSize::Letter, 4, "SALAO");
    EXPECT_EQ(report::PageCount(sheet), 1);
    EXPECT_TRUE(DecodePdf(sheet).isEmpty());
}

// The barcode font's bars stand below the text above them on every label, so the price (and
// on the composer sheet the name) stays readable.
TEST_F(SheetRender, BarcodeBarsNeverCoverTheTextAboveThem)
{
    SeedNumbered(5);
    const auto rows = labels::ToSheetRows(
        labels::SimpleLabelRows(labels::ProductsInRange("000001", "000005", labels::PriceText::Plain)));
    TFormEtiqSimpQui simple(rows, report::PageSize::Letter);
    QStringList lines(15);
    lines[0] = "1";
    TFormEtiqBar3 composer(labels::ToSheetRows(labels::ComposerRows(lines)), "SALAO");
    for (report::Layout* layout : {static_cast<report::Layout*>(&simple), static_cast<report::Layout*>(&composer)}) {
        const report::Document doc = report::Render(*layout);
        int checked = 0;
        for (const report::RenderedPage& page : doc.pages)
            for (const report::PlacedItem& bars : page.items) {
                if (bars.kind != report::PlacedItem::Kind::Custom)
                    continue;
                for (const report::PlacedItem& text : page.items)
                    if (text.kind == report::PlacedItem::Kind::Text && text.bandSeq == bars.bandSeq &&
                        text.rect.top() < bars.rect.top() && std::abs(text.rect.left() - bars.rect.left()) < 0.01) {
                        EXPECT_LE(text.rect.bottom(), bars.rect.top()) << text.text.toStdString();
                        ++checked;
                    }
            }
        EXPECT_GT(checked, 0);
    }
}
