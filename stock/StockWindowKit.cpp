#include "stock/StockWindowKit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

QLineEdit* AddField(QGridLayout* grid, int row, const QString& caption, const QString& name, QWidget* parent,
                    int column)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName("Label" + name);
    grid->addWidget(label, row, column);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    label->setBuddy(edit);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

QLineEdit* NewDateField(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setInputMask("99/99/99;_");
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

QString DateText(const QLineEdit* edit)
{
    return edit->text();
}
