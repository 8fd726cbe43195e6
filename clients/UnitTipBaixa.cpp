#include "clients/UnitTipBaixa.h"

#include "clients/ReceivablesPeriodForm.h"
#include "clients/SettlementTypes.h"
#include "core/ui/uMensagem.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kIdRole = Qt::UserRole + 1;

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
    load();
}

void TFormTipBaixa::load()
{
    std::vector<settlement::Type> types;
    try {
        types = settlement::List();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os tipos de baixa.\r\n" + ShortReason(e), "1", "", this);
    }
    m_model->removeRows(0, m_model->rowCount());
    for (const settlement::Type& t : types) {
        auto* code = new QStandardItem(t.code);
        code->setData(t.id, kIdRole);
        m_model->appendRow({code, new QStandardItem(t.name)});
    }
}

void TFormTipBaixa::NovoClick()
{
    auto* code = new QStandardItem;
    code->setData(0, kIdRole);
    m_model->appendRow({code, new QStandardItem});
    const QModelIndex at = m_model->index(m_model->rowCount() - 1, 0);
    DBGrid1->setCurrentIndex(at);
    DBGrid1->setFocus();
    DBGrid1->edit(at);
}

void TFormTipBaixa::ConfirmarClick()
{
    std::vector<settlement::Type> types;
    for (int r = 0; r < m_model->rowCount(); ++r)
        types.push_back({m_model->item(r, 0)->data(kIdRole).toInt(), m_model->item(r, 0)->text(),
                         m_model->item(r, 1)->text().toUpper()});
    const QString refusal = settlement::Check(types);
    if (!refusal.isEmpty()) {
        ShowMessageForm("ATENÇÃO", refusal, "1", "", this);
        return;
    }
    try {
        settlement::Save(types);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Os tipos de baixa não foram gravados.\r\n" + ShortReason(e), "1", "", this);
        return;
    }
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
    m_model->removeRow(row);
}

void OpenFormTipBaixa(QWidget* parent)
{
    TFormTipBaixa f(parent);
    f.exec();
}
