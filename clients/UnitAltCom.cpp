#include "clients/UnitAltCom.h"

#include "clients/Commissions.h"
#include "core/data/DatasetModel.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/GridColumns.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

TFormAltCom::TFormAltCom(int firstCash, int lastCash, int professional, QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormAltCom");
    setCaption("Alterar arquivo comissão");
    setFormSize(900, 620);

    Dataset& ledger = Tabela->TabServico;
    const commissions::Condition c = commissions::EditorCondition(firstCash, lastCash, professional);
    ledger.setFilterCondition(c.sql, c.params);
    ledger.setOrderBy("DATA, ID");
    ledger.setDisplayMask("VALOR", "0.00");
    try {
        ledger.open();
        ledger.refresh();
        ledger.first();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler as comissões.\r\n" + ShortReason(e), "1", "", this);
    }

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    DBGrid1 = new QTableView(content);
    DBGrid1->setObjectName("DBGrid1");
    m_model = new DatasetModel(ledger,
                               {{"DATA", "DATA"},
                                {"CONTROLE", "CONTROLE"},
                                {"LIBERADO", "LIBERADO"},
                                {"SERVICONOME", "SERVICONOME"},
                                {"VALOR", "VALOR"},
                                {"TIPO", "TIPO"}},
                               DBGrid1);
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(3, 280);
    layout->addWidget(DBGrid1, 1);
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 0));

    Memo1 = new QPlainTextEdit(content);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setPlainText("Clique em \"Status comição (libera)\" para liberar ou voltar a pendente a comissão da linha "
                        "escolhida.\n" + commissions::kEditorNote);
    Memo1->setFixedHeight(64);
    layout->addWidget(Memo1);
    SpeedButtonColor13 = NewColorButton("Status comição (libera)", "SpeedButtonColor13", content, 220);
    layout->addWidget(SpeedButtonColor13, 0, Qt::AlignHCenter);
    addCardWidget(content, 1);
    connect(SpeedButtonColor13, &QAbstractButton::clicked, this, &TFormAltCom::SpeedButtonColor13Click);
}

TFormAltCom::~TFormAltCom()
{
    // The shared ledger dataset goes back as the other windows expect it.
    DBGrid1->setModel(nullptr);
    delete m_model;
    Dataset& ledger = Tabela->TabServico;
    ledger.clearFilter();
    ledger.setOrderBy("CAIXA");
    ledger.close();
}

void TFormAltCom::SpeedButtonColor13Click()
{
    Dataset& ledger = Tabela->TabServico;
    const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    if (row < 0 || row >= ledger.recordCount())
        return;
    try {
        commissions::SwitchRow(ledger.value(row, "ID").toInt());
        ledger.moveTo(row);
        ledger.refresh();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível alterar a comissão.\r\n" + ShortReason(e), "1", "", this);
    }
    if (row < m_model->rowCount())
        DBGrid1->setCurrentIndex(m_model->index(row, 0));
}
