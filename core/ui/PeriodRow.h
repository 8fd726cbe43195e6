#pragma once

class QHBoxLayout;
class QLineEdit;
class QWidget;

// The period of the report windows: MaskEdit1 "a" MaskEdit2, each "dd/mm/yy" and at most
// 110 pixels wide; the row is for the caller to place.
QHBoxLayout* NewPeriodRow(QWidget* parent, QLineEdit** first, QLineEdit** last);
