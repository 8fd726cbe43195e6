/*
 * Paints the ribbon buttons' icons at run time instead of loading image files. A table, built on
 * first use and shared afterwards, maps an icon key to a colour and a short white sign. RibbonIcon
 * looks the key up, falling back to a grey square with a question mark. It then fills a rounded
 * square with a top-to-bottom gradient of that colour and centres the sign on it.
 */
#include "app/RibbonIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// Nominal icon edge in pixels; RibbonIcon paints at twice this, 64, and QIcon scales the pixmap
// down to whatever size a button asks for.
constexpr int kIconSize = 32;
}

namespace {
struct IconLook {
    QColor colour;
    QString glyph;
};

const QHash<QString, IconLook>& looks()
{
    // Keys are matched against the icon names the launcher table gives; a key missing here is not
    // an error, it only draws the grey fallback.
    static const QHash<QString, IconLook> l = {
        {"sale", {QColor(0xd3, 0x54, 0x00), QString::fromUtf8("\u2702")}},
        {"agenda", {QColor(0x29, 0x80, 0xb9), QString::fromUtf8("\u25a6")}},
        {"cash", {QColor(0x27, 0xae, 0x60), "$"}},
        {"product", {QColor(0x8e, 0x44, 0xad), QString::fromUtf8("\u25a3")}},
        {"client", {QColor(0x16, 0xa0, 0x85), QString::fromUtf8("\u263a")}},
        {"print", {QColor(0x34, 0x49, 0x5e), QString::fromUtf8("\u25a4")}},
        {"stock", {QColor(0xa0, 0x6a, 0x2c), QString::fromUtf8("\u21c5")}},
        {"expense", {QColor(0xc0, 0x39, 0x2b), "-$"}},
        {"edit", {QColor(0x7f, 0x8c, 0x8d), QString::fromUtf8("\u270e")}},
        {"report", {QColor(0x2c, 0x3e, 0x50), QString::fromUtf8("\u2630")}},
        {"money", {QColor(0x27, 0xae, 0x60), "%"}},
        {"list", {QColor(0x34, 0x98, 0xdb), QString::fromUtf8("\u2261")}},
        {"birthday", {QColor(0xe9, 0x1e, 0x63), QString::fromUtf8("\u2605")}},
        {"supplier", {QColor(0x6d, 0x4c, 0x41), QString::fromUtf8("\u2691")}},
        {"mail", {QColor(0x00, 0x96, 0x88), "@"}},
        {"barcode", {QColor(0x21, 0x21, 0x21), "|||"}},
        {"staff", {QColor(0x5e, 0x35, 0xb1), QString::fromUtf8("\u263b")}},
        {"chart", {QColor(0xf3, 0x9c, 0x12), QString::fromUtf8("\u2587")}},
        {"company", {QColor(0x1e, 0x88, 0xe5), QString::fromUtf8("\u2302")}},
        {"key", {QColor(0xb7, 0x95, 0x0b), "***"}},
        {"network", {QColor(0x00, 0x83, 0x8f), QString::fromUtf8("\u21c4")}},
        {"picture", {QColor(0x43, 0xa0, 0x47), QString::fromUtf8("\u25a8")}},
        {"erase", {QColor(0x7b, 0x1f, 0xa2), QString::fromUtf8("\u2672")}},
        {"cancel", {QColor(0xc6, 0x28, 0x28), QString::fromUtf8("\u2716")}},
        {"backup", {QColor(0x45, 0x5a, 0x64), QString::fromUtf8("\u21ba")}},
        {"design", {QColor(0xff, 0x6f, 0x00), QString::fromUtf8("\u25d0")}},
        {"exit", {QColor(0xb7, 0x1c, 0x1c), QString::fromUtf8("\u2715")}},
    };
    return l;
}
}

QIcon RibbonIcon(const QString& key)
{
    const IconLook look = looks().value(key, IconLook{QColor(0x80, 0x80, 0x80), "?"});
    const int size = kIconSize * 2; // drawn at twice the size for sharp scaling
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath face;
    // Inset by 2 pixels on every side so the antialiased edge stays inside the 64-pixel pixmap;
    // the corner radius is 14 of those 64 pixels.
    face.addRoundedRect(QRectF(2, 2, size - 4, size - 4), 14, 14);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, look.colour.lighter(125));
    g.setColorAt(1, look.colour.darker(110));
    p.fillPath(face, g);
    p.setPen(Qt::white);
    QFont f;
    f.setBold(true);
    // Signs of more than one character, such as "|||" or "-$", get a third of the edge (21 pixels)
    // so they fit across the square; single characters get half (32 pixels).
    f.setPixelSize(look.glyph.size() > 1 ? size / 3 : size / 2);
    p.setFont(f);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, look.glyph);
    // The painter must finish before the pixmap is handed to QIcon.
    p.end();
    return QIcon(pm);
}
