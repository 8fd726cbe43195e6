#pragma once
#include <QObject>

class QLineEdit;
class QWidget;

// The band height field of both label windows: filled from "EtiHist.INI" when the window
// opens, and on leaving it, a text that is no whole number becomes "100" and the file is
// rewritten with the field (a failed write is told).
class BandHeightField : public QObject {
    Q_OBJECT
public:
    BandHeightField(QLineEdit* edit, QWidget* window);
    // What leaving the field does.
    void leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
    QWidget* m_window;
};
