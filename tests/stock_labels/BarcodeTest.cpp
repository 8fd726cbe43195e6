// The barcode of a product code: the symbology chosen and what libzint can draw.
#include "stock/Barcode.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Number of dark pixels of the bars drawn into a small picture.
int DarkPixels(const BarcodeChoice& symbol, bool* drawn)
{
    QImage img(400, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    *drawn = DrawBarcode(p, QRectF(0, 0, 400, 40), symbol, 2);
    p.end();
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 128;
    return dark;
}

}

TEST(Barcode, Ean13OnlyForThirteenDigitsThatMakeAValidSymbol)
{
    struct Case {
        const char* code;
        BarcodeKind kind;
        const char* data;
    };
    const Case cases[] = {
        {"7891234567895", BarcodeKind::Ean13, "7891234567895"},
        {" 7891234567895 ", BarcodeKind::Ean13, "7891234567895"},
        {"789123456789", BarcodeKind::Code39, "789123456789"},     // 12 digits
        {"78912345678951", BarcodeKind::Code39, "78912345678951"}, // 14 digits
        {"789123456789A", BarcodeKind::Code39, "789123456789A"},   // 13 characters with a letter
        {"7891234567890", BarcodeKind::Code39, "7891234567890"},   // wrong check digit
        {"000012", BarcodeKind::Code39, "000012"},
        {"", BarcodeKind::Code39, ""},
    };
    for (const Case& c : cases) {
        const BarcodeChoice b = ChooseBarcode(c.code);
        EXPECT_EQ(b.kind, c.kind) << c.code;
        EXPECT_EQ(b.data, c.data) << c.code;
    }
}

TEST(Barcode, DrawsWhatTheSymbologyCarriesAndFitsTheBox)
{
    bool drawn = false;
    EXPECT_GT(DarkPixels(ChooseBarcode("000012"), &drawn), 0);
    EXPECT_TRUE(drawn);
    EXPECT_GT(DarkPixels(ChooseBarcode("7891234567895"), &drawn), 0);
    EXPECT_TRUE(drawn);
    EXPECT_GE(BarcodeModules(ChooseBarcode("7891234567895")), 95);
    // Characters Code 39 does not carry, and an empty code, draw nothing.
    EXPECT_EQ(DarkPixels(ChooseBarcode("AÇÃO"), &drawn), 0);
    EXPECT_FALSE(drawn);
    EXPECT_EQ(DarkPixels(ChooseBarcode(""), &drawn), 0);
    EXPECT_FALSE(drawn);

    // A long code is narrowed to the box instead of running past it.
    const BarcodeChoice longCode = ChooseBarcode("ABCDEFGHIJKLMN");
    QImage img(200, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    ASSERT_TRUE(DrawBarcode(p, QRectF(0, 0, 100, 20), longCode, 5));
    p.end();
    for (int x = 101; x < 200; ++x)
        EXPECT_EQ(img.pixel(x, 10), qRgb(255, 255, 255)) << x;
    EXPECT_GT(BarcodeModules(longCode), 100);
}
