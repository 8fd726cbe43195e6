#include "stock/StockWindowKit.h"

#include "core/ui/MaskedField.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

QLineEdit* AddField(QGridLayout* grid, int row, const QString& caption, const QString& name, QWidget* parent,
                    int column, int span)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName("Label" + name);
    grid->addWidget(label, row, column);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    label->setBuddy(edit);
    grid->addWidget(edit, row, column + 1, 1, span);
    return edit;
}

QLineEdit* NewDateField(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    SetDateMask(edit);
    edit->setMinimumWidth(90);
    edit->setMaximumWidth(110);
    return edit;
}

QToolButton* NewSearchButton(const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText("...");
    b->setToolTip("Pesquisar");
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit* AddSupplierField(QGridLayout* grid, int row, const QString& caption, QWidget* parent,
                            QToolButton** search)
{
    grid->addWidget(new QLabel(caption, parent), row, 0);
    auto* edit = new QLineEdit("0", parent);
    edit->setObjectName("Edit1");
    edit->setMaximumWidth(110);
    grid->addWidget(edit, row, 1);
    *search = new QToolButton(parent);
    (*search)->setObjectName("SpeedButton1");
    (*search)->setText("...");
    (*search)->setToolTip("Localizar fornecedor no arquivo");
    (*search)->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(*search, row, 2, Qt::AlignLeft);
    return edit;
}

QString DateText(const QLineEdit* edit)
{
    return edit->text();
}
