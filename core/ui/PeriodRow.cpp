#include "core/ui/PeriodRow.h"

#include "core/ui/MaskedField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* NewPeriodDate(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    SetDateMask(e);
    e->setMaximumWidth(110);
    return e;
}

}

QHBoxLayout* NewPeriodRow(QWidget* parent, QLineEdit** first, QLineEdit** last)
{
    auto* dates = new QHBoxLayout;
    dates->setSpacing(8);
    *first = NewPeriodDate("MaskEdit1", parent);
    dates->addWidget(*first);
    dates->addWidget(new QLabel("a", parent));
    *last = NewPeriodDate("MaskEdit2", parent);
    dates->addWidget(*last);
    dates->addStretch(1);
    return dates;
}
