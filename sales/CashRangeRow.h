#pragma once
#include <QString>

class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;

// The range of cash registers of the result windows, on one row of a grid: a label, the
// first number ("Edit1", "0") with its picker ("SpeedButton1"), "a", then the last number
// ("Edit2", "0") with its picker ("SpeedButton2"). The pickers never take the focus.
struct CashRangeRow {
    QLineEdit* first = nullptr;
    QLineEdit* last = nullptr;
    QToolButton* pickFirst = nullptr;
    QToolButton* pickLast = nullptr;
};

// captionName and toName: the object names of the leading label and of the "a" label.
CashRangeRow AddCashRangeRow(QGridLayout* grid, QWidget* parent, const QString& caption,
                             const QString& captionName, const QString& toName);

// Opens the cash register picker: the number picked (blanks cut), or "0" when nothing that
// is a number was picked.
QString PickCashNumber(QWidget* parent);
