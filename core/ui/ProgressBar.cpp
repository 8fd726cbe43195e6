#include "core/ui/ProgressBar.h"

#include <QApplication>
#include <QProgressBar>

QProgressBar* NewProgressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName("ProgressBar1");
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

std::function<void(int)> ProgressTo(QProgressBar* bar)
{
    return [bar](int percent) {
        if (percent != bar->value()) {
            bar->setValue(percent);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
}
