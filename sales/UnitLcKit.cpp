#include "sales/UnitLcKit.h"

#include "core/ui/ColumnLimit.h"

#include "core/data/DatasetModel.h"
#include "core/data/UnitTabela.h"
#include "core/ui/GridColumns.h"
#include "core/ui/InputFilters.h"
#include "core/ui/TransparentPanel.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"
#include "sales/CompositionPick.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

TFormLcKit::TFormLcKit(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormLcKit");
    setCaption("Pesquisa Composição");
    setFormSize(640, 460);
    picturePanel()->hide();

    auto* layout = cardLayout();
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Digite", card());
    Edit1 = new QLineEdit(" ", card());
    Edit1->setObjectName("Edit1");
    LimitToColumn(Edit1, "KITMASTER", "NOME");
    installUpperCaseFilter(Edit1);
    row->addWidget(label);
    row->addWidget(Edit1, 1);
    layout->addLayout(row);

    DBGrid1 = NewReadOnlyGrid("DBGrid1", card());
    layout->addWidget(DBGrid1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("Codigo/Nome", card()));
    LabelCodigoNome = new QLabel(card());
    LabelCodigoNome->setObjectName("LabelCodigoNome");
    SetBoldFont(LabelCodigoNome);
    bottom->addWidget(LabelCodigoNome, 1);
    layout->addLayout(bottom);

    Dataset& kits = Tabela->TabKitMaster;
    try {
        comanda::OpenCompositions(kits);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler as composições: " + e.text(), "1", "1", this);
    }
    m_model = new DatasetModel(kits, {{"CODIGO", "CODIGO"}, {"NOME", "NOME"}, {"VALOT", "VALOR"}}, this);
    DBGrid1->setModel(m_model);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    connect(Edit1, &QLineEdit::textChanged, this, &TFormLcKit::Edit1Change);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_syncing || !current.isValid())
                    return;
                Tabela->TabKitMaster.moveTo(current.row());
                showCurrent();
            });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { accept(); });
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    gridToCurrent();
    showCurrent();
    Edit1->setFocus();
}

void TFormLcKit::Edit1Change(const QString& text)
{
    try {
        if (comanda::LocateCompositionByName(Tabela->TabKitMaster, text.toUpper()))
            gridToCurrent();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível pesquisar: " + e.text(), "1", "1", this);
    }
    showCurrent();
}

void TFormLcKit::showCurrent()
{
    LabelCodigoNome->setText(comanda::CompositionCaption(Tabela->TabKitMaster));
}

void TFormLcKit::gridToCurrent()
{
    const int row = Tabela->TabKitMaster.recNo();
    if (row < 0)
        return;
    m_syncing = true;
    DBGrid1->setCurrentIndex(m_model->index(row, 0));
    DBGrid1->scrollTo(m_model->index(row, 0));
    m_syncing = false;
}

bool TFormLcKit::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        if (watched == Edit1) {
            DBGrid1->setFocus();
            return true;
        }
        if (watched == DBGrid1) {
            accept();
            return true;
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormLcKit::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    Edit1->selectAll(); // the design blank goes with the first key
}

void OpenFormLcKit(QWidget* parent)
{
    TFormLcKit f(parent);
    f.exec();
}
