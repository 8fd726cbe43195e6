/*
 * Checks TicketSettings, the twenty-line receipt settings file. It covers the defaults when the
 * file is absent, the rules applied to each line on save, reading back, short files and the static
 * field rules. SetUp and TearDown delete the file, so no test sees another's saved values.
 */
#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"
#include "sales/TicketSettings.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
class TicketSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(TicketSettings::filePath()); }
    void TearDown() override { QFile::remove(TicketSettings::filePath()); }
};
}

TEST_F(TicketSettingsTest, NoFileGivesTheDefaultsAndTheFirstSaveWritesTwentyLines)
{
    EXPECT_EQ(TicketSettings::filePath(), MorlestPath("varar/setup.INI"));
    TicketSettings s;
    // Loading fails without a file, yet the object keeps its defaults, and saving them writes all
    // twenty lines.
    EXPECT_FALSE(s.load());
    ASSERT_TRUE(s.save());
    const QStringList lines = SettingsFile::readLines(TicketSettings::filePath());
    EXPECT_EQ(lines, (QStringList{"Tx Opcional", "10", "5,00", "S", "S", "S", "S", "S", "15", "7", "    OBRIGADO",
                                  "  VOLTE SEMPRE.. ", "0", "0", "0", "", "N", "#27 + #118 + #140", "N", "8"}));
    EXPECT_TRUE(s.printReceipt());
    EXPECT_EQ(s.paperFeedLines(), 7);
    EXPECT_EQ(s.fontSize(), 8);
    EXPECT_EQ(s.printerName(), "");
}

TEST_F(TicketSettingsTest, SavingAppliesTheFieldRulesAndReadsBackTheSame)
{
    TicketSettings s;
    // Paper feed and service fee that do not convert are saved as 7 and 0. A cover charge with a
    // decimal comma is kept.
    s.setLine(TicketSettings::PaperFeed, "MUITAS");
    s.setLine(TicketSettings::ServiceFee, "DEZ");
    s.setLine(TicketSettings::CoverCharge, "7,5");
    // Item 11 is valid only where the list has twelve entries. Elsewhere it becomes 0, as does the
    // letter X.
    s.setLine(TicketSettings::PrinterKind1, "11");  // the twelfth item exists only on line 12
    s.setLine(TicketSettings::PrinterKind2, "11");
    s.setLine(TicketSettings::PrinterKind3, "X");
    s.setLine(TicketSettings::Printer, TicketSettings::kPreview);
    s.setLine(TicketSettings::PrintReceipt, "N");
    s.setLine(TicketSettings::FontSize, "GRANDE");
    ASSERT_TRUE(s.save());

    TicketSettings r;
    ASSERT_TRUE(r.load());
    EXPECT_EQ(r.line(TicketSettings::PaperFeed), "7");
    EXPECT_EQ(r.line(TicketSettings::ServiceFee), "0");
    EXPECT_EQ(r.line(TicketSettings::CoverCharge), "7,5");
    EXPECT_EQ(r.line(TicketSettings::PrinterKind1), "11");
    EXPECT_EQ(r.line(TicketSettings::PrinterKind2), "0");
    EXPECT_EQ(r.line(TicketSettings::PrinterKind3), "0");
    EXPECT_EQ(r.printerName(), "Visualizar");
    EXPECT_FALSE(r.printReceipt());
    // "GRANDE" is not a number, so the reader falls back to 7.
    EXPECT_EQ(r.fontSize(), 7); // the readers' fallback
    EXPECT_EQ(r.lines(), s.lines());

    // A short file: the missing lines read as empty, so the font size is the readers' 7
    // (as the receipt prints), and they are saved empty (the printer kinds as "0").
    ASSERT_TRUE(SettingsFile::writeLines(TicketSettings::filePath(), {"A", "1", "2", "N"}));
    TicketSettings shortFile;
    ASSERT_TRUE(shortFile.load());
    EXPECT_EQ(shortFile.line(3), "N");
    EXPECT_EQ(shortFile.line(TicketSettings::Message1), "");
    EXPECT_EQ(shortFile.line(TicketSettings::FontSize), "");
    EXPECT_EQ(shortFile.fontSize(), 7);
    ASSERT_TRUE(shortFile.save());
    const QStringList saved = SettingsFile::readLines(TicketSettings::filePath());
    ASSERT_EQ(saved.size(), 20);
    EXPECT_EQ(saved[TicketSettings::Message1], "");
    EXPECT_EQ(saved[TicketSettings::PrinterKind1], "0");
}

TEST_F(TicketSettingsTest, FieldRules)
{
    EXPECT_EQ(TicketSettings::yesNoOrYes("N"), "N");
    EXPECT_EQ(TicketSettings::yesNoOrYes("S"), "S");
    EXPECT_EQ(TicketSettings::yesNoOrYes("X"), "S");
    EXPECT_EQ(TicketSettings::yesNoOrYes(""), "S");
    // Only a decimal comma converts; a point gives "0". wholeOrSeven keeps the original text,
    // spaces included, when it is a whole number.
    EXPECT_EQ(TicketSettings::numberOrZero("12,5"), "12,5");
    EXPECT_EQ(TicketSettings::numberOrZero("12.5"), "0");
    EXPECT_EQ(TicketSettings::wholeOrSeven(" 9 "), " 9 ");
    EXPECT_EQ(TicketSettings::wholeOrSeven("9,5"), "7");
    // A count of 12 gives twelve printer kinds, and the other case shown gives eleven.
    EXPECT_EQ(TicketSettings::printerKinds(12).size(), 12);
    EXPECT_EQ(TicketSettings::printerKinds(13).size(), 11);
    EXPECT_EQ(TicketSettings::fontSizes().first(), "5");
    EXPECT_EQ(TicketSettings::fontSizes().last(), "14");
}
