#pragma once
#include <functional>

class QProgressBar;
class QWidget;

// The progress bar of a window whose report takes a while to read: "ProgressBar1", 0 to
// 100, at 0.
QProgressBar* NewProgressBar(QWidget* parent);

// A progress callback for a long read: a changed percentage is shown at once and the window
// repaints; typing and clicks wait until the read ends.
std::function<void(int)> ProgressTo(QProgressBar* bar);
