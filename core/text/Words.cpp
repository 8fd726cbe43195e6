#include "core/text/Words.h"

#include "core/text/ConversionError.h"

#include <QStringList>

namespace {

const char* const kUnits[20] = {"",       "um",       "dois",      "três",      "quatro",
                                "cinco",  "seis",     "sete",      "oito",      "nove",
                                "dez",    "onze",     "doze",      "treze",     "quatorze",
                                "quinze", "dezesseis", "dezessete", "dezoito",  "dezenove"};
const char* const kTens[10] = {"", "", "vinte", "trinta", "quarenta", "cinquenta",
                               "sessenta", "setenta", "oitenta", "noventa"};
const char* const kHundreds[10] = {"",           "cento",      "duzentos",   "trezentos",
                                   "quatrocentos", "quinhentos", "seiscentos", "setecentos",
                                   "oitocentos", "novecentos"};

struct GroupName {
    const char* singular;
    const char* plural;
};

// Group 0 holds the decimals, group 1 the units, then thousands, millions and so on.
const GroupName kNumberNames[6] = {{"", ""},           {"", ""},
                                   {"mil", "mil"},     {"milhão", "milhões"},
                                   {"bilhão", "bilhões"}, {"trilhão", "trilhões"}};
const GroupName kAmountNames[6] = {{"centavo", "centavos"}, {"real", "reais"},
                                   {"mil", "mil"},         {"milhão", "milhões"},
                                   {"bilhão", "bilhões"},  {"trilhão", "trilhões"}};

QString Word(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

int DigitAt(const QString& group, qsizetype index)
{
    return group[index].unicode() - '0';
}

QString ToWords(const QString& text, bool amount)
{
    QStringList groups;
    QString integerPart = text;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        groups << QLatin1Char('0') + text.mid(comma + 1, 2);
        integerPart = text.left(comma);
    } else {
        groups << QStringLiteral("000");
    }
    for (qsizetype end = integerPart.size(); end > 0; end -= 3) {
        const qsizetype start = end >= 3 ? end - 3 : 0;
        groups << integerPart.mid(start, end - start).rightJustified(3, QLatin1Char('0'));
    }
    if (groups.size() > 6)
        throw ConversionError("'" + text.toStdString() + "' has too many digits to write out");

    const GroupName* names = amount ? kAmountNames : kNumberNames;
    const QString none = QStringLiteral("000");
    QString result;
    int written = 0;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString& group = groups[i];
        if (group == none)
            continue;
        const bool singular = group == QLatin1String("001") && !(i == 1 && groups.size() > 2);
        QString words = HundredsToWords(group) + QLatin1Char(' ') +
                        Word(singular ? names[i].singular : names[i].plural);
        if (amount && i == 2 && groups[1] == none)
            words += QStringLiteral(" reais");
        if (amount && i >= 3 && groups[1] == none && groups[2] == none)
            words += QStringLiteral(" de reais");
        // Groups are walked from the lowest up, so each one goes in front of the text so far.
        if (written == 0)
            result = words;
        else if (written == 1)
            result = words + QStringLiteral(" e ") + result;
        else
            result = words + QStringLiteral(", ") + result;
        ++written;
    }
    return result;
}

} // namespace

QString HundredsToWords(const QString& group)
{
    bool digitsOnly = group.size() == 2 || group.size() == 3;
    for (QChar c : group)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitsOnly)
        throw ConversionError("'" + group.toStdString() + "' is not a group of digits");

    QString out;
    const int hundreds = DigitAt(group, 0);
    const QStringView rest = QStringView(group).mid(1);
    if (hundreds == 1)
        out = rest.count(QLatin1Char('0')) == rest.size() ? QStringLiteral("Cem") : Word(kHundreds[1]);
    else if (hundreds > 1)
        out = Word(kHundreds[hundreds]);

    const int n = rest.toInt();
    if (n == 0)
        return out;
    if (!out.isEmpty())
        out += QStringLiteral(" e ");
    if (n >= 20) {
        out += Word(kTens[n / 10]);
        if (n % 10 != 0)
            out += QStringLiteral(" e ") + Word(kUnits[n % 10]);
    } else {
        out += Word(kUnits[n]);
    }
    return out;
}

QString NumberToWords(const QString& text)
{
    return ToWords(text, false);
}

QString AmountToWords(const QString& text)
{
    return ToWords(text, true);
}
