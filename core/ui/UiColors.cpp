#include "core/ui/UiColors.h"

#include "core/text/ConversionError.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

QColor ToQColor(TColor color)
{
    if (color > 0x00FFFFFFu)
        return {};
    return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

QColor ColorFromText(const QString& text)
{
    return ToQColor(TextToColor(text));
}

TColor SchemeColor(const QString& text)
{
    try {
        return TextToColor(text);
    } catch (const ConversionError&) {
        return clNone;
    }
}

TColor FromQColor(const QColor& color)
{
    if (!color.isValid())
        return clNone;
    return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8) |
           (static_cast<TColor>(color.blue()) << 16);
}

void SetPanelColor(QWidget* panel, const QColor& color)
{
    if (!panel || !color.isValid())
        return;
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, color);
    // A memo or grid painted with the card's colour fills its text area with it too;
    // plain panels leave Base alone so the fields on them keep their own colour.
    if (qobject_cast<QAbstractScrollArea*>(panel) || qobject_cast<QLineEdit*>(panel))
        p.setColor(QPalette::Base, color);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
    // Under a parent's style sheet the viewport keeps the palette it was polished with, so
    // it is given the colour itself (a message raised over the checkout).
    if (auto* area = qobject_cast<QAbstractScrollArea*>(panel)) {
        QPalette vp = area->viewport()->palette();
        vp.setColor(QPalette::Base, color);
        vp.setColor(QPalette::Window, color);
        area->viewport()->setPalette(vp);
    }
}

QColor PanelColor(const QWidget* panel)
{
    return panel->palette().color(QPalette::Window);
}
