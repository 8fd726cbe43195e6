#pragma once
#include <QFont>
#include <QString>

class QWidget;

// A font of the windows at a size in pixels, as the forms give their fonts, bold or not.
QFont PixelFont(const QString& family, int pixels, bool bold = false);

// PixelFont in Arial, the windows' usual face.
inline QFont ArialFont(int pixels, bool bold = false)
{
    return PixelFont(QStringLiteral("Arial"), pixels, bold);
}

// Makes the widget's own font bold and, when largerBy is given, that many points larger.
void SetBoldFont(QWidget* widget, int largerBy = 0);
