#include "sales/UnitCancel.h"

#include "core/data/QueryRowsModel.h"
#include "core/ui/GridColumns.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "sales/SaleCancellation.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The invoices, newest first, read as the grid scrolls.
const QString kSalesSql =
    QStringLiteral("SELECT NOTA, CAIXA, DATA, COMANDA, CLIENTE FROM FATURA ORDER BY NOTA DESC, ID DESC");

}

TFormCancel::TFormCancel(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormCancel");
    setCaption("Cancelar Vendas");
    setWindowTitle("Cancelar Vendas");
    setFormSize(720, 560);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);

    auto* numberRow = new QHBoxLayout;
    auto* l1 = new QLabel("Entre com o numero da venda", content);
    l1->setObjectName("Label1");
    m_number = new QLineEdit(content);
    m_number->setObjectName("Edit1");
    auto* list = new QToolButton(content);
    list->setObjectName("SpeedButton1");
    list->setText("...");
    list->setToolTip("Listar a venda");
    list->setFocusPolicy(Qt::NoFocus);
    auto* browse = NewColorButton("Ver Arquivo", "SpeedButtonColor11", content, 130);
    numberRow->addWidget(l1);
    numberRow->addWidget(m_number, 1);
    numberRow->addWidget(list);
    numberRow->addWidget(browse);
    layout->addLayout(numberRow);

    auto* dateRow = new QHBoxLayout;
    auto* l4 = new QLabel("Data", content);
    l4->setObjectName("Label4");
    m_date = new QLabel(salecancel::kNoDate, content);
    m_date->setObjectName("Label5");
    dateRow->addWidget(l4);
    dateRow->addWidget(m_date);
    dateRow->addStretch(1);
    layout->addLayout(dateRow);

    m_memo = new QPlainTextEdit(content);
    m_memo->setObjectName("Memo1");
    m_memo->setReadOnly(true);
    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    m_memo->setFont(mono);
    layout->addWidget(m_memo, 1);

    auto* confirm = NewColorButton("Confirme ", "SpeedButtonColor14", content, 130);
    layout->addWidget(confirm, 0, Qt::AlignHCenter);
    addCardWidget(content);

    // The sales list lies over the card while it is shown.
    m_panel = new QWidget(card());
    m_panel->setObjectName("Panel1");
    m_panel->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(m_panel);
    auto* heading = new QLabel("| Arquivo de Faturamento |", m_panel);
    heading->setObjectName("Label6");
    pl->addWidget(heading);
    m_grid = new QTableView(m_panel);
    KeepGridTitlesPlain(m_grid);
    m_grid->setObjectName("DBGrid1");
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    pl->addWidget(m_grid, 1);
    auto* pick = NewColorButton("Confirme", "SpeedButtonColor13", m_panel, 130);
    pl->addWidget(pick, 0, Qt::AlignHCenter);
    m_panel->hide();
    m_model = new QueryRowsModel(m_sales,
                                 {{"NOTA", "NOTA"}, {"CAIXA", "CAIXA"}, {"DATA", "DATA"}, {"COMANDA", "SERVICO"},
                                  {"CLIENTE", "CLIENTE"}},
                                 this);
    m_grid->setModel(m_model);

    connect(list, &QToolButton::clicked, this, &TFormCancel::SpeedButton1Click);
    connect(browse, &QAbstractButton::clicked, this, &TFormCancel::SpeedButtonColor11Click);
    connect(pick, &QAbstractButton::clicked, this, &TFormCancel::SpeedButtonColor13Click);
    connect(confirm, &QAbstractButton::clicked, this, &TFormCancel::SpeedButtonColor14Click);
    connect(m_model, &QueryRowsModel::fetchFailed, this,
            [this](const QString& error) { showMessage("Não foi possível ler as vendas.\r\n" + error); });
    m_number->installEventFilter(this);
    m_number->setFocus();
}

void TFormCancel::showMessage(const QString& text)
{
    ShowMessageForm("ATENÇÃO", text, "1", "", this);
}

bool TFormCancel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_number) {
        if (IsEnterPress(event)) {
            m_number->setText(salecancel::NormalizeSaleText(m_number->text()));
            SpeedButton1Click();
            return true;
        }
        // Leaving the field for another one lists the sale; a message window or another
        // window taking the focus is no leaving, and an empty field stays quiet.
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                 reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason) &&
                !m_number->text().trimmed().isEmpty() && isVisible()) {
                m_number->setText(salecancel::NormalizeSaleText(m_number->text()));
                SpeedButton1Click();
            }
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormCancel::SpeedButton1Click()
{
    if (m_number->text().trimmed().isEmpty()) {
        showMessage(salecancel::kMsgInformSale);
        return;
    }
    m_memo->clear();
    salecancel::Listing listing;
    const std::optional<int> n = salecancel::SaleNumber(m_number->text());
    if (n) {
        try {
            listing = salecancel::ListSale(*n);
        } catch (const DatabaseError& e) {
            showMessage("Não foi possível ler a venda.\r\n" + e.text());
            return;
        }
    }
    for (const QString& line : listing.lines)
        m_memo->appendPlainText(line);
    if (!listing.found()) {
        showMessage(salecancel::kMsgNotFound);
        return;
    }
    m_date->setText(listing.date);
}

void TFormCancel::SpeedButtonColor11Click()
{
    try {
        m_sales.open(kSalesSql, {}, QueryRowsModel::FetchBatch);
    } catch (const DatabaseError& e) {
        showMessage("Não foi possível ler as vendas.\r\n" + e.text());
        return;
    }
    m_panel->setGeometry(card()->rect().adjusted(12, 12, -12, -12));
    m_panel->raise();
    m_panel->show();
    // The client's name takes the grid's spare width, so a long name is read whole.
    m_panel->layout()->activate();
    FitGridColumns(m_grid, {0, 0, 0, 14, 50});
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    m_grid->setFocus();
}

void TFormCancel::SpeedButtonColor13Click()
{
    m_panel->hide();
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid())
        m_number->setText(m_sales.text(current.row(), "NOTA"));
    m_number->setFocus();
}

void TFormCancel::SpeedButtonColor14Click()
{
    QString text = salecancel::NormalizeSaleText(m_number->text());
    if (text.trimmed() != "0") {
        const std::optional<int> n = salecancel::SaleNumber(text);
        try {
            if (!n || salecancel::CountSaleRows(*n).total() == 0) {
                showMessage(salecancel::kMsgNotFound);
            } else if (ShowMessageForm("ATENÇÃO", salecancel::kMsgAskCancel, "2", "1", this) == "S") {
                if (salecancel::CancelSale(*n).total() == 0) {
                    showMessage(salecancel::kMsgNotFound);
                } else {
                    showMessage(salecancel::kMsgCancelled);
                    m_memo->clear();
                }
            }
        } catch (const DatabaseError& e) {
            showMessage("A venda não foi cancelada.\r\n" + e.text());
        }
    }
    m_number->clear();
    m_number->setFocus();
}
