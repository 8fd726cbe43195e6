#pragma once
#include <QRegion>
#include <QSize>

class QWidget;

// A rectangle from (0, 0) to size whose four corners are cut by an ellipse of
// ellipse x ellipse pixels (so each corner is a quarter of that ellipse).
QRegion RoundedRegion(const QSize& size, int ellipse);

// Gives the widget that rounded shape (its mask) at its current size, and repaints it.
// The shape does not follow later size changes: call again after a resize when needed.
// The themed windows pass 25.
void RoundCorners(QWidget* widget, int ellipse);
