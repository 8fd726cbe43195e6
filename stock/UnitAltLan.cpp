#include "stock/UnitAltLan.h"

#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "stock/ProductCodeField.h"
#include "stock/StockWindowKit.h"
#include "stock/UnitAltLan2.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFormAltLan::TFormAltLan(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormAltLan");
    setCaption("ALTERA LANÇAMENTO");
    setFormSize(620, 330);
    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(30, 20, 30, 16);
    auto* grid = new QGridLayout;
    const ProductCodeRows product = AddProductCodeRows(grid, content, 2);
    m_code = product.code;
    m_name = product.name;
    QToolButton* search = product.search;
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* confirm = NewColorButton("Confirme ", "SpeedButtonColor14", content, 150);
    layout->addWidget(confirm, 0, Qt::AlignHCenter);
    addCardWidget(content);

    connect(confirm, &QAbstractButton::clicked, this, &TFormAltLan::SpeedButtonColor14Click);
    connect(search, &QToolButton::clicked, this, [this] {
        PickProduct(m_code, m_name, this, true);
        m_code->setFocus();
    });
    m_code->installEventFilter(this);
    m_code->setFocus();
}

bool TFormAltLan::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_code && event->type() == QEvent::FocusOut)
        codeLeft();
    else if (watched == m_code && IsEnterPress(event)) {
        codeLeft();
        return true;
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormAltLan::codeLeft()
{
    ShowProductOfCode(m_code, m_name, this);
}

void TFormAltLan::SpeedButtonColor14Click()
{
    TFormAltLan2 editor(m_code->text().trimmed(), this);
    editor.exec();
}
