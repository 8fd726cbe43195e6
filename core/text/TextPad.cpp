#include "core/text/TextPad.h"

#include <algorithm>

namespace {
constexpr qsizetype kMaxFill = 150;
}

QString PadRight(const QString& text, int width)
{
    if (width <= 0)
        return {};
    if (width <= text.size())
        return text.left(width);
    // Built at its final size: this runs once per printed line.
    const qsizetype fill = std::min<qsizetype>(width - text.size(), kMaxFill);
    QString out = text;
    out.resize(text.size() + fill, QLatin1Char(' '));
    return out;
}

QString RepeatText(const QString& text, int count)
{
    if (count <= 0)
        return {};
    return text.repeated(count);
}
