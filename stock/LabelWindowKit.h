#pragma once
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// Pieces the label windows share.

// The product code range: "Codigo" Edit1 "a" Edit2, codes of up to 14 characters; the row
// is for the caller to place.
QHBoxLayout* NewCodeRangeRow(QWidget* parent, QLineEdit** first, QLineEdit** last);

// Opening: the range from the lowest to the highest product code on file; a database
// refusal is said and leaves the fields empty.
void FillCodeRange(QLineEdit* first, QLineEdit* last, QWidget* window);

// A button at the foot of a label dialog, added to its row; Enter never presses it.
QPushButton* AddDialogButton(QHBoxLayout* row, const QString& text, const char* name, QWidget* parent);
