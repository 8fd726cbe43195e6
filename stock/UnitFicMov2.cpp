#include "stock/UnitFicMov2.h"

#include "core/report/ReportOutput.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "stock/ProductCodeField.h"
#include "stock/StockMovement.h"
#include "stock/StockReports.h"
#include "stock/StockWindowKit.h"
#include "stock/UnitFicQui.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFormFicMov2::TFormFicMov2(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormFicMov2");
    setCaption("Ficha de Movimento");
    setFormSize(680, 360);
    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(30, 20, 30, 16);
    auto* grid = new QGridLayout;
    const ProductCodeRows product = AddProductCodeRows(grid, content, 4);
    m_code = product.code;
    m_name = product.name;
    QToolButton* search = product.search;
    m_name->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(new QLabel("Periodo", content), 2, 0);
    m_first = NewDateField("MaskEdit1", content);
    grid->addWidget(m_first, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel("a", content), 2, 2, Qt::AlignCenter);
    m_last = NewDateField("MaskEdit2", content);
    grid->addWidget(m_last, 2, 3, Qt::AlignLeft);
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* print = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(print, 0, Qt::AlignHCenter);
    addCardWidget(content);

    connect(print, &QAbstractButton::clicked, this, &TFormFicMov2::SpeedButtonColor14Click);
    connect(search, &QToolButton::clicked, this, [this] {
        PickProduct(m_code, m_name, this, false);
        m_first->setFocus();
    });
    for (QLineEdit* e : {m_code, m_first, m_last})
        e->installEventFilter(this);
    m_code->setFocus();
}

bool TFormFicMov2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_code && event->type() == QEvent::FocusOut)
        codeLeft();
    if (IsEnterPress(event)) {
        if (watched == m_code)
            m_first->setFocus();
        else if (watched == m_first)
            m_last->setFocus();
        else if (watched == m_last)
            SpeedButtonColor14Click();
        else
            return TThemedForm::eventFilter(watched, event);
        return true;
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormFicMov2::codeLeft()
{
    ShowProductOfCode(m_code, m_name, this);
}

void TFormFicMov2::SpeedButtonColor14Click()
{
    const stockreport::Period p = stockreport::ReadPeriod(m_first->text(), m_last->text());
    if (!p.ok) {
        ShowMessageForm("ATENÇÃO", p.message, "1", "", this);
        m_first->setFocus();
        return;
    }
    try {
        const QString code = m_code->text().trimmed();
        const stockreport::StockCard card = stockreport::BuildStockCard(code, p);
        TFormFicQui layout(card.rows, ReadCompanyHeading());
        layout.openingBalance = layout.runningBalance = card.opening;
        const stockmove::ProductInfo product = stockmove::FindProduct(code);
        layout.productLine->setText("PRODUTO  : " + product.name);
        layout.periodLine->setText("Periodo de " + m_first->text() + " a " + m_last->text());
        report::Preview(layout, this);
    } catch (const std::runtime_error& e) {
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível imprimir o relatório.", QString::fromStdString(e.what()), e),
                        "1", "", this);
    }
}
