#include "stock/LabelWindowKit.h"

#include "core/data/Sql.h"
#include "core/ui/uMensagem.h"
#include "stock/ProductLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QHBoxLayout* NewCodeRangeRow(QWidget* parent, QLineEdit** first, QLineEdit** last)
{
    auto* range = new QHBoxLayout;
    auto* codeLabel = new QLabel("Codigo", parent);
    codeLabel->setObjectName("Label1");
    *first = new QLineEdit(parent);
    (*first)->setObjectName("Edit1");
    auto* toLabel = new QLabel("a", parent);
    toLabel->setObjectName("Label2");
    *last = new QLineEdit(parent);
    (*last)->setObjectName("Edit2");
    for (QLineEdit* e : {*first, *last}) {
        e->setMaxLength(14);
        e->setFixedWidth(150);
    }
    range->addWidget(codeLabel);
    range->addWidget(*first);
    range->addWidget(toLabel);
    range->addWidget(*last);
    range->addStretch(1);
    return range;
}

void FillCodeRange(QLineEdit* first, QLineEdit* last, QWidget* window)
{
    try {
        const labels::CodeRange r = labels::ProductCodeRange();
        first->setText(r.first);
        last->setText(r.last);
    } catch (const DatabaseError&) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os produtos.", "1", "1", window);
    }
}

QPushButton* AddDialogButton(QHBoxLayout* row, const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}
