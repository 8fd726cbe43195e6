#include "core/ui/RadioGroupBox.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

QGroupBox* NewRadioGroupBox(const QString& caption, const QString& name, const QStringList& items, int checked,
                            bool sideBySide, QWidget* parent, QButtonGroup** group)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    QBoxLayout* layout = sideBySide ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    *group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        b->setObjectName(name + "Item" + QString::number(i));
        (*group)->addButton(b, i);
        layout->addWidget(b);
    }
    (*group)->button(checked)->setChecked(true);
    if (sideBySide)
        layout->addStretch(1);
    return box;
}
