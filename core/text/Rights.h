#pragma once

#include <QString>

// "S" when the rights mask holds the bit, else "N". The bit must be one of 1, 2, 4, ..., 128;
// any other bit, and a negative mask, answer "N".
QString CheckRightBit(int mask, int bit);
