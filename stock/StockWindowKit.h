#pragma once
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// Small pieces the stock windows share: a labelled field in a grid row (its edit spanning
// `span` columns), a date field with the "dd/mm/yy" mask and the search button beside a code.
QLineEdit* AddField(QGridLayout* grid, int row, const QString& caption, const QString& name, QWidget* parent,
                    int column = 0, int span = 1);
QLineEdit* NewDateField(const QString& name, QWidget* parent);
QToolButton* NewSearchButton(const QString& name, QWidget* parent);
// The payables windows' supplier code: its caption, Edit1 starting at "0" and the supplier
// search button SpeedButton1 beside it, in one grid row.
QLineEdit* AddSupplierField(QGridLayout* grid, int row, const QString& caption, QWidget* parent,
                            QToolButton** search);
// "" for an empty date mask, else the text as typed.
QString DateText(const QLineEdit* edit);
