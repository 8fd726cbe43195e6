#include "sales/UnitDesp.h"

#include "core/ui/NumberField.h"
#include "core/data/DatasetModel.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/GridColumns.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TFormDesp::TFormDesp(QWidget* parent) : TThemedForm(parent), m_book(Tabela->TabDespesas)
{
    setObjectName("FormDesp");
    setCaption("CONTROLE DE DESPESAS");
    setWindowTitle("Despesas Diarias");
    setFormSize(700, 560);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Historico", content), 0, 0);
    m_history = new QLineEdit(content);
    m_history->setObjectName("DBEdit1");
    m_history->setMaxLength(expenses::kHistoryLength);
    m_history->setToolTip("Expecifique o tipo de despesas");
    fields->addWidget(m_history, 1, 0);
    fields->addWidget(new QLabel("Valor", content), 0, 1);
    m_amount = new QLineEdit(content);
    m_amount->setObjectName("DBEdit2");
    MarkNumberField(m_amount, NumberKind::Amount);
    m_amount->setToolTip("O Valor da despesa");
    m_amount->setAlignment(Qt::AlignRight);
    fields->addWidget(m_amount, 1, 1);
    fields->setColumnStretch(0, 3);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    auto* commands = new QHBoxLayout;
    auto* novo = NewColorButton("Novo", "SpeedButtonColor11", content, 110);
    auto* alterar = NewColorButton("Alterar", "SpeedButtonColor13", content, 110);
    auto* excluir = NewColorButton("Excluir", "SpeedButtonColor12", content, 110);
    auto* confirme = NewColorButton("Confirme ", "SpeedButtonColor14", content, 110);
    for (auto* b : {novo, alterar, excluir, confirme})
        commands->addWidget(b);
    layout->addLayout(commands);

    m_grid = new QTableView(content);
    KeepGridTitlesPlain(m_grid);
    m_grid->setObjectName("DBGrid1");
    m_grid->setToolTip("Tabela demonstrado as despesas do dia");
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);
    addCardWidget(content);

    try {
        m_book.open(expenses::ReadOpenCashNumber());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler as despesas.\r\n" + e.text(), "1", "", this);
    }
    m_model = new DatasetModel(m_book.dataset(), {{"DATA", "DATA"}, {"HISTORICO", "HISTORICO"}, {"VALOR", "VALOR"}},
                               this);
    m_grid->setModel(m_model);
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (m_book.editing() || !index.isValid())
            return;
        m_book.dataset().moveTo(index.row());
        showCurrent();
    });

    // The title band's button cleans up before closing.
    disconnect(closeButton(), &QAbstractButton::clicked, this, nullptr);
    connect(closeButton(), &QAbstractButton::clicked, this, &TFormDesp::SpeedButton2Click);
    connect(novo, &QAbstractButton::clicked, this, &TFormDesp::SpeedButtonColor11Click);
    connect(alterar, &QAbstractButton::clicked, this, &TFormDesp::SpeedButtonColor13Click);
    connect(excluir, &QAbstractButton::clicked, this, &TFormDesp::SpeedButtonColor12Click);
    connect(confirme, &QAbstractButton::clicked, this, &TFormDesp::SpeedButtonColor14Click);
    m_history->installEventFilter(this);
    m_amount->installEventFilter(this);

    setFieldsEnabled(false);
    showCurrent();
}

TFormDesp::~TFormDesp()
{
    m_book.close();
}

void TFormDesp::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    // Dates and amounts get room for their text too, not only for their titles.
    FitGridColumns(m_grid, {8, expenses::kHistoryLength, 8});
}

void TFormDesp::setFieldsEnabled(bool enabled)
{
    m_history->setEnabled(enabled);
    m_amount->setEnabled(enabled);
}

void TFormDesp::showCurrent()
{
    m_history->setText(expenses::HistoryText(m_book.dataset()));
    m_amount->setText(expenses::AmountText(m_book.dataset()));
    syncGrid();
}

void TFormDesp::syncGrid()
{
    const int row = m_book.dataset().recNo();
    if (row >= 0 && row < m_model->rowCount())
        m_grid->setCurrentIndex(m_model->index(row, 0));
}

void TFormDesp::SpeedButtonColor11Click()
{
    try {
        // Opened while the register could not be read: it is read now, so that no expense
        // is filed under a register nobody read.
        if (m_book.cashNumber() == 0) {
            m_book.open(expenses::ReadOpenCashNumber());
            m_model->reload();
        }
        if (m_book.cashNumber() == 0) {
            ShowMessageForm("ATENÇÃO", expenses::kMsgCashClosed, "1", "", this);
            return;
        }
        m_book.addNew();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", e.text(), "1", "", this);
        return;
    }
    m_model->reload();
    showCurrent();
    setFieldsEnabled(true);
    m_history->setFocus();
}

void TFormDesp::SpeedButtonColor13Click()
{
    if (m_book.dataset().recNo() < 0)
        return;
    m_book.beginEdit();
    setFieldsEnabled(true);
    m_history->setFocus();
}

void TFormDesp::SpeedButtonColor12Click()
{
    if (m_book.dataset().recNo() < 0)
        return;
    if (ShowMessageForm("ATENÇÃO", expenses::kMsgAskDelete, "2", "1", this) != "S")
        return;
    try {
        m_book.removeCurrent();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "A despesa não foi excluída.\r\n" + e.text(), "1", "", this);
    }
    setFieldsEnabled(false);
    showCurrent();
}

void TFormDesp::SpeedButtonColor14Click()
{
    const QString error = m_book.save(m_history->text(), m_amount->text());
    if (!error.isEmpty()) {
        // Nothing written: the fields stay open so the amount can be corrected.
        ShowMessageForm("ATENÇÃO", error, "1", "", this);
        m_amount->setFocus();
        return;
    }
    setFieldsEnabled(false);
    showCurrent();
}

void TFormDesp::SpeedButton2Click()
{
    try {
        m_book.removeEmpty();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "As despesas sem valor não foram removidas.\r\n" + e.text(), "1", "", this);
    }
    reject();
}

bool TFormDesp::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        if (watched == m_history) {
            m_amount->setFocus();
            m_amount->selectAll();
            return true;
        }
        if (watched == m_amount) {
            SpeedButtonColor14Click();
            return true;
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void OpenFormDesp(QWidget* parent)
{
    int cash = 0;
    try {
        cash = expenses::ReadOpenCashNumber();
    } catch (const DatabaseError& e) {
        // Not read is not closed: the register is not named closed, the window waits.
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o caixa.\r\n" + e.text(), "1", "", parent);
        return;
    }
    if (cash == 0) {
        ShowMessageForm("ATENÇÃO", expenses::kMsgCashClosed, "1", "", parent);
        return;
    }
    TFormDesp f(parent);
    f.exec();
}
