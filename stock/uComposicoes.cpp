/*
 * Manages service compositions and their items on two sheets. m_kits and m_items hold the query
 * results that the read-only grids show through their models. The current row of the kits grid
 * chooses the composition whose items are loaded. Changing that row reloads the items, and
 * entering the items sheet sizes its grid, reloads the items and computes the cost captions. Each
 * button opens an editor dialog or deletes after confirmation, then reopens the affected list.
 * Database errors are shown in a message and leave the window open.
 */
#include "stock/uComposicoes.h"

#include "core/data/QueryRowsModel.h"
#include "core/ui/GridColumns.h"
#include "core/ui/SGExpBarChart.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "stock/Compositions.h"
#include "stock/UnitCompCadItens.h"
#include "stock/UnitCompCadastra.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace cp = compositions;

namespace {
constexpr int kPictureWidth = 85;
constexpr int kPictureHeight = 105;
}

TfrmComposicoes::TfrmComposicoes(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("frmComposicoes");
    setCaption("Gestão de Composições");
    setFormSize(900, 620);
    // The picture panel and its picture share a fixed 85 x 105 box at the card's top-left.
    picturePanel()->setGeometry(0, 0, kPictureWidth, kPictureHeight);
    picture()->setGeometry(0, 0, kPictureWidth, kPictureHeight);

    m_pages = new QTabWidget(card());
    m_pages->setObjectName("PageControl1");

    // Compositions sheet.
    auto* kitsPage = new QWidget;
    kitsPage->setObjectName("tsKits");
    auto* kitsLayout = new QVBoxLayout(kitsPage);
    auto* kitButtons = new QHBoxLayout;
    auto* novo = NewColorButton("Novo", "SpeedButtonColor11", kitsPage, 110);
    auto* alterar = NewColorButton("Alterar", "SpeedButtonColor13", kitsPage, 110);
    auto* excluir = NewColorButton("Excluir", "SpeedButtonColor12", kitsPage, 110);
    for (auto* b : {novo, alterar, excluir})
        kitButtons->addWidget(b);
    kitButtons->addStretch(1);
    // The printable chart placed on this window: no data is given to it.
    m_chart = new TQRExpBarChart(kitsPage);
    m_chart->setObjectName("QRExpBarChart1");
    // Kept at 10 x 10 and given no data, the chart only sits on the sheet beside the buttons.
    m_chart->setFixedSize(10, 10);
    kitButtons->addWidget(m_chart, 0, Qt::AlignBottom);
    kitsLayout->addLayout(kitButtons);
    m_gridKits = NewReadOnlyGrid("GridKits", kitsPage);
    kitsLayout->addWidget(m_gridKits, 1);
    m_pages->addTab(kitsPage, "Composições");

    // Items sheet.
    auto* itemsPage = new QWidget;
    itemsPage->setObjectName("tsItens");
    auto* itemsLayout = new QVBoxLayout(itemsPage);
    auto* itemButtons = new QHBoxLayout;
    auto* novoItem = NewColorButton("Novo", "SpeedButtonColor16", itemsPage, 110);
    auto* excluirItem = NewColorButton("Excluir", "SpeedButtonColor17", itemsPage, 110);
    itemButtons->addWidget(novoItem);
    itemButtons->addWidget(excluirItem);
    itemButtons->addStretch(1);
    itemsLayout->addLayout(itemButtons);
    m_header = new QLabel(cp::kCostPlaceholder, itemsPage);
    m_header->setObjectName("Label1");
    itemsLayout->addWidget(m_header);
    m_gridItems = NewReadOnlyGrid("GridItens", itemsPage);
    itemsLayout->addWidget(m_gridItems, 1);
    m_cost = new QLabel(cp::kCostPlaceholder, itemsPage);
    m_cost->setObjectName("Label2");
    m_cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    itemsLayout->addWidget(m_cost);
    m_pages->addTab(itemsPage, "Itens da Composição");

    addCardWidget(m_pages, 1);
    cardLayout()->setContentsMargins(12, 12, 12, 12);

    m_kitsModel = new QueryRowsModel(m_kits,
                                     {{"CODIGO", "CODIGO"}, {"NOME", "NOME"}, {"VALOT", "VALOR"}, {"COMISSAO", "COMISSAO"}},
                                     this);
    m_gridKits->setModel(m_kitsModel);
    m_itemsModel = new QueryRowsModel(m_items, {{"CODPROD", "CODPROD"}, {"NOME", "NOME"}, {"QUANT", "QUANT"}}, this);
    m_gridItems->setModel(m_itemsModel);

    // The first load happens before the signals are connected; reopenKits loads the first
    // composition's items itself.
    reopenKits();

    connect(novo, &QAbstractButton::clicked, this, &TfrmComposicoes::SpeedButtonColor11Click);
    connect(alterar, &QAbstractButton::clicked, this, &TfrmComposicoes::SpeedButtonColor13Click);
    connect(excluir, &QAbstractButton::clicked, this, &TfrmComposicoes::SpeedButtonColor12Click);
    connect(novoItem, &QAbstractButton::clicked, this, &TfrmComposicoes::SpeedButtonColor16Click);
    connect(excluirItem, &QAbstractButton::clicked, this, &TfrmComposicoes::SpeedButtonColor17Click);
    connect(m_gridKits, &QTableView::doubleClicked, this, [this] { GridKitsDblClick(); });
    connect(m_gridKits->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { dsKitsDataChange(); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 1 is the items sheet, added second.
        if (index == 1)
            tsItensEnter();
    });
    // Every existing connection from the close button to this form is dropped, so a click runs
    // only SpeedButton2Click.
    disconnect(closeButton(), nullptr, this, nullptr);
    connect(closeButton(), &QAbstractButton::clicked, this, &TfrmComposicoes::SpeedButton2Click);
}

TfrmComposicoes::~TfrmComposicoes() = default;

void TfrmComposicoes::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    // Each showing starts on the compositions sheet, and the kit columns are fitted once the grid
    // has a width.
    m_pages->setCurrentIndex(0);
    fitKits();
}

void TfrmComposicoes::fitKits()
{
    FitGridColumns(m_gridKits, {10, 30, 0, 0});
}

void TfrmComposicoes::report(const QString& what, const DatabaseError& e)
{
    ShowMessageForm("ATENÇÃO", what + "\r\n" + cp::FailureReason(e), "1", "", this);
}

int TfrmComposicoes::currentKit() const
{
    // An empty list gives -1. A grid with no valid current row counts as row 0, so with three
    // compositions and nothing selected the first one is used.
    if (m_kits.isEmpty())
        return -1;
    const int row = m_gridKits->currentIndex().row();
    return row >= 0 && row < m_kits.rowCount() ? row : 0;
}

QString TfrmComposicoes::kitText(const char* column) const
{
    const int row = currentKit();
    // With no compositions, every column reads as empty text.
    return row < 0 ? QString() : m_kits.text(row, column);
}

// The list read again; its first composition becomes current.
void TfrmComposicoes::reopenKits()
{
    try {
        // On failure the window goes on with whatever m_kits holds, and the grid and items are
        // still refreshed.
        cp::OpenList(m_kits);
    } catch (const DatabaseError& e) {
        report("Não foi possível ler as composições.", e);
    }
    if (!m_kits.isEmpty()) {
        // Signals are blocked while the first row becomes current, so currentRowChanged does not
        // reload the items; dsKitsDataChange below does that once.
        const QSignalBlocker block(m_gridKits->selectionModel());
        m_gridKits->setCurrentIndex(m_kitsModel->index(0, 0));
    }
    // A price just typed may be wider than the column was made for.
    if (isVisible())
        fitKits();
    // The items follow the current composition even when the current row did not change.
    dsKitsDataChange();
}

void TfrmComposicoes::reopenItems()
{
    if (m_kits.isEmpty()) {
        // With no compositions the items list is closed, so no earlier composition's items stay in
        // the grid.
        m_items.close();
        return;
    }
    try {
        cp::OpenItems(m_items, kitText("CODIGO"));
    } catch (const DatabaseError& e) {
        report("Não foi possível ler os itens da composição.", e);
    }
}

void TfrmComposicoes::computeCost()
{
    const QString code = kitText("CODIGO");
    try {
        // The total is computed before either caption is set, so a failure leaves both labels as
        // they were.
        const double total = cp::CostTotal(code);
        m_header->setText(cp::HeaderCaption(code, kitText("NOME")));
        m_cost->setText(cp::CostCaption(total));
    } catch (const DatabaseError& e) {
        report("Não foi possível calcular o custo da composição.", e);
    }
}

void TfrmComposicoes::dsKitsDataChange()
{
    reopenItems();
}

void TfrmComposicoes::tsItensEnter()
{
    // Sized here: while its sheet is hidden the grid has no width of its own.
    FitGridColumns(m_gridItems, {14, 40, 0});
    // With no composition, neither items nor cost is read, and the captions keep their previous
    // text.
    if (m_kits.isEmpty())
        return;
    reopenItems();
    computeCost();
}

void TfrmComposicoes::GridKitsDblClick()
{
    m_pages->setCurrentIndex(1);
}

void TfrmComposicoes::SpeedButtonColor11Click()
{
    {
        // The dialog lives in its own block, so it is closed and destroyed before the list is read
        // again.
        TFormCompCadastra f(this);
        f.exec();
    }
    // Reopening makes the first composition current, whichever one was just created.
    reopenKits();
}

void TfrmComposicoes::SpeedButtonColor13Click()
{
    if (m_kits.isEmpty())
        return;
    {
        TFormCompCadastra f(this);
        f.setCaption(cp::AlterTitle(kitText("CODIGO")));
        f.exec();
    }
    reopenKits();
}

void TfrmComposicoes::SpeedButtonColor12Click()
{
    const int row = currentKit();
    if (row < 0)
        return;
    if (ShowMessageForm("ATENÇÃO", cp::kMsgAskDeleteComposition, "2", "1", this) != "S")
        return;
    try {
        // The row's ID and CODIGO are both passed to the removal.
        cp::Remove(m_kits.value(row, "ID"), m_kits.text(row, "CODIGO"));
    } catch (const DatabaseError& e) {
        // On failure the list is not reopened, so the deleted-looking row stays as shown.
        ShowPlatformWarning(cp::kMsgDeleteError + cp::FailureReason(e), this);
        return;
    }
    reopenKits();
}

void TfrmComposicoes::SpeedButtonColor16Click()
{
    if (m_kits.isEmpty()) {
        // An item needs a composition to belong to.
        ShowPlatformWarning(cp::kMsgSelectFirst, this);
        return;
    }
    {
        TFormCompCadItens f(this);
        // New items go to the current composition's code; afterwards its items and cost are read
        // again.
        f.setCompositionCode(kitText("CODIGO"));
        f.exec();
    }
    reopenItems();
    computeCost();
}

void TfrmComposicoes::SpeedButtonColor17Click()
{
    if (m_items.isEmpty())
        return;
    int row = m_gridItems->currentIndex().row();
    // A missing or out-of-range current row falls back to the first item, as currentKit does for
    // compositions.
    if (row < 0 || row >= m_items.rowCount())
        row = 0;
    if (ShowMessageForm("ATENÇÃO", cp::kMsgAskDeleteItem, "2", "1", this) != "S")
        return;
    try {
        cp::RemoveItem(m_items.value(row, "ID"));
    } catch (const DatabaseError& e) {
        ShowPlatformWarning(cp::kMsgDeleteError + cp::FailureReason(e), this);
        return;
    }
    reopenItems();
    // The total shown would otherwise still count the deleted item.
    computeCost();
}

void TfrmComposicoes::SpeedButton2Click()
{
    // Closes the dialog as rejected, ending exec in OpenFrmComposicoes.
    reject();
}

void OpenFrmComposicoes(QWidget* parent)
{
    TfrmComposicoes f(parent);
    f.exec();
}
