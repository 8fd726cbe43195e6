#include "core/text/ConversionError.h"
#include "core/text/Words.h"

#include <gtest/gtest.h>

namespace {

struct WordsCase {
    const char* text;
    const char* expected;
};

TEST(HundredsToWords, Groups)
{
    const WordsCase cases[] = {
        {"100", "Cem"},
        {"101", "cento e um"},
        {"110", "cento e dez"},
        {"200", "duzentos"},
        {"999", "novecentos e noventa e nove"},
        {"019", "dezenove"},
        {"020", "vinte"},
        {"021", "vinte e um"},
        {"503", "quinhentos e três"},
        {"000", ""},
        {"05", "cinco"}, // a one-decimal cents group
    };
    for (const WordsCase& c : cases)
        EXPECT_EQ(HundredsToWords(QString::fromUtf8(c.text)).toStdString(), c.expected) << c.text;
}

TEST(NumberToWords, PlainNumbersKeepTheBlankOfTheUnnamedGroups)
{
    const WordsCase cases[] = {
        {"1", "um "},
        {"2023", "dois mil e vinte e três "},
        {"1000", "um mil"},
        {"1000500", "um milhão e quinhentos "},
        {"100", "Cem "},
        {"2000000", "dois milhões"},
        {"1234567", "um milhão, duzentos e trinta e quatro mil e quinhentos e sessenta e sete "},
        {"12,5", "doze  e cinco "},
        {"0", ""},
        {"", ""},
    };
    for (const WordsCase& c : cases)
        EXPECT_EQ(NumberToWords(QString::fromUtf8(c.text)).toStdString(), c.expected) << c.text;
}

TEST(AmountToWords, ReaisAndCentavos)
{
    const WordsCase cases[] = {
        {"1,00", "um real"},
        {"0,50", "cinquenta centavos"},
        {"2,50", "dois reais e cinquenta centavos"},
        {"100,00", "Cem reais"},
        {"1001,00", "um mil e um reais"},
        {"5678,90", "cinco mil, seiscentos e setenta e oito reais e noventa centavos"},
        {"2000000,00", "dois milhões de reais"},
        {"1000500,00", "um milhão e quinhentos reais"},
        {"0,01", "um centavo"},
        {"3000,00", "três mil reais"},
        {"1000000000,00", "um bilhão de reais"},
        {"150", "cento e cinquenta reais"},
    };
    for (const WordsCase& c : cases)
        EXPECT_EQ(AmountToWords(QString::fromUtf8(c.text)).toStdString(), c.expected) << c.text;
}

TEST(AmountToWords, OnlyDigitsAroundTheComma)
{
    for (const char* text : {"-5,00", "12x", "1.000,00", "1 000"}) {
        EXPECT_THROW(AmountToWords(QString::fromUtf8(text)), ConversionError) << text;
        EXPECT_THROW(NumberToWords(QString::fromUtf8(text)), ConversionError) << text;
    }
    for (const char* group : {"1a0", "1", "1000", ""})
        EXPECT_THROW(HundredsToWords(QString::fromUtf8(group)), ConversionError) << group;
}

} // namespace
