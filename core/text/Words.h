#pragma once

#include <QString>

// Numbers written out in Portuguese words, as the promissory note prints them.

// A group of three digits ("125"), or two for a one-decimal cents group ("05"):
// "cento e vinte e cinco"; an exact hundred is "Cem"; "000" gives "".
// Any other character throws ConversionError.
QString HundredsToWords(const QString& group);

// Digit text, optionally with a decimal comma, in words. Groups without a name (units,
// decimals) keep the blank that would separate the name: "1" gives "um ".
QString NumberToWords(const QString& text);

// An amount text with two decimals after the comma, or none, in reais and centavos:
// "5678,90" gives "cinco mil, seiscentos e setenta e oito reais e noventa centavos".
QString AmountToWords(const QString& text);
