#include "core/text/Rights.h"

QString CheckRightBit(int mask, int bit)
{
    const bool singleKnownBit = bit >= 1 && bit <= 128 && (bit & (bit - 1)) == 0;
    if (!singleKnownBit || mask < 0)
        return QStringLiteral("N");
    return (mask & bit) != 0 ? QStringLiteral("S") : QStringLiteral("N");
}
