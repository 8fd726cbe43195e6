// The label sheets' layout files: the readers' two sets of defaults and the layout windows'.
#include "LabelSeed.h"

#include "core/data/SettingsFile.h"
#include "stock/LabelLayoutFiles.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace labelsfx;
using report::LabelSheetGeometry;

namespace {

void Write(const QString& path, const QStringList& lines)
{
    ASSERT_TRUE(SettingsFile::writeLines(path, lines));
}

void ExpectGeometry(const LabelSheetGeometry& g, int pitch, std::vector<int> lefts, int top, const char* what)
{
    EXPECT_EQ(g.rowPitchPx, pitch) << what;
    EXPECT_EQ(g.columnLeftPx, lefts) << what;
    EXPECT_EQ(g.topMarginMm, top) << what;
}

struct LayoutFiles : ::testing::Test {
    void SetUp() override { RemoveLayoutFiles(); }
    void TearDown() override { RemoveLayoutFiles(); }
};

}

TEST_F(LayoutFiles, BarcodeSheetsWithoutAFileAndWithBadLines)
{
    EXPECT_TRUE(labels::BarcodeLayoutPath().endsWith("/varar/etiqueta1.INI"));
    labels::BarcodeSheetLayout bar = labels::ReadBarcodeSheetLayout();
    ExpectGeometry(bar.geometry, 71, {8, 184, 360, 536}, 7, "sem arquivo");
    EXPECT_EQ(bar.fontSize, 7);
    ExpectGeometry(labels::ReadComposerSheetLayout(), 71, {8, 184, 360, 536}, 7, "composer sem arquivo");

    // Written by the layout window: six lines, so the font size takes the second default.
    Write(labels::BarcodeLayoutPath(), {"60", "20", "200", "380", "560", "9"});
    bar = labels::ReadBarcodeSheetLayout();
    ExpectGeometry(bar.geometry, 60, {20, 200, 380, 560}, 9, "seis linhas");
    EXPECT_EQ(bar.fontSize, 6);
    ExpectGeometry(labels::ReadComposerSheetLayout(), 60, {20, 200, 380, 560}, 9, "composer seis linhas");

    // Lines that are not whole numbers, and a short file.
    Write(labels::BarcodeLayoutPath(), {"x", "20", "", "380,5", "560", "9", "ignorada", "8"});
    bar = labels::ReadBarcodeSheetLayout();
    ExpectGeometry(bar.geometry, 64, {20, 213, 385, 560}, 9, "linhas ruins");
    EXPECT_EQ(bar.fontSize, 8);
    ExpectGeometry(labels::ReadComposerSheetLayout(), 71, {20, 184, 360, 560}, 9, "composer linhas ruins");

    Write(labels::BarcodeLayoutPath(), {"50"});
    bar = labels::ReadBarcodeSheetLayout();
    ExpectGeometry(bar.geometry, 50, {30, 213, 385, 565}, 11, "arquivo curto");
    EXPECT_EQ(bar.fontSize, 6);
    ExpectGeometry(labels::ReadComposerSheetLayout(), 50, {8, 184, 360, 536}, 7, "composer arquivo curto");
}

TEST_F(LayoutFiles, SimpleSheetReadsLinesZeroToFiveAndEight)
{
    EXPECT_TRUE(labels::SimpleLayoutPath().endsWith("/varar/etiqueta2.INI"));
    ExpectGeometry(labels::ReadSimpleSheetLayout(), 80, {1, 150, 300, 450, 600}, 12, "sem arquivo");
    Write(labels::SimpleLayoutPath(), {"57", "4", "109", "213", "322", "428", "534", "640", "15"});
    ExpectGeometry(labels::ReadSimpleSheetLayout(), 57, {4, 109, 213, 322, 428}, 15, "janela");
    Write(labels::SimpleLayoutPath(), {"57", "a", "109"});
    ExpectGeometry(labels::ReadSimpleSheetLayout(), 57, {1, 109, 300, 450, 600}, 12, "curto");
}

TEST_F(LayoutFiles, LayoutWindowFieldsKeepTheirDefaultsForMissingLines)
{
    const QStringList d1 = labels::BarcodeLayoutDefaults();
    EXPECT_EQ(d1, QStringList({"64", "30", "213", "385", "565", "11"}));
    EXPECT_EQ(labels::SimpleLayoutDefaults(), QStringList({"57", "4", "109", "213", "322", "428", "534", "640", "12"}));
    EXPECT_EQ(labels::LoadLayoutFields(labels::BarcodeLayoutPath(), d1), d1);

    Write(labels::BarcodeLayoutPath(), {"70", "abc"});
    EXPECT_EQ(labels::LoadLayoutFields(labels::BarcodeLayoutPath(), d1),
              QStringList({"70", "abc", "213", "385", "565", "11"}));

    QString error;
    ASSERT_TRUE(labels::SaveLayoutFields(labels::BarcodeLayoutPath(), {" 61 ", "31", "214", "386", "566", "12 "}, &error));
    EXPECT_EQ(SettingsFile::readLines(labels::BarcodeLayoutPath()), QStringList({"61", "31", "214", "386", "566", "12"}));
}
