#include "clients/UnitTipBaixa.h"

#include "clients/ReceivablesPeriodForm.h"
#include "clients/SettlementTypes.h"
#include "core/ui/uMensagem.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kIdRole = Qt::UserRole + 1;
// Set on a row's code item while the row holds a change not yet written.
constexpr int kEditedRole = Qt::UserRole + 2;

QPushButton* button(const char* caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

TFormTipBaixa::TFormTipBaixa(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormTipBaixa");
    setCaption("Cadastro de Tipos");
    setFormSize(560, 520);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 12, 20, 12);
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({"CODIGO", "NOME"});
    DBGrid1 = new QTableView(content);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(m_model);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 100);
    layout->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    auto* novo = button("Novo", "BitBtn1", content);
    auto* confirmar = button("Confirmar", "BitBtn2", content);
    auto* excluir = button("Excluir", "BitBtn3", content);
    auto* retornar = button("Retornar", "BitBtn4", content);
    for (auto* b : {novo, confirmar, excluir, retornar})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    addCardWidget(content, 1);

    connect(novo, &QPushButton::clicked, this, &TFormTipBaixa::NovoClick);
    connect(confirmar, &QPushButton::clicked, this, &TFormTipBaixa::ConfirmarClick);
    connect(excluir, &QPushButton::clicked, this, &TFormTipBaixa::ExcluirClick);
    connect(retornar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (m_loading)
            return;
        const QSignalBlocker quiet(m_model);
        m_model->item(item->row(), 0)->setData(true, kEditedRole);
    });
    load();
    // Connected after the view's own handler, which hands the open editor's text to the
    // row before this runs.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (previous.isValid() && previous.row() != current.row())
                    rowLeft(previous.row());
            });
}

bool TFormTipBaixa::isEdited(int row) const
{
    return row >= 0 && row < m_model->rowCount() && m_model->item(row, 0)->data(kEditedRole).toBool();
}

void TFormTipBaixa::load()
{
    std::vector<settlement::Type> types;
    try {
        types = settlement::List();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os tipos de baixa.\r\n" + ShortReason(e), "1", "", this);
    }
    m_loading = true;
    m_model->removeRows(0, m_model->rowCount());
    for (const settlement::Type& t : types) {
        auto* code = new QStandardItem(t.code);
        code->setData(t.id, kIdRole);
        m_model->appendRow({code, new QStandardItem(t.name)});
    }
    m_loading = false;
}

void TFormTipBaixa::commitEditor()
{
    const QModelIndex at = DBGrid1->currentIndex();
    if (QWidget* editor = at.isValid() ? DBGrid1->indexWidget(at) : nullptr)
        DBGrid1->itemDelegate()->setModelData(editor, m_model, at);
}

void TFormTipBaixa::rowLeft(int row)
{
    if (m_returning || !isEdited(row) || writeRow(row))
        return;
    returnTo(row);
}

// The refused row becomes the current one again, with what was typed, as the grid over the
// table keeps a row whose post failed.
void TFormTipBaixa::returnTo(int row)
{
    m_returning = true;
    DBGrid1->setCurrentIndex(m_model->index(row, 0));
    m_returning = false;
}

QString TFormTipBaixa::storeRow(int row, bool* serverGone)
{
    *serverGone = false;
    QStandardItem* code = m_model->item(row, 0);
    const settlement::Type typed{code->data(kIdRole).toInt(), code->text(), m_model->item(row, 1)->text().toUpper()};
    const QString refusal = settlement::Check({typed});
    if (!refusal.isEmpty())
        return refusal;
    std::vector<settlement::Type> stored;
    try {
        stored = settlement::Save({typed});
    } catch (const DatabaseError& e) {
        *serverGone = e.connectionLost;
        return "O tipo de baixa não foi gravado.\r\n" + ShortReason(e);
    }
    const QSignalBlocker quiet(m_model);
    code->setData(stored.front().id, kIdRole);
    code->setData(false, kEditedRole);
    m_model->item(row, 1)->setText(stored.front().name.left(settlement::kNameLength));
    DBGrid1->viewport()->update();
    return {};
}

bool TFormTipBaixa::writeRow(int row)
{
    bool serverGone = false;
    const QString refusal = storeRow(row, &serverGone);
    if (refusal.isEmpty())
        return true;
    ShowMessageForm("ATENÇÃO", refusal, "1", "", this);
    return false;
}

// Writes every row still edited, stopping at the first refusal, which becomes the current row.
bool TFormTipBaixa::writeEditedRows()
{
    commitEditor();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (!isEdited(r))
            continue;
        if (!writeRow(r)) {
            returnTo(r);
            return false;
        }
    }
    return true;
}

// The window always lets the user out: a refused row is dropped when the user says so (the
// other rows are still written), and with the server gone nothing more can be written, so
// the window says so and closes.
void TFormTipBaixa::reject()
{
    commitEditor();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (!isEdited(r))
            continue;
        bool serverGone = false;
        const QString refusal = storeRow(r, &serverGone);
        if (refusal.isEmpty())
            continue;
        if (serverGone) {
            ShowMessageForm("ATENÇÃO", refusal, "1", "", this);
            break;
        }
        if (ShowMessageForm("ATENÇÃO", refusal + "\r\nDeseja sair sem gravar esta linha?", "2", "1", this) != "S") {
            returnTo(r);
            return;
        }
    }
    TThemedForm::reject();
}

void TFormTipBaixa::NovoClick()
{
    commitEditor();
    const int current = DBGrid1->currentIndex().row();
    if (isEdited(current) && !writeRow(current))
        return;
    auto* code = new QStandardItem;
    code->setData(0, kIdRole);
    m_loading = true;
    m_model->appendRow({code, new QStandardItem});
    m_loading = false;
    const QModelIndex at = m_model->index(m_model->rowCount() - 1, 0);
    DBGrid1->setCurrentIndex(at);
    DBGrid1->setFocus();
    DBGrid1->edit(at);
}

void TFormTipBaixa::ConfirmarClick()
{
    if (writeEditedRows())
        load();
}

void TFormTipBaixa::ExcluirClick()
{
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int id = m_model->item(row, 0)->data(kIdRole).toInt();
    try {
        if (id != 0)
            settlement::Remove(id);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "O tipo de baixa não foi excluído.\r\n" + ShortReason(e), "1", "", this);
        return;
    }
    // The row goes with whatever was typed into it.
    m_returning = true;
    m_model->removeRow(row);
    m_returning = false;
}

void OpenFormTipBaixa(QWidget* parent)
{
    TFormTipBaixa f(parent);
    f.exec();
}
