#include "sales/CashRangeRow.h"

#include "core/data/Session.h"
#include "core/text/NumberFormat.h"
#include "core/ui/UnitVerCaixa.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QToolButton* pickerButton(const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText("...");
    b->setToolTip("Escolher o caixa");
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}

CashRangeRow AddCashRangeRow(QGridLayout* grid, QWidget* parent, const QString& caption,
                             const QString& captionName, const QString& toName)
{
    CashRangeRow row;
    auto* from = new QLabel(caption, parent);
    from->setObjectName(captionName);
    row.first = new QLineEdit("0", parent);
    row.first->setObjectName("Edit1");
    row.pickFirst = pickerButton("SpeedButton1", parent);
    auto* to = new QLabel("a", parent);
    to->setObjectName(toName);
    row.last = new QLineEdit("0", parent);
    row.last->setObjectName("Edit2");
    row.pickLast = pickerButton("SpeedButton2", parent);
    grid->addWidget(from, 0, 0);
    grid->addWidget(row.first, 0, 1);
    grid->addWidget(row.pickFirst, 0, 2);
    grid->addWidget(to, 0, 3);
    grid->addWidget(row.last, 0, 4);
    grid->addWidget(row.pickLast, 0, 5);
    return row;
}

QString PickCashNumber(QWidget* parent)
{
    Session().SelectedCode.clear();
    TFormVerCaixa::Execute(parent);
    const QString picked = Session().SelectedCode.trimmed();
    return TryParseWholeNumber(picked, nullptr) ? picked : QStringLiteral("0");
}
