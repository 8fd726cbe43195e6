#pragma once
#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QWidget;

// A captioned box of radio buttons named as the forms name them: the box `name`
// ("RadioGroup2"), its items `name` + "Item0", "Item1"…, one QButtonGroup (returned in
// *group) whose ids are the items' indexes, with the item `checked` checked. Items stand one
// under another, or side by side at the left when `sideBySide`.
QGroupBox* NewRadioGroupBox(const QString& caption, const QString& name, const QStringList& items, int checked,
                            bool sideBySide, QWidget* parent, QButtonGroup** group);
