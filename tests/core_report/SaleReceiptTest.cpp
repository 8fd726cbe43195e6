// Golden texts of the sale receipt.
#include "core/report/SaleReceipt.h"

#include <gtest/gtest.h>

namespace {

// Builds 20 empty settings lines and then sets the given indexes.
QStringList settingsWith(std::initializer_list<std::pair<int, QString>> lines)
{
    QStringList s;
    for (int i = 0; i < 20; ++i)
        s << QString();
    for (const auto& [i, v] : lines)
        s[i] = v;
    return s;
}

SaleReceiptInput sample()
{
    SaleReceiptInput in;
    in.controlNumber = 57;
    in.comanda = 12;
    // In these tests, index 6 "S" turns sending on, 9 gives the feed lines, 10 and 11 the closing
    // messages, 15 the output name, and 19 the font size.
    in.settings = settingsWith({{6, "S"}, {9, "2"}, {10, "    OBRIGADO"}, {11, "  VOLTE SEMPRE.. "}, {15, "Visualizar"},
                                {19, "8"}});
    in.companyName = "SALAO BELEZA PURA";
    in.companyAddress = "RUA DAS FLORES, 10";
    in.companyCity = "CAMPINAS";
    in.companyState = "SP";
    in.companyFax = "(19) 3232-0000";
    in.clientName = "MARIA DA SILVA";
    // Each line holds description, price, quantity and professional code. Code "07" finds
    // professional "7", as the JOANA line shows.
    in.lines = {{"CORTE FEMININO COM ESCOVA", 45.0, 1, "3"}, {"MANICURE", 12.5, 2, "07"}};
    in.professionals = {{"3", "ANA PAULA CARVALHO DE SOUZA"}, {"7", "JOANA"}};
    in.now = QDateTime(QDate(2026, 3, 9), QTime(9, 5, 7));
    return in;
}

TEST(SaleReceipt, GoldenWithDiscount)
{
    SaleReceiptInput in = sample();
    // r.total stays at the gross 70.0, while the printed net is 60,00.
    in.discount = 10;
    const SaleReceipt r = BuildSaleReceipt(in);
    const QStringList expected = {
        "             Controle: 0057",
        "SALAO BELEZA PURA",
        "RUA DAS FLORES, 10",
        "CAMPINAS  -  SP",
        "FONE:(19) 3232-0000 - Servico :0012",
        "Cliente.:MARIA DA SILVA",
        "09/03/26  -  09:05:07",
        "======================================",
        "Descricao           Valor Qtdes Total",
        "======================================",
        "CORTE FEMININO   45,00    1,0    45,00",
        "Atend: ANA PAULA CARVALHO D",
        "MANICURE         12,50    2,0    25,00",
        "Atend: JOANA",
        "--------------------------------------",
        "Total                            70,00",
        "Descontos                        10,00",
        "                           -------------",
        "Total                            60,00",
        "",
        "-------------------------------",
        "    OBRIGADO",
        "  VOLTE SEMPRE.. ",
        "-------------------------------",
        "",
        "",
    };
    EXPECT_EQ(r.lines, expected);
    EXPECT_DOUBLE_EQ(r.total, 70.0);
    EXPECT_EQ(r.fontSize, 8);
    EXPECT_TRUE(r.send);
    EXPECT_EQ(r.outputName, "Visualizar");
    // The separator and amount lines are all exactly 38 characters. The Atend line shows the name
    // cut to 20 characters.
    for (int i : {7, 9, 10, 12, 14, 15, 16, 18})
        EXPECT_EQ(r.lines[i].size(), 38) << i;

    RichCupom buffer;
    buffer.add("old receipt");
    // The buffer's earlier line is gone, so filling replaces the content rather than appending.
    FillRichCupom(buffer, r);
    EXPECT_EQ(buffer.lines(), expected);
    EXPECT_EQ(buffer.fontSize(), 8);
}

TEST(SaleReceipt, DiscountBlockOnlyWithADiscountAndNegativeDiscountAddsUp)
{
    SaleReceiptInput in = sample();
    in.discount = 0;
    QStringList lines = BuildSaleReceipt(in).lines;
    EXPECT_FALSE(lines.join('\n').contains("Descontos"));
    // With no discount, only one Total line remains, and the blank line moves up to index 16.
    EXPECT_EQ(lines.count("Total                            70,00"), 1);
    EXPECT_EQ(lines[16], "");

    // A negative discount prints as -5,00 and is subtracted, so the net is 70+5 = 75.
    in.discount = -5;
    lines = BuildSaleReceipt(in).lines;
    EXPECT_EQ(lines[16], "Descontos                        -5,00");
    EXPECT_EQ(lines[18], "Total                            75,00");
}

TEST(SaleReceipt, SettingsDecideMessagesFeedAndFont)
{
    struct Case {
        QStringList settings;
        QStringList tail;  // from the line after the empty one
        int fontSize;
        bool send;
    };
    // The closing messages sit between two rules of 31 dashes.
    const QString dashes(31, '-');
    const std::vector<Case> cases = {
        // Blank messages are left out; feed and font not integers: 7 and 7.
        {settingsWith({{6, "N"}, {9, "sete"}, {10, "   "}, {11, ""}, {19, "grande"}}),
         {dashes, dashes, "", "", "", "", "", "", ""}, 7, false},
        // A missing file (no lines at all): the receipt is built but not sent.
        {{}, {dashes, dashes, "", "", "", "", "", "", ""}, 7, false},
        // Only the second message; no feed lines.
        {settingsWith({{6, "S"}, {9, "0"}, {11, "VOLTE"}, {19, "10"}}), {dashes, "VOLTE", dashes}, 10, true},
    };
    for (const Case& c : cases) {
        SaleReceiptInput in = sample();
        in.settings = c.settings;
        const SaleReceipt r = BuildSaleReceipt(in);
        // Index 17 is the line after the blank one, since sample() has no discount block.
        EXPECT_EQ(r.lines.mid(17), c.tail) << c.settings.join('|').toStdString();
        EXPECT_EQ(r.fontSize, c.fontSize);
        EXPECT_EQ(r.send, c.send);
    }
}

TEST(SaleReceipt, NumbersWiderThanTheirColumnAreNotCutAndUnknownProfessionalPrintsAtendAlone)
{
    SaleReceiptInput in = sample();
    // Code 99 matches no professional. The amount is wider than its column.
    in.lines = {{"ALISAMENTO", 1234.5, 1, "99"}};
    const SaleReceipt r = BuildSaleReceipt(in);
    // The line grows to 39 characters instead of cutting digits.
    EXPECT_EQ(r.lines[10], "ALISAMENTO      1234,50    1,0  1234,50");
    EXPECT_EQ(r.lines[10].size(), 39);
    EXPECT_EQ(r.lines[11], "Atend: ");
    // Without a discount the Total line sits at 13, right after the rule.
    EXPECT_EQ(r.lines[13], "Total                          1234,50");
    // Controle with more than four digits keeps them all.
    in.controlNumber = 123456;
    EXPECT_EQ(BuildSaleReceipt(in).lines[0], "             Controle: 123456");
}

}  // namespace
