#include "core/ui/UiFonts.h"

#include <QWidget>

QFont PixelFont(const QString& family, int pixels, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void SetBoldFont(QWidget* widget, int largerBy)
{
    QFont f = widget->font();
    f.setBold(true);
    if (largerBy != 0)
        f.setPointSize(f.pointSize() + largerBy);
    widget->setFont(f);
}
