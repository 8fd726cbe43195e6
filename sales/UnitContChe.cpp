#include "sales/UnitContChe.h"

#include "core/ui/ColumnLimit.h"
#include "core/ui/NumberField.h"
#include "core/data/DatasetModel.h"
#include "core/data/UnitTabela.h"
#include "core/report/ReportOutput.h"
#include "core/ui/GridColumns.h"
#include "core/ui/InputFilters.h"
#include "core/ui/uMensagem.h"
#include "core/report/CompanyHeading.h"
#include "sales/UnitImpCheque.h"
#include "sales/UnitReImpCupom.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}

TFormContChe::TFormContChe(QWidget* parent) : TSalonDialog(parent), m_control(Tabela->TabCheques)
{
    setObjectName("FormContChe");
    setWindowTitle("..::  Controle de Cheques Clientes ::..");
    resize(1000, 640);

    auto* layout = new QVBoxLayout(this);
    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* fields = new QGridLayout(bevel);
    const char* captions[] = {"Banco", "Conta", "Cheque", "Emitente", "Vencimento", "Baixa", "Valor", "Juros"};
    for (int i = 0; i < 8; ++i) {
        auto* l = new QLabel(captions[i], bevel);
        m_fields[i] = new QLineEdit(bevel);
        m_fields[i]->setObjectName(QString("DBEdit%1").arg(i + 1));
        l->setBuddy(m_fields[i]);
        fields->addWidget(l, 0, i);
        fields->addWidget(m_fields[i], 1, i);
        m_fields[i]->installEventFilter(this);
    }
    m_fields[3]->setMaxLength(cheques::kIssuerLength);
    MarkNumberField(m_fields[6], NumberKind::Amount);
    MarkNumberField(m_fields[7], NumberKind::Amount);
    for (int i = 0; i < 8; ++i)
        fields->setColumnStretch(i, i == 3 ? 3 : 1);
    layout->addWidget(bevel);

    m_grid = new QTableView(this);
    KeepGridTitlesPlain(m_grid);
    m_grid->setObjectName("DBGrid1");
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // No row numbers, as the program's other lists; a name too long for its column ends in
    // "..." on its one line instead of being split over two cramped ones.
    m_grid->verticalHeader()->hide();
    m_grid->setWordWrap(false);
    layout->addWidget(m_grid, 1);

    auto* bottom = new QHBoxLayout;
    auto* filterBox = new QGroupBox("| Filtro |", this);
    filterBox->setObjectName("RadioGroup1");
    auto* fl = new QGridLayout(filterBox);
    m_filter = new QButtonGroup(filterBox);
    const QStringList items = cheques::FilterOptionItems();
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], filterBox);
        r->setObjectName(QString("RadioGroup1Item%1").arg(i));
        m_filter->addButton(r, i);
        fl->addWidget(r, i % 3, i / 3);
    }
    m_filter->button(0)->setChecked(true);
    bottom->addWidget(filterBox);

    auto* searchBox = new QVBoxLayout;
    searchBox->addWidget(new QLabel("Digite Busca", this));
    m_search = new QLineEdit(this);
    m_search->setObjectName("Edit1");
    // The longest text a search compares is the issuer's name.
    LimitToColumn(m_search, "CHEQUES", "NOMEEMITENTE");
    searchBox->addWidget(m_search);
    auto* filtrar = button("&F-Filtrar", "BitBtnFiltrar", this);
    searchBox->addWidget(filtrar);
    bottom->addLayout(searchBox);

    auto* commands = new QGridLayout;
    m_confirm = button("&C-Confirmar Alteração", "BitBtnConfirmar", this);
    auto* excluir = button("&E-Excluir Cheque", "BitBtnExcluir", this);
    auto* baixados = button("&B-Excluir os Baixados", "BitBtnExcluirBaixados", this);
    auto* cupom = button("Ver Cupom de Venda", "BitBtnVerCupom", this);
    auto* imprimir = button("&I-Imp. Relatório", "BitBtnImprimir", this);
    auto* sair = button("&S-Sair do Controle", "BitBtnSair", this);
    commands->addWidget(m_confirm, 0, 0);
    commands->addWidget(excluir, 0, 1);
    commands->addWidget(baixados, 0, 2);
    commands->addWidget(cupom, 1, 0);
    commands->addWidget(imprimir, 1, 1);
    commands->addWidget(sair, 1, 2);
    bottom->addLayout(commands, 1);
    layout->addLayout(bottom);

    // No button is pressed by an Enter the fields do not take themselves.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setDefault(false);

    connect(filtrar, &QPushButton::clicked, this, &TFormContChe::FiltrarClick);
    connect(m_confirm, &QPushButton::clicked, this, &TFormContChe::ConfirmarClick);
    connect(excluir, &QPushButton::clicked, this, &TFormContChe::ExcluirClick);
    connect(baixados, &QPushButton::clicked, this, &TFormContChe::ExcluirBaixadosClick);
    connect(cupom, &QPushButton::clicked, this, &TFormContChe::VerCupomClick);
    connect(imprimir, &QPushButton::clicked, this, &TFormContChe::ImprimirClick);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);

    try {
        m_control.open();
    } catch (const DatabaseError& e) {
        showMessage("Não foi possível ler os cheques.\r\n" + e.text());
    }
    m_model = new DatasetModel(m_control.dataset(),
                               {{"BANCO", "BANCO"}, {"CONTA", "CONTA"}, {"CHEQUE", "CHEQUE"}, {"CODCLI", "CODCLI"},
                                {"NOMEEMITENTE", "NOMEEMITENTE"}, {"VENCIMENTO", "VENCIMENTO"}, {"BAIXA", "BAIXA"},
                                {"VALOR", "VALOR"}, {"JUROS", "JUROS"}, {"FATURA", "FATURA"}, {"EMISSAO", "EMISSAO"},
                                {"CAIXA", "CAIXA"}, {"TERMINAL", "TERMINAL"}},
                               this);
    m_grid->setModel(m_model);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid() && index.row() != m_control.dataset().recNo()) {
                    m_control.dataset().moveTo(index.row());
                    showCurrent();
                }
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFormContChe::showCurrent);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TFormContChe::fitColumns);
    showCurrent();
}

void TFormContChe::showEvent(QShowEvent* event)
{
    TSalonDialog::showEvent(event);
    fitColumns();
}

// Thirteen columns of the toolkit's default width run past the grid and cut the issuer's
// name over two lines: numbers and dates take the room their text needs, the issuer the rest.
void TFormContChe::fitColumns()
{
    QList<int> sizes(m_model->columnCount(), 0);
    sizes[4] = cheques::kIssuerLength;
    FitGridColumns(m_grid, sizes);
}

TFormContChe::~TFormContChe()
{
    try {
        m_control.close();
    } catch (const DatabaseError&) {
        // The filter is gone in any case; the rows are read again on the next opening.
    }
}

void TFormContChe::showMessage(const QString& text)
{
    ShowMessageForm("ATENÇÃO", text, "1", "", this);
}

void TFormContChe::showCurrent()
{
    const cheques::ChequeFields f = m_control.current();
    const QString values[] = {f.banco, f.conta, f.cheque, f.emitente, f.vencimento, f.baixa, f.valor, f.juros};
    for (int i = 0; i < 8; ++i)
        m_fields[i]->setText(values[i]);
    const int row = m_control.dataset().recNo();
    if (row >= 0 && row < m_model->rowCount() && m_grid->currentIndex().row() != row)
        m_grid->setCurrentIndex(m_model->index(row, 0));
}

bool TFormContChe::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        for (int i = 0; i < 8; ++i) {
            if (watched != m_fields[i])
                continue;
            if (i < 7)
                m_fields[i + 1]->setFocus();
            else
                m_confirm->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormContChe::FiltrarClick()
{
    const auto option = static_cast<cheques::FilterOption>(m_filter->checkedId());
    try {
        const QString error = m_control.applyFilter(option, m_search->text());
        if (!error.isEmpty())
            showMessage(error);
    } catch (const DatabaseError& e) {
        showMessage("Não foi possível filtrar os cheques.\r\n" + e.text());
    }
    showCurrent();
}

void TFormContChe::ConfirmarClick()
{
    cheques::ChequeFields f;
    f.banco = m_fields[0]->text();
    f.conta = m_fields[1]->text();
    f.cheque = m_fields[2]->text();
    f.emitente = m_fields[3]->text();
    f.vencimento = m_fields[4]->text();
    f.baixa = m_fields[5]->text();
    f.valor = m_fields[6]->text();
    f.juros = m_fields[7]->text();
    const QString error = m_control.saveCurrent(f);
    if (!error.isEmpty()) {
        showMessage(error);
        return;
    }
    showCurrent();
}

void TFormContChe::ExcluirClick()
{
    if (!m_control.hasCurrent())
        return;
    if (ShowMessageForm("ATENÇÃO", cheques::kMsgAskDelete, "2", "1", this) != "S")
        return;
    const QString error = m_control.removeCurrent();
    if (!error.isEmpty())
        showMessage(error);
    showCurrent();
}

void TFormContChe::ExcluirBaixadosClick()
{
    try {
        m_control.showSettledOnly();
        showCurrent();
        if (ShowMessageForm("ATENÇÃO", cheques::kMsgAskDeleteSettled, "2", "1", this) == "S")
            m_control.removeSettled();
    } catch (const DatabaseError& e) {
        showMessage("Não foi possível excluir os cheques baixados.\r\n" + e.text());
    }
    try {
        m_control.clearFilter();
    } catch (const DatabaseError& e) {
        showMessage("Não foi possível ler os cheques.\r\n" + e.text());
    }
    showCurrent();
}

void TFormContChe::VerCupomClick()
{
    if (!m_control.hasCurrent())
        return;
    const Dataset& ds = m_control.dataset();
    try {
        TFormReImpCupom form;
        form.setCaixa(ds.text("CAIXA"));
        form.setCupom(ds.text("TERMINAL"));
        report::Preview(form, this);
    } catch (const std::runtime_error& e) {
        showMessage("Não foi possível mostrar o cupom.\r\n" + QString::fromStdString(e.what()));
    }
}

void TFormContChe::ImprimirClick()
{
    try {
        TFormImpCheque layout(m_control.dataset(), ReadCompanyHeading());
        report::Preview(layout, this);
    } catch (const std::runtime_error& e) {
        showMessage("Não foi possível mostrar o relatório.\r\n" + QString::fromStdString(e.what()));
    }
}
