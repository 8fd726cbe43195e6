#include "core/ui/TransparentPanel.h"

TTransparentPanel::TTransparentPanel(QWidget* parent) : QWidget(parent)
{
    // No fill of its own: the parent's painting shows through.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAttribute(Qt::WA_TranslucentBackground, true);
}

void TTransparentPanel::paintEvent(QPaintEvent*)
{
}
