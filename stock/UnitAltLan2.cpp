#include "stock/UnitAltLan2.h"

#include "core/ui/NumberField.h"
#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"
#include "core/ui/GridColumns.h"
#include "core/ui/InputFilters.h"
#include "core/ui/MaskedField.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "stock/StockWindowKit.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

QString NumberText(const QVariant& v)
{
    return v.isNull() ? QString() : FormatNumberForEdit(v.toDouble());
}

} // namespace

TFormAltLan2::TFormAltLan2(const QString& productCode, QWidget* parent) : TThemedForm(parent), m_code(productCode)
{
    setObjectName("FormAltLan2");
    setCaption("ALTERA LANÇAMENTO");
    setFormSize(900, 620);
    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 12, 20, 12);

    auto* grid = new QGridLayout;
    const char* captions[] = {"Codigo", "Data", "Historico", "Entrada", "Saida"};
    for (int i = 0; i < 5; ++i) {
        m_fields[i] = AddField(grid, i / 3, captions[i], "DBEdit" + QString::number(i + 1), content, (i % 3) * 2);
        m_fields[i]->installEventFilter(this);
    }
    m_fields[0]->setReadOnly(true);
    SetDateMask(m_fields[1]);
    m_fields[2]->setMaxLength(50);
    InstallUpperCaseFilter(m_fields[2]);
    InstallAmountFilter(m_fields[3]);
    InstallAmountFilter(m_fields[4]);
    MarkNumberField(m_fields[3], NumberKind::Quantity);
    MarkNumberField(m_fields[4], NumberKind::Quantity);
    layout->addLayout(grid);

    m_model = new QStandardItemModel(0, 6, this);
    m_model->setHorizontalHeaderLabels({"CODIGO", "DATA", "CCUSTO", "HISTORICO", "ENTRADA", "SAIDA"});
    m_grid = NewReadOnlyGrid("DBGrid1", content);
    m_grid->setModel(m_model);
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    auto* change = NewColorButton("Alterar", "SpeedButtonColor13", content, 130);
    auto* confirm = NewColorButton("Confirme ", "SpeedButtonColor14", content, 130);
    auto* remove = NewColorButton("Excluir", "SpeedButtonColor12", content, 130);
    buttons->addStretch(1);
    for (auto* b : {change, confirm, remove})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    addCardWidget(content);

    connect(change, &QAbstractButton::clicked, this, &TFormAltLan2::SpeedButtonColor13Click);
    connect(confirm, &QAbstractButton::clicked, this, &TFormAltLan2::SpeedButtonColor14Click);
    connect(remove, &QAbstractButton::clicked, this, &TFormAltLan2::SpeedButtonColor12Click);
    reload(0);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });
    setFieldsEnabled(false);
}

void TFormAltLan2::reload(int keepRow)
{
    try {
        m_rows = stockmove::ProductMovements(m_code);
    } catch (const DatabaseError& e) {
        // The list shows what was last read, never an empty one in place of one not read.
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os lançamentos.\r\n" + e.text(), "1", "", this);
        return;
    }
    m_model->setRowCount(0);
    for (const auto& r : m_rows) {
        QList<QStandardItem*> items{new QStandardItem(r.code), new QStandardItem(FormatDate(r.date)),
                                    new QStandardItem(r.ccusto.isNull() ? QString() : r.ccusto.toString()),
                                    new QStandardItem(r.history), new QStandardItem(NumberText(r.entrada)),
                                    new QStandardItem(NumberText(r.saida))};
        items[4]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        items[5]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_model->appendRow(items);
    }
    FitGridColumns(m_grid, {14, 10, 6, 50, 12, 12});
    if (!m_rows.empty())
        selectRow(std::min<int>(keepRow, static_cast<int>(m_rows.size()) - 1));
    showCurrent();
}

void TFormAltLan2::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    // The columns are spread over the grid's width, known once it is laid out.
    FitGridColumns(m_grid, {14, 10, 6, 50, 12, 12});
}

int TFormAltLan2::currentRow() const
{
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
}

void TFormAltLan2::selectRow(int row)
{
    m_grid->setCurrentIndex(m_model->index(row, 0));
}

void TFormAltLan2::showCurrent()
{
    const int row = currentRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        for (QLineEdit* f : m_fields)
            f->clear();
        return;
    }
    const auto& r = m_rows[row];
    m_fields[0]->setText(r.code);
    m_fields[1]->setText(FormatDate(r.date));
    m_fields[2]->setText(r.history);
    m_fields[3]->setText(NumberText(r.entrada));
    m_fields[4]->setText(NumberText(r.saida));
}

void TFormAltLan2::setFieldsEnabled(bool on)
{
    for (QLineEdit* f : m_fields)
        f->setEnabled(on);
}

bool TFormAltLan2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::FocusIn)
        DBGrid1Enter();
    if (IsEnterPress(event)) {
        for (int i = 0; i < 5; ++i)
            if (watched == m_fields[i]) {
                if (i == 4)
                    SpeedButtonColor14Click();
                else
                    m_fields[i + 1]->setFocus();
                return true;
            }
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormAltLan2::SpeedButtonColor13Click()
{
    if (currentRow() < 0)
        return;
    m_editing = true;
    setFieldsEnabled(true);
    m_fields[0]->setFocus();
}

void TFormAltLan2::SpeedButtonColor14Click()
{
    const int row = currentRow();
    if (!m_editing || row < 0) {
        setFieldsEnabled(false);
        return;
    }
    try {
        stockmove::SaveMovementEdit(m_rows[row].id, m_fields[1]->text(), m_fields[2]->text(), m_fields[3]->text(),
                                    m_fields[4]->text());
    } catch (const std::exception& e) {
        // Nothing was written: the fields keep what was typed and stay open, so the same
        // "Confirme" saves it once the row is free or the server is back.
        ShowMessageForm("ATENÇÃO", "Lançamento não gravado.\r\n" + QString::fromStdString(e.what()), "1", "", this);
        return;
    }
    // Left editing before the fields are disabled: that moves the focus, possibly into the grid.
    m_editing = false;
    setFieldsEnabled(false);
    reload(row);
}

void TFormAltLan2::SpeedButtonColor12Click()
{
    const int row = currentRow();
    if (row >= 0 && AskPlatformQuestion("Excluir", "Deseja Excluir Este Registro ?", false, this)) {
        try {
            stockmove::DeleteMovement(m_rows[row].id);
        } catch (const DatabaseError& e) {
            ShowMessageForm("ATENÇÃO", "Lançamento não excluído.\r\n" + e.text(), "1", "", this);
        }
        m_editing = false;
        reload(row);
    }
    setFieldsEnabled(false);
}

void TFormAltLan2::DBGrid1Enter()
{
    setFieldsEnabled(false);
    if (m_editing) {
        m_editing = false;
        showCurrent();
    }
}
