#include "stock/StockPeriodForm.h"
#include "core/report/ReportOutput.h"

#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/uMensagem.h"
#include "stock/StockReports.h"
#include "core/ui/ColumnLimit.h"
#include "stock/StockWindowKit.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TStockPeriodForm::TStockPeriodForm(const QString& objectName, const QString& caption, const QString& heading,
                                   bool withProduct, QWidget* parent)
    : TThemedForm(parent)
{
    setObjectName(objectName);
    setCaption(caption);
    setFormSize(640, withProduct ? 380 : 330);
    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(30, 16, 30, 16);
    auto* title = new QLabel(heading, content);
    title->setObjectName("Label1");
    SetBoldFont(title);
    layout->addWidget(title);
    auto* grid = new QGridLayout;
    int row = 0;
    if (withProduct) {
        m_product = AddField(grid, row, "Cod Produto", "Edit1", content);
        LimitToColumn(m_product, "PRODUTOS", "CODIGO");
        InstallUpperCaseFilter(m_product);
        auto* search = NewSearchButton("SpeedButton1", content);
        grid->addWidget(search, row, 2);
        grid->addWidget(new QLabel("(p/todos Cod, não informar)", content), row, 3);
        connect(search, &QToolButton::clicked, this, [this] {
            m_product->setText(TFormLcPro::Execute(this).productCode);
            m_product->setFocus();
        });
        m_product->installEventFilter(this);
        ++row;
    }
    grid->addWidget(new QLabel(withProduct ? "Periodo " : "Periodo de ", content), row, 0);
    m_first = NewDateField("MaskEdit1", content);
    grid->addWidget(m_first, row, 1);
    grid->addWidget(new QLabel("a", content), row, 2, Qt::AlignCenter);
    m_last = NewDateField("MaskEdit2", content);
    grid->addWidget(m_last, row, 3, Qt::AlignLeft);
    grid->setColumnStretch(4, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    m_confirm = NewColorButton("Confirme ", "SpeedButtonColor14", content, 150);
    layout->addWidget(m_confirm, 0, Qt::AlignHCenter);
    addCardWidget(content);
    connect(m_confirm, &QAbstractButton::clicked, this, &TStockPeriodForm::SpeedButtonColor14Click);
    m_first->installEventFilter(this);
    m_last->installEventFilter(this);
    (m_product ? m_product : m_first)->setFocus();
}

bool TStockPeriodForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_first || watched == m_last))
        m_confirm->setEnabled(true);
    if (IsEnterPress(event)) {
        if (watched == m_product)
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

void TStockPeriodForm::SpeedButtonColor14Click()
{
    if (!m_confirm->isEnabled())
        return;
    const stockreport::Period p = stockreport::ReadPeriod(m_first->text(), m_last->text());
    if (!p.ok) {
        ShowMessageForm("ATENÇÃO", p.message, "1", "", this);
        m_first->setFocus();
        return;
    }
    m_confirm->setEnabled(false);
    bool done = false;
    try {
        done = run(p.first, p.last);
    } catch (const std::runtime_error& e) {
        m_confirm->setEnabled(true);
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível imprimir o relatório.", QString::fromStdString(e.what()), e),
                        "1", "", this);
        return;
    }
    if (done)
        accept();
}
