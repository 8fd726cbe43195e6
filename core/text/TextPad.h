#pragma once

#include <QString>

// Fixed-width columns of text receipts and reports.

// The text filled with blanks on the right (at most 150) and cut to width; "" for width <= 0.
QString PadRight(const QString& text, int width);

// The text repeated count times; "" for count <= 0.
QString RepeatText(const QString& text, int count);
