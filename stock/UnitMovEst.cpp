#include "stock/UnitMovEst.h"

#include "core/ui/NumberField.h"
#include "core/text/NumberFormat.h"
#include "core/ui/ColumnLimit.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitBuscaFor.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/uMensagem.h"
#include "stock/StockMovement.h"
#include "stock/StockWindowKit.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

using namespace stockmove;

namespace {
const QString kMovementHint = QStringLiteral("(0) Saida / (1) Entrada");
}

TFormMovEst::TFormMovEst(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormMovEst");
    setCaption("Movimenta Estoque");
    setFormSize(720, 560);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(30, 20, 30, 16);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);

    m_product = AddField(grid, 0, "Produto", "Edit1", content);
    InstallUpperCaseFilter(m_product);
    LimitToColumn(m_product, "PRODUTOS", "CODIGO");
    auto* search = NewSearchButton("SpeedButton1", content);
    grid->addWidget(search, 0, 2);
    grid->addWidget(new QLabel("Nome do Produto", content), 1, 0);
    m_name = new QLabel(content);
    m_name->setObjectName("LabelNome");
    grid->addWidget(m_name, 1, 1, 1, 3);

    grid->addWidget(new QLabel("Data", content), 2, 0);
    m_date = NewDateField("MaskEdit1", content);
    grid->addWidget(m_date, 2, 1);
    m_history = AddField(grid, 3, "Historico", "Edit2", content, 0, 3);
    InstallUpperCaseFilter(m_history);
    LimitToColumn(m_history, "ESTFIC", "HISTORICO");

    m_movement = AddField(grid, 4, "Cod Movimento", "Edit3", content);
    m_movement->setMaxLength(1);
    m_movement->setMaximumWidth(60);
    m_movementLabel = new QLabel(kMovementHint, content);
    m_movementLabel->setObjectName("LabelMovimento");
    grid->addWidget(m_movementLabel, 4, 2, 1, 2);

    m_quantity = AddField(grid, 5, "Quantidade", "Edit4", content);
    InstallAmountFilter(m_quantity);
    m_price = AddField(grid, 6, "Valor venda", "Edit5", content);
    InstallAmountFilter(m_price);
    MarkNumberField(m_quantity, NumberKind::Quantity);
    MarkNumberField(m_price, NumberKind::Amount);
    m_priceLabel = content->findChild<QLabel*>("LabelEdit5");
    m_supplier = AddField(grid, 7, "Fornecedor", "Edit6", content);
    m_supplierLabel = content->findChild<QLabel*>("LabelEdit6");
    m_supplierSearch = NewSearchButton("SpeedButton3", content);
    grid->addWidget(m_supplierSearch, 7, 2);
    m_supplierName = new QLabel(content);
    m_supplierName->setObjectName("LabelFornecedor");
    grid->addWidget(m_supplierName, 7, 3);

    grid->addWidget(new QLabel("Estoque Atual", content), 8, 0);
    m_stock = new QLabel(StockText(0), content);
    m_stock->setObjectName("LabelEstoque");
    grid->addWidget(m_stock, 8, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    m_booked = new QLabel(content);
    m_booked->setObjectName("LabelGravado");
    m_booked->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_booked);
    m_confirm = NewColorButton("Confirme ", "SpeedButtonColor14", content, 150);
    layout->addWidget(m_confirm, 0, Qt::AlignHCenter);
    addCardWidget(content);

    connect(m_confirm, &QAbstractButton::clicked, this, &TFormMovEst::SpeedButtonColor14Click);
    connect(search, &QToolButton::clicked, this, &TFormMovEst::searchProduct);
    connect(m_supplierSearch, &QToolButton::clicked, this, &TFormMovEst::searchSupplier);
    for (QLineEdit* e : {m_product, m_date, m_history, m_movement, m_quantity, m_price, m_supplier})
        e->installEventFilter(this);
    showEntryFields(false);
    m_product->setFocus();
}

void TFormMovEst::showEntryFields(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_priceLabel, m_price, m_supplierLabel, m_supplier,
                                                      m_supplierSearch, m_supplierName})
        w->setVisible(on);
}

bool TFormMovEst::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_product)
            productEntered();
        else if (watched == m_supplier)
            m_supplierSearch->setVisible(true);
    } else if (event->type() == QEvent::FocusOut && !m_inHandler) {
        m_inHandler = true;
        if (watched == m_product)
            productLeft();
        else if (watched == m_movement)
            movementLeft();
        else if (watched == m_supplier)
            supplierLeft();
        m_inHandler = false;
    } else if (IsEnterPress(event)) {
        if (watched == m_product)
            m_date->setFocus();
        else if (watched == m_date)
            m_history->setFocus();
        else if (watched == m_history)
            m_movement->setFocus();
        else if (watched == m_movement)
            m_quantity->setFocus();
        else if (watched == m_quantity) {
            // An exit is booked from here; an entry goes on to its sale price and supplier,
            // whose Enter books it.
            if (m_movement->text() == "0")
                SpeedButtonColor14Click();
            else if (m_price->isVisible())
                m_price->setFocus(Qt::TabFocusReason);
        } else if (watched == m_price)
            m_supplier->setFocus();
        else if (watched == m_supplier)
            SpeedButtonColor14Click();
        else
            return TThemedForm::eventFilter(watched, event);
        return true;
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormMovEst::productEntered()
{
    showEntryFields(false);
    m_supplier->clear();
    m_supplierName->clear();
    // The stock of a movement just booked stays in view until another product is typed.
    if (!m_product->text().trimmed().isEmpty())
        m_stock->setText(StockText(0));
}

void TFormMovEst::productLeft()
{
    m_movementLabel->setText(kMovementHint);
    if (!m_product->text().trimmed().isEmpty())
        m_booked->clear();
    for (QLineEdit* e : {m_history, m_quantity, m_price, m_supplier, m_date, m_movement})
        e->clear();
    const QString code = m_product->text().trimmed();
    m_product->setText(code);
    if (code.isEmpty())
        return;
    try {
        const ProductInfo p = FindProduct(code);
        if (!p.found) {
            m_name->clear();
            ShowMessageForm("ATENÇÃO", kProductNotFound, "1", "", this);
            m_product->setFocus();
            return;
        }
        m_name->setText(p.name);
        m_price->setText(FormatFloat("0.00", p.price).trimmed());
        m_supplier->setText(p.supplier.isNull() ? QString() : p.supplier.toString());
        m_supplierName->clear();
        m_stock->setText(StockText(p.stock));
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o produto.\r\n" + e.text(), "1", "", this);
    }
}

void TFormMovEst::movementLeft()
{
    const QString code = m_movement->text();
    if (code == "1") {
        m_movementLabel->setText("Entrada");
        showEntryFields(true);
    } else if (code == "0") {
        m_movementLabel->setText("Saida");
        showEntryFields(false);
    } else if (!m_confirm->underMouse()) {
        m_movement->setFocus();
    }
}

void TFormMovEst::supplierLeft()
{
    if (m_supplier->text().trimmed().isEmpty() || m_supplierSearch->underMouse())
        return;
    bool found = false;
    try {
        const QString name = SupplierName(m_supplier->text(), &found);
        if (found) {
            m_supplier->setText(QString::number(m_supplier->text().trimmed().toInt()));
            m_supplierName->setText(name);
            return;
        }
    } catch (const DatabaseError& e) {
        // Not read is not missing: the supplier is not called unknown.
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o fornecedor.\r\n" + e.text(), "1", "", this);
        m_supplier->setFocus();
        return;
    }
    ShowMessageForm("ATENÇÃO", kSupplierNotFound, "1", "", this);
    m_supplier->setFocus();
}

void TFormMovEst::searchProduct()
{
    const auto choice = TFormLcPro::Execute(this);
    m_product->setText(choice.productCode);
    m_name->clear();
    m_product->setFocus();
}

void TFormMovEst::searchSupplier()
{
    const QString code = TFormBuscaFor::Execute(this);
    bool found = false;
    QString name;
    try {
        name = code.isEmpty() ? QString() : SupplierName(code, &found);
    } catch (const DatabaseError&) {
    }
    if (found) {
        m_supplier->setText(code);
        m_supplierName->setText(name);
    }
    m_supplier->setFocus();
}

void TFormMovEst::SpeedButtonColor14Click()
{
    ManualMovement m{m_product->text().trimmed(), m_date->text(), m_history->text(), m_movement->text(),
                     m_quantity->text(), m_movement->text() == "1" ? m_price->text() : QString()};
    try {
        const QString problem = CheckManualMovement(m);
        if (!problem.isEmpty()) {
            ShowMessageForm("ATENÇÃO", problem, "1", "", this);
            return;
        }
        BookManualMovement(m);
        m_booked->setText(BookedText(m, m_name->text()));
    } catch (const std::exception& e) {
        ShowMessageForm("ATENÇÃO", "Movimento não gravado.\r\n" + QString::fromStdString(e.what()), "1", "", this);
        return;
    }
    // The product's stock as the movement left it, so the user sees what was booked.
    QString stockNow = StockText(0);
    try {
        stockNow = StockText(FindProduct(m.productCode).stock);
    } catch (const DatabaseError&) {
        // The movement is booked; only the figure shown is missing.
    }
    showEntryFields(false);
    m_stock->setText(stockNow);
    for (QLineEdit* e : {m_product, m_quantity, m_price, m_supplier, m_date})
        e->clear();
    m_name->clear();
    m_supplierName->clear();
    m_inHandler = true;
    m_product->setFocus();
    m_inHandler = false;
}
