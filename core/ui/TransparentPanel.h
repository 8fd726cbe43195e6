#pragma once
#include <QWidget>

// A panel that paints nothing, so whatever lies under it (the title band, the body) shows
// through. The themed windows put the salon's corner picture on one, 105 x 105 at the top
// left.
class TTransparentPanel : public QWidget {
    Q_OBJECT
public:
    explicit TTransparentPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
