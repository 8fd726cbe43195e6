#pragma once

#include <QString>

// Number masks as the stored layouts and reports write them, always shown with a decimal
// comma and "." between thousands:
//   "0"  a digit, always shown        "#"  a digit, shown when significant
//   "."  the decimal point (shown ",") ","  anywhere: group thousands (shown ".")
//   "…" or '…' literal text; any other character is kept as it is.
// Up to three sections separated by ";": positive, negative (shown without the minus), zero.
// An empty or missing negative or zero section falls back to the first one. Values are
// rounded half away from zero on their decimal value; a value that rounds to zero is zero
// (no "-0,00"). An empty mask gives the plain form of FormatNumberForEdit.
QString FormatFloat(const QString& mask, double value);

// FormatFloat, right-aligned to width with at most 19 leading blanks; never cut.
QString FormatFloatPadded(const QString& mask, int width, double value);

// A plain SQL number literal with three decimals and a point: "4567.500", "-0.250".
QString FloatToSqlText(double value);

// "S" when the text is a number typed with a decimal comma, else "N".
QString IsValidNumber(const QString& text);

// Reads a number typed with a decimal comma (blanks around it allowed, no thousands
// separators). Returns false and leaves *value alone when the text is not a number.
bool TryParseNumber(const QString& text, double* value);

// An amount, quantity or percentage typed, as ReadTypedNumber (core/text/NumberEntry.h) reads
// it: false, *value left alone, for an empty text, no number, or one beyond the one range.
// *outOfRange, when given, says the text was a number but beyond the range.
bool TryParseAmount(const QString& text, double* value, bool* outOfRange = nullptr);
double ParseNumberOr(const QString& text, double fallback);

// Reads a whole number: digits with an optional sign, blanks around them allowed, nothing
// else. Returns false and leaves *value alone when the text is not one.
bool TryParseWholeNumber(const QString& text, int* value);
// The same for numbers beyond an int, such as a product's EAN-13 code.
bool TryParseWholeNumber64(const QString& text, qint64* value);
int WholeNumberOr(const QString& text, int fallback);

// The plain text of a number for an edit field: up to 15 significant digits, decimal
// comma, no thousands separators ("12,5", "3"); very large or very small values in
// exponent form ("1E20").
QString FormatNumberForEdit(double value);
