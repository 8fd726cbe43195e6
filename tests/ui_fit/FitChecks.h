#pragma once
// What the window-fit test looks for in a shown window: a label, button, tab or grid header
// whose text does not fit its widget, two visible controls that overlap, a title under the
// corner picture. Each problem is one readable line naming the widgets.
#include <QStringList>

class QWidget;

namespace fit {

// Every problem of the window as it is now, then once more with each page of each tab
// widget brought to the front (ribbons keep most of their buttons on hidden pages).
QStringList Problems(QWidget* window);

}
