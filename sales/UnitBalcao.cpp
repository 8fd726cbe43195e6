/*
 * Runs the counter sales window, in which comandas (service tickets) are opened and filled with
 * product and service lines and then sent to checkout. The current record of the shared
 * Tabela->TabCabMesa is the current comanda, and Tabela->TabMesa, filtered by its number, holds
 * its lines; syncGrids puts both grids on those records, with m_syncing keeping the
 * grid-to-dataset handlers quiet while it runs. Entry follows the six header fields, from number
 * to professional, code, quantity, price and return flag, then "&OK [F4]", which hands the raw
 * texts to comanda::AddLine; focus events on the fields drive their enter and exit steps. Other
 * windows are reached only through the CounterLinks callbacks, and an empty link disables its
 * ribbon button. The register state is cached in m_cash and m_cashKnown and copied to Session, and
 * every DatabaseError is reported through a message and not passed on.
 */
#include "sales/UnitBalcao.h"

#include "core/ui/ColumnLimit.h"
#include "core/ui/NumberField.h"
#include "core/data/AccessRules.h"
#include "core/data/DatasetModel.h"
#include "core/data/Session.h"
#include "core/data/UnitTabela.h"
#include "core/text/Dates.h"
#include "core/ui/GridColumns.h"
#include "core/ui/InputFilters.h"
#include "core/ui/Ribbon.h"
#include "core/ui/UiColors.h"
#include "core/ui/UiFonts.h"
#include "core/ui/UnitAcessos.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/UnitBuscaVerd.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/WindowShape.h"
#include "core/ui/uMensagem.h"
#include "sales/CompositionPick.h"
#include "sales/UnitAbrFec.h"
#include "sales/UnitExcCom.h"
#include "sales/UnitFecCom.h"
#include "sales/UnitFecha.h"
#include "sales/UnitRECUPOM.h"
#include "sales/UnitLcKit.h"
#include "sales/UnitRecDin.h"
#include "sales/UnitSetCom.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The same title is used for every message the window shows.
const QString kTitle = QStringLiteral("ATENÇÃO");
constexpr int kWidth = 1024;
constexpr int kHeight = 690;

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    SetBoldFont(l);
    return l;
}

// A panel of one of the fixed colours of the window, rounded on resize.
QWidget* panel(const QString& name, const QColor& colour, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    SetPanelColor(w, colour);
    return w;
}

// Rows are one text line plus 6 pixels high; for example, a font height of 16 gives rows of 22.
QTableView* grid(const QString& name, QWidget* parent)
{
    auto* g = NewReadOnlyGrid(name, parent);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    return g;
}

// Return and keypad Enter both count; Ctrl or Alt with them does not, while Shift is still
// accepted.
bool isEnterKey(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
}

// Built once, on the first call. agenda, clientPeriod and scheduleReturn are not set here, so with
// these links their ribbon buttons are disabled and return scheduling is skipped.
CounterLinks& CounterWindowLinks()
{
    static CounterLinks links = [] {
        CounterLinks l;
        l.clientSearch = [](QWidget* p) { return TFormBusca::Execute(p); };
        l.professionalSearch = [](QWidget* p) { return TFormBuscaVend::Execute(p); };
        // Only the product code of the search result is passed back.
        l.productSearch = [](QWidget* p) { return TFormLcPro::Execute(p).productCode; };
        l.compositionPicker = [](QWidget* p) { OpenFormLcKit(p); };
        l.comandaToReceive = [](QWidget* p) { OpenFormRecDin(p); };
        l.checkout = [](QWidget* p) { OpenFormFecCom(p); };
        // Receives the comanda number, professional, client name and total, all as shown text.
        l.deleteComanda = [](QWidget* p, const QString& s, const QString& a, const QString& c, const QString& v) {
            OpenFormExcCom(p, s, a, c, v);
        };
        l.cashRegister = [](QWidget* p) { OpenFormAbrFec(p); };
        l.cashReport = [](QWidget* p) { OpenFormFecha(p); };
        l.receiptReprint = [](QWidget* p) { OpenFormReCupom(p); };
        l.ticketSettings = [](QWidget* p) { OpenFormSetCom(p); };
        return l;
    }();
    return links;
}

// build must run first, because every step after it uses the widgets it creates.
TFormBalcao::TFormBalcao(QWidget* parent, CounterLinks links)
    : TSalonDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_links(std::move(links))
{
    setObjectName("FormBalcao");
    setWindowTitle("Velkia - Controle de Vendas e Serviços");
    setFixedSize(kWidth, kHeight);
    build();

    // Creation: the register, the key handler, the fields, the datasets and the first comanda.
    clearHistory();
    LabelEmpresa->setText(Session().CompanyName);
    // The register is read before the datasets, so a failure here still lets the comandas load.
    readCash();
    // A user whose CurrentUserMaster is "G" cannot start checkout from "Fechar Pagamento".
    if (Session().CurrentUserMaster == QLatin1String("G"))
        BitBtn1->setEnabled(false);
    // The key handler lives for the window's life and is released in closeDatasets.
    m_keys = std::make_unique<ScopedAppKeyHandler>(PassAllKeys());
    Edit3->clear();
    Edit5->clear();
    // Quantity starts at 1.
    Edit4->setText("1");
    Edit1->clear();
    Edit2->clear();
    try {
        // Runs before the datasets are opened, so the list read next already reflects it.
        comanda::DeleteZeroComandas();
        openDatasets();
        // The first comanda becomes current before anything is shown; an empty list leaves no
        // current record and showComanda shows blanks.
        Tabela->TabCabMesa.first();
        showComanda(TitleForm::A);
    } catch (const DatabaseError& e) {
        databaseError("Não foi possível ler os serviços", e);
    }
}

TFormBalcao::~TFormBalcao()
{
    // closeDatasets may already have run from done; its m_closing flag makes this second call do
    // nothing.
    closeDatasets();
}

QToolButton* TFormBalcao::ribbonButton(const QString& objectName) const
{
    // Buttons are looked up by object name, for example "dxBarLargeButton272".
    return Ribbon->button(objectName);
}

// ---- Layout ---------------------------------------------------------------------------------

void TFormBalcao::build()
{
    // Builds the card, ribbon, header fields, both columns of panels, the bottom bar and the
    // invisible buttons, and then wires the grids to the datasets.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    // Session colours are used when set; otherwise the fixed texts are parsed by ColorFromText.
    SetPanelColor(this, ColorFromText(Session().CorForm.isEmpty() ? "$006B513D" : Session().CorForm));
    m_card = panel("PanelCard", ColorFromText(Session().CorCard.isEmpty() ? "$00FCFAF8" : Session().CorCard), this);
    outer->addWidget(m_card);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(10, 4, 10, 10);
    cardLayout->setSpacing(6);

    buildRibbon();
    cardLayout->addWidget(Ribbon);

    // Header strip: the six entry fields and "&OK [F4]", the name label under them.
    QWidget* header = panel("PanelEntrada", QColor(0xE8, 0xEE, 0xF6), m_card);
    // Panels collected here get rounded corners in resizeEvent and showEvent.
    m_roundPanels << header;
    auto* hl = new QGridLayout(header);
    hl->setContentsMargins(12, 6, 12, 6);
    hl->setHorizontalSpacing(8);
    hl->setVerticalSpacing(2);
    // Every field gets the upper-case filter and this window's event filter, with its caption in
    // row 0 and the field in row 1 of its column.
    auto field = [&](const char* name, const QString& label, int col, int width, const QString& tip) {
        auto* e = new QLineEdit(header);
        e->setObjectName(name);
        e->setFixedWidth(width);
        e->setToolTip(tip);
        InstallUpperCaseFilter(e);
        e->installEventFilter(this);
        hl->addWidget(caption(label, header), 0, col);
        hl->addWidget(e, 1, col);
        return e;
    };
    Edit1 = field("Edit1", "Serviço Num.", 0, 90, "Digite N para Numeração Automatica");
    Edit2 = field("Edit2", "Atendimento", 1, 90, QString());
    Edit3 = field("Edit3", "Cod Prod/Serv ( 0 Pesq.)", 2, 170,
                  "Tecle 0 [Zero] para procurar produto ou o Codigo do produto");
    Edit4 = field("Edit4", "Quant.", 3, 80, "Informe a quantidade vendida");
    Edit5 = field("Edit5", "Preço", 4, 110, "Informe o valor vendido");
    MarkNumberField(Edit4, NumberKind::Quantity);
    MarkNumberField(Edit5, NumberKind::Amount);
    Edit8 = field("Edit8", "Retornar", 5, 60, QString());
    // The quantity and price fields get the amount key filter on top of their number marking.
    InstallAmountFilter(Edit4);
    InstallAmountFilter(Edit5);
    // A product code, or "*" and a composition code (shorter than a product code).
    LimitToColumn(Edit3, "PRODUTOS", "CODIGO");
    LimitToColumn(Edit8, "MESA", "RETORNO");
    BitBtn2 = new QPushButton("&OK [F4]", header);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setToolTip("Confirma a venda");
    // Not auto-default, so Enter in a field does not press it; Enter is routed in eventFilter
    // instead.
    BitBtn2->setAutoDefault(false);
    // Filtered as well, so Enter on the focused button clicks it.
    BitBtn2->installEventFilter(this);
    hl->addWidget(BitBtn2, 1, 6);
    hl->setColumnStretch(7, 1);
    LabelNome = new QLabel("Nome do Serviço", header);
    LabelNome->setObjectName("LabelNome");
    SetBoldFont(LabelNome, 6);
    hl->addWidget(LabelNome, 2, 0, 1, 8);
    cardLayout->addWidget(header);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormBalcao::BitBtn2Click);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(8);
    cardLayout->addLayout(columns, 1);

    // Left column: comandas, the client's notes, the last services.
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    columns->addLayout(left);
    // The content is reparented into a panel 290 wide; the stretches 3, 2 and 1 share the column
    // height between services, notes and history.
    auto section = [&](const QString& name, const QString& title, QWidget* content, int stretch) {
        QWidget* p = panel(name, QColor(0xDD, 0xE6, 0xF0), m_card);
        p->setFixedWidth(290);
        m_roundPanels << p;
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(8, 6, 8, 8);
        l->addWidget(caption(title, p));
        content->setParent(p);
        l->addWidget(content, 1);
        left->addWidget(p, stretch);
    };
    DBGrid2 = grid("DBGrid2", m_card);
    section("PanelServicos", "Controle de Serviços", DBGrid2, 3);
    DBMemo1 = new QPlainTextEdit;
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setReadOnly(true);
    section("PanelClientes", "Controle de Clientes", DBMemo1, 2);
    MemoHistorico = new QPlainTextEdit;
    MemoHistorico->setObjectName("MemoHistorico");
    MemoHistorico->setReadOnly(true);
    section("PanelHistorico", "Quem Atendeu o cliente p/ultimo", MemoHistorico, 1);

    // Right column: the lines of the current comanda and the bar under them.
    QWidget* right = panel("PanelLinhas", QColor(0xDD, 0xE6, 0xF0), m_card);
    m_roundPanels << right;
    columns->addWidget(right, 1);
    auto* rl = new QVBoxLayout(right);
    rl->setContentsMargins(8, 6, 8, 8);
    LabelTitulo = caption("Produtos / Serviços", right);
    LabelTitulo->setObjectName("LabelTitulo");
    rl->addWidget(LabelTitulo);
    DBGrid1 = grid("DBGrid1", right);
    rl->addWidget(DBGrid1, 1);
    auto* bar = new QGridLayout;
    LabelEmpresa = caption(QString(), right);
    LabelEmpresa->setObjectName("LabelEmpresa");
    LabelEstadoCaixa = caption(QString(), right);
    LabelEstadoCaixa->setObjectName("LabelEstadoCaixa");
    LabelCaixa = caption(QString(), right);
    LabelCaixa->setObjectName("LabelCaixa");
    LabelTotal = new QLabel(right);
    LabelTotal->setObjectName("LabelTotal");
    QFont tf = LabelTotal->font();
    // The total font is 14 points larger than the default, for example 9 becomes 23, and
    // monospaced so the digits line up.
    tf.setPointSize(tf.pointSize() + 14);
    tf.setBold(true);
    tf.setFamily("Courier New");
    tf.setStyleHint(QFont::Monospace);
    LabelTotal->setFont(tf);
    LabelTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BitBtn1 = new QPushButton("Fechar Pagamento", right);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setAutoDefault(false);
    BitBtn1->setMinimumHeight(44);
    bar->addWidget(LabelEmpresa, 0, 0);
    bar->addWidget(LabelEstadoCaixa, 1, 0);
    bar->addWidget(LabelCaixa, 2, 0);
    bar->addWidget(LabelTotal, 0, 1, 3, 1);
    bar->addWidget(BitBtn1, 0, 2, 3, 1);
    bar->setColumnStretch(1, 1);
    rl->addLayout(bar);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormBalcao::BitBtn1Click);

    // Buttons that carry a shortcut or an internal step but are not meant to be seen.
    SpeedButton4 = new QPushButton("&Atualizar", this);
    SpeedButton4->setObjectName("SpeedButton4");
    SpeedButton4->setToolTip("Atualizar os dados /outros terminais");
    SpeedButton4->setFocusPolicy(Qt::NoFocus);
    // It stays shown, only outside the window, so its "&Atualizar" mnemonic keeps working while it
    // cannot be seen or focused.
    SpeedButton4->setGeometry(-200, -200, 80, 24);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFormBalcao::SpeedButton4Click);
    auto* atualiza = new QPushButton(this);
    atualiza->setObjectName("Atualiza");
    // The hidden buttons can only be triggered through click() from code, which runs their
    // handlers.
    atualiza->hide();
    connect(atualiza, &QPushButton::clicked, this, &TFormBalcao::AtualizaClick);
    auto* historico = new QPushButton(this);
    historico->setObjectName("Historico");
    historico->hide();
    connect(historico, &QPushButton::clicked, this, &TFormBalcao::HistoricoClick);

    // Each pair maps a dataset field to its column header.
    m_comandaModel = new DatasetModel(Tabela->TabCabMesa, {{"MESA", "SERV,"}, {"NomeCliente", "CLIENTE"}}, this);
    DBGrid2->setModel(m_comandaModel);
    DBGrid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // A list the window could not read is said to be so: an empty one would tell the
    // counter that no comanda is open. It goes once the comandas are read.
    LabelServicosNaoLidos = new QLabel("Serviços não lidos", DBGrid2->viewport());
    LabelServicosNaoLidos->setObjectName("LabelServicosNaoLidos");
    LabelServicosNaoLidos->setAlignment(Qt::AlignCenter);
    LabelServicosNaoLidos->setWordWrap(true);
    SetBoldFont(LabelServicosNaoLidos, 2);
    (new QVBoxLayout(DBGrid2->viewport()))->addWidget(LabelServicosNaoLidos);
    // Checked on every model reset: the label shows while TabCabMesa is not open.
    auto showReadState = [this] { LabelServicosNaoLidos->setVisible(!Tabela->TabCabMesa.isOpen()); };
    connect(m_comandaModel, &QAbstractItemModel::modelReset, this, showReadState);
    showReadState();
    m_lineModel = new DatasetModel(Tabela->TabMesa,
                                   {{"CODIGONOME", "CODIGO             NOME"},
                                    {"FUNC", "FUNC"},
                                    {"QUANT", "QUANT               ."},
                                    {"VALOR", "VALOR                    ."},
                                    {"tot", "TOTAL                   ."}},
                                   this);
    DBGrid1->setModel(m_lineModel);
    // A single click on a comanda does the same as a double click: it moves to it and shows it.
    connect(DBGrid2, &QTableView::clicked, this, [this](const QModelIndex& i) { DBGrid2CellClick(i.row()); });
    connect(DBGrid2, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        Tabela->TabCabMesa.moveTo(i.row());
        DBGrid1DblClick();
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // A user change of the grid row moves the dataset cursor; while syncGrids sets the row from
    // the dataset, m_syncing stops this, so the two never drive each other.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (!m_syncing && i.isValid())
            Tabela->TabCabMesa.moveTo(i.row());
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (!m_syncing && i.isValid())
            Tabela->TabMesa.moveTo(i.row());
    });

    // Tab follows the entry order and ends on "&OK [F4]", which eventFilter relies on through
    // focusNextChild.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, Edit8);
    setTabOrder(Edit8, BitBtn2);
    Edit1->setFocus();
}

// Each button is enabled only when its link is set; "Excluir Lançamento" and "Sair de Vendas" are
// always enabled.
void TFormBalcao::buildRibbon()
{
    Ribbon = new ui::Ribbon(m_card);
    Ribbon->setObjectName("dxRibbon1");
    const int page = Ribbon->addPage("dxRibbon1Tab1", "Serviços");
    QStyle* st = style();
    struct Button {
        const char* name;
        const char* caption;
        QStyle::StandardPixmap icon;
        void (TFormBalcao::*handler)();
        bool available;
    };
    auto addGroup = [&](const QString& caption, const std::vector<Button>& buttons) {
        ui::RibbonGroup* g = Ribbon->addGroup(page, caption);
        for (const Button& b : buttons) {
            QToolButton* t = g->addButton(b.name, b.caption, st->standardIcon(b.icon), b.caption);
            // The handler is a member pointer, so each button calls its own command method on this
            // window.
            connect(t, &QToolButton::clicked, this, b.handler);
            t->setEnabled(b.available);
        }
    };
    const CounterLinks& l = m_links;
    addGroup("Vendas",
             {{"dxBarLargeButton163", "Agenda de Serviços", QStyle::SP_FileDialogDetailedView,
               &TFormBalcao::dxBarLargeButton163Click, bool(l.agenda)},
              {"dxBarLargeButton59", "Pesquisa Produto", QStyle::SP_FileDialogContentsView,
               &TFormBalcao::dxBarLargeButton59Click, bool(l.productSearch)},
              {"dxBarLargeButton64", "Trocar Cliente", QStyle::SP_BrowserReload, &TFormBalcao::dxBarLargeButton64Click,
               bool(l.clientSearch)},
              {"dxBarLargeButton66", "Excluir Serviço", QStyle::SP_TrashIcon, &TFormBalcao::dxBarLargeButton66Click,
               bool(l.deleteComanda)},
              {"dxBarLargeButton152", "Trocar Atendente", QStyle::SP_ArrowRight,
               &TFormBalcao::dxBarLargeButton152Click, bool(l.professionalSearch)},
              {"dxBarLargeButton261", "Excluir Lançamento", QStyle::SP_DialogDiscardButton,
               &TFormBalcao::dxBarLargeButton261Click, true},
              {"dxBarLargeButton263", "Pesquisa Composição", QStyle::SP_FileDialogListView,
               &TFormBalcao::dxBarLargeButton263Click, bool(l.compositionPicker)},
              {"dxBarLargeButton262", "Cliente p/periodo", QStyle::SP_FileDialogInfoView,
               &TFormBalcao::dxBarLargeButton262Click, bool(l.clientPeriod)}});
    addGroup("Caixa",
             {{"dxBarLargeButton272", "Abrir / Fechar mov. Caixa", QStyle::SP_DialogOpenButton,
               &TFormBalcao::dxBarLargeButton272Click, bool(l.cashRegister)},
              {"dxBarLargeButton273", "Imprimir Mov Caixa", QStyle::SP_FileDialogStart,
               &TFormBalcao::dxBarLargeButton273Click, bool(l.cashReport)},
              {"dxBarLargeButton274", "Reimprimir Cupom", QStyle::SP_FileIcon, &TFormBalcao::dxBarLargeButton274Click,
               bool(l.receiptReprint)},
              {"dxBarLargeButton276", "Configuração do Cupom", QStyle::SP_FileDialogNewFolder,
               &TFormBalcao::dxBarLargeButton276Click, bool(l.ticketSettings)}});
    addGroup("Sair", {{"dxBarLargeButton275", "Sair de Vendas", QStyle::SP_DialogCloseButton,
                       &TFormBalcao::dxBarLargeButton275Click, true}});
}

void TFormBalcao::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Rounded shapes depend on the size, so they are redone after every resize.
    for (QWidget* p : m_roundPanels)
        RoundCorners(p, 20);
    RoundCorners(m_card, 25);
    RoundCorners(this, 25);
    // The line grid's columns are refitted to the new width with the same specification as in
    // showEvent.
    FitGridColumns(DBGrid1, {40, 0, 0, 0, 0});
}

void TFormBalcao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the parent's top-level window when it has one.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    for (QWidget* p : m_roundPanels)
        RoundCorners(p, 20);
    RoundCorners(m_card, 25);
    RoundCorners(this, 25);
    FitGridColumns(DBGrid1, {40, 0, 0, 0, 0});
}

void TFormBalcao::done(int result)
{
    // Datasets are closed here, so accept, reject and close all release them, not only
    // destruction.
    closeDatasets();
    QDialog::done(result);
}

void TFormBalcao::closeDatasets()
{
    // m_closing also makes eventFilter skip the field handlers while the window is going away.
    if (m_closing)
        return;
    m_closing = true;
    // The datasets this window opened go; the lines keep their filter.
    for (Dataset* d : {&Tabela->TabVendedor, &Tabela->TabMesa, &Tabela->TabCabMesa, &Tabela->TabCouver,
                       &Tabela->TabServico, &Tabela->TabKitMaster})
        d->close();
    // The kit product filter is cleared before closing, so the next user of TabKitProd finds it
    // without this window's filter.
    Tabela->TabKitProd.clearFilter();
    Tabela->TabKitProd.close();
    m_keys.reset();
}

// ---- Shared steps ---------------------------------------------------------------------------

QString TFormBalcao::message(const QString& text, const QString& mode, const QString& style)
{
    // Returns ShowMessageForm's answer; callers that ask a question compare it with "S".
    return ShowMessageForm(kTitle, text, mode, style, this);
}

void TFormBalcao::databaseError(const QString& what, const DatabaseError& e)
{
    message(what + ":\r\n" + e.text(), "1", "1");
}

void TFormBalcao::readCash()
{
    try {
        // setCash also marks the state as known.
        setCash(comanda::ReadCashState());
    } catch (const DatabaseError& e) {
        // A register that could not be read is neither open nor closed: the window shows no
        // state and refuses nothing for it; the next number typed reads it again.
        m_cashKnown = false;
        LabelCaixa->clear();
        LabelEstadoCaixa->setText(comanda::kCashUnreadText);
        databaseError("Não foi possível ler o caixa", e);
    }
}

bool TFormBalcao::cashClosed() const
{
    // An unknown state counts as not closed, so a register that could not be read blocks nothing
    // here.
    return m_cashKnown && !m_cash.isOpen();
}

void TFormBalcao::setCash(const comanda::CashState& cash)
{
    m_cash = cash;
    m_cashKnown = true;
    // Other steps read these Session values, such as the OpenCashNumber == 0 checks in the field
    // handlers.
    Session().OpenCashNumber = cash.number;
    Session().OpenCashDate = cash.date;
    LabelCaixa->setText(cash.line());
    LabelEstadoCaixa->setText(cash.stateText());
}

void TFormBalcao::openDatasets()
{
    // The order is set before the refresh, so the list comes back in the current sort.
    Tabela->TabCabMesa.setOrderBy(comandaOrder());
    Tabela->TabMesa.setOrderBy("MESA, ID");
    for (Dataset* d : {&Tabela->TabVendedor, &Tabela->TabEmpresa, &Tabela->TabMesa, &Tabela->TabCabMesa})
        d->refresh(); // opens a closed one; an open one reads what other windows wrote
}

void TFormBalcao::reloadComandas()
{
    Dataset& cab = Tabela->TabCabMesa;
    cab.setOrderBy(comandaOrder());
    cab.refresh();
}

QString TFormBalcao::comandaOrder() const
{
    // The list stays in the order the comandas were written until "N" sorts it by number.
    return m_sortedByNumber ? QStringLiteral("MESA, ID") : QStringLiteral("ID");
}

int TFormBalcao::currentNumber() const
{
    const Dataset& cab = Tabela->TabCabMesa;
    // With no current comanda the number is 0.
    return cab.recNo() >= 0 ? cab.asInt("MESA") : 0;
}

void TFormBalcao::filterLines(int number)
{
    Dataset& lines = Tabela->TabMesa;
    lines.setOrderBy("MESA, ID");
    // Only the lines of that comanda stay visible; number 0 is used when there is no current
    // comanda.
    lines.setFilter("MESA", number);
    lines.refresh();
}

void TFormBalcao::showTotal()
{
    const Dataset& lines = Tabela->TabMesa;
    Money total;
    bool overflow = false;
    for (int i = 0; i < lines.recordCount(); ++i) {
        Money line;
        // Once a product fails, the flag stays set for the rest of the loop.
        overflow = overflow || !Money::tryProduct(lines.value(i, "QUANT").toDouble(),
                                                  lines.value(i, "VALOR").toDouble(), &line);
        total += line;
    }
    // A total that cannot be computed is said, never shown as a wrong figure.
    if (overflow || !InMoneyRange(total.toDouble()))
        LabelTotal->setText(QStringLiteral("fora do limite"));
    else
        LabelTotal->setText(comanda::TotalText(total));
}

void TFormBalcao::showTitle(TitleForm form)
{
    const Dataset& cab = Tabela->TabCabMesa;
    const int number = currentNumber();
    const QString professional = cab.recNo() >= 0 ? cab.field("Nome").toString() : QString();
    // The three forms differ in what they show: A and B give number and professional, and C adds
    // the client's name.
    switch (form) {
    case TitleForm::A:
        LabelTitulo->setText(comanda::TitleA(number, professional));
        break;
    case TitleForm::B:
        LabelTitulo->setText(comanda::TitleB(number, professional));
        break;
    case TitleForm::C:
        LabelTitulo->setText(
            comanda::TitleC(number, professional, cab.recNo() >= 0 ? cab.field("NomeCliente").toString() : QString()));
        break;
    }
}

// The lines are filtered before the total is computed from them, and syncGrids comes last so the
// selections match the cursors after the refreshes.
void TFormBalcao::showComanda(TitleForm form)
{
    const Dataset& cab = Tabela->TabCabMesa;
    Edit1->setText(cab.recNo() >= 0 ? cab.text("MESA") : QString());
    filterLines(currentNumber());
    showTotal();
    showTitle(form);
    DBMemo1->setPlainText(cab.recNo() >= 0 ? comanda::ClientNotes(cab.field("CLIENTE")) : QString());
    syncGrids();
}

// Only records that exist are selected; an empty dataset leaves its grid's selection as it was.
void TFormBalcao::syncGrids()
{
    m_syncing = true;
    const int c = Tabela->TabCabMesa.recNo();
    if (c >= 0)
        DBGrid2->setCurrentIndex(m_comandaModel->index(c, 0));
    const int l = Tabela->TabMesa.recNo();
    if (l >= 0)
        DBGrid1->setCurrentIndex(m_lineModel->index(l, 0));
    m_syncing = false;
}

void TFormBalcao::clearHistory()
{
    MemoHistorico->clear();
}

void TFormBalcao::AtualizaClick()
{
    try {
        showComanda(TitleForm::A);
    } catch (const DatabaseError& e) {
        databaseError("Não foi possível ler o serviço", e);
    }
}

void TFormBalcao::HistoricoClick()
{
    const Dataset& cab = Tabela->TabCabMesa;
    // Without a current comanda or a client code, the history is left untouched.
    if (cab.recNo() < 0 || cab.text("CLIENTE").trimmed().isEmpty())
        return;
    try {
        MemoHistorico->setPlainText(comanda::LastServices(cab.field("CLIENTE")).join('\n'));
    } catch (const DatabaseError&) {
        // The panel is a hint: it stays as it was.
    }
}

// ---- Fields ---------------------------------------------------------------------------------

bool TFormBalcao::eventFilter(QObject* watched, QEvent* event)
{
    // m_focused records the field last entered, so each field's enter and exit steps run once per
    // real visit.
    auto* w = qobject_cast<QWidget*>(watched);
    const QList<QWidget*> fields{Edit1, Edit2, Edit3, Edit4, Edit5, Edit8};
    if (w && fields.contains(w) && !m_closing) {
        if (event->type() == QEvent::FocusIn) {
            // Coming back from another window is no entering.
            if (m_focused != w) {
                m_focused = w;
                enterHandler(w);
            }
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Exit runs only for a real move of focus and only from the field that was entered.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_focused == w) {
                m_focused = nullptr;
                exitHandler(w);
            }
        } else if (isEnterKey(event)) {
            // Enter on the return flag confirms the line; in any other field it moves to the next
            // field, which in turn fires the exit and enter steps.
            if (w == Edit8)
                BitBtn2->click();
            else
                focusNextChild();
            return true;
        }
    }
    if (watched == BitBtn2 && isEnterKey(event)) {
        BitBtn2->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Edit2, Edit5 and Edit8 have no enter step.
void TFormBalcao::enterHandler(QWidget* w)
{
    if (w == Edit1)
        Edit1Enter();
    else if (w == Edit3)
        Edit3Enter();
    else if (w == Edit4)
        Edit4Enter();
}

// Edit4 and Edit5 have no exit step.
void TFormBalcao::exitHandler(QWidget* w)
{
    if (w == Edit1)
        Edit1Exit();
    else if (w == Edit2)
        Edit2Exit();
    else if (w == Edit3)
        Edit3Exit();
    else if (w == Edit8)
        Edit8Exit();
}

void TFormBalcao::Edit1Enter()
{
    LabelNome->setText(comanda::kHintNumber);
    clearHistory();
    // Each new comanda number resets the return flag to "N".
    Edit8->setText("N");
    // The warning only informs; the number can still be typed.
    if (cashClosed())
        message(comanda::kMsgCashClosed);
}

void TFormBalcao::Edit1Exit()
{
    clearHistory();
    // Remembered for openNewComanda, which then lets the database assign the number.
    m_autoNumber = comanda::IsAutoNumber(Edit1->text());
    if (m_autoNumber) {
        const bool wasSorted = m_sortedByNumber;
        try {
            // The first "N" switches the list to number order; the current comanda is found again
            // by its ID after the reload.
            if (!m_sortedByNumber) {
                const int id = Tabela->TabCabMesa.recNo() >= 0 ? Tabela->TabCabMesa.asInt("ID") : 0;
                m_sortedByNumber = true;
                reloadComandas();
                if (id != 0)
                    Tabela->TabCabMesa.locate("ID", id);
            }
            // A DatabaseError from the reload or from the next number is caught below, and the
            // sort flag goes back to its earlier value.
            Edit1->setText(QString::number(comanda::NextComandaNumber()));
        } catch (const DatabaseError& e) {
            // No number is made up: "N" stays, to be taken again once the database answers.
            m_sortedByNumber = wasSorted;
            databaseError("Não foi possível ler o serviço", e);
            return;
        }
    }
    const int number = comanda::ParseComandaNumber(Edit1->text());
    // An unparseable or zero number becomes "0", which Edit3Enter takes as no comanda chosen.
    if (number == 0) {
        Edit1->setText("0");
        return;
    }
    try {
        // A register that could not be read is tried again here; if it is still unknown, the read
        // has already shown its error and the step ends.
        if (!m_cashKnown) {
            readCash();
            if (!m_cashKnown)
                return;
        }
        filterLines(number);
        // With no register open, the counter window closes.
        if (Session().OpenCashNumber == 0) {
            close();
            return;
        }
        LabelTotal->setText(comanda::TotalText(Money()));
        // An existing number becomes current and is shown; an unknown one is opened only if the
        // user answers "S".
        if (Tabela->TabCabMesa.locate("MESA", number)) {
            Edit1->setText(QString::number(number));
            showTotal();
            syncGrids();
            DBMemo1->setPlainText(comanda::ClientNotes(Tabela->TabCabMesa.field("CLIENTE")));
        } else if (message(comanda::kAskOpen, "2") == QLatin1String("S")) {
            openNewComanda(number);
        }
        HistoricoClick();
        showTitle(TitleForm::C);
    } catch (const DatabaseError& e) {
        databaseError("Não foi possível ler o serviço", e);
    }
}

void TFormBalcao::openNewComanda(int number)
{
    filterLines(number);
    // The client and professional pickers run before the database call; an empty choice still goes
    // through CodeOrOne.
    const int client = comanda::CodeOrOne(m_links.clientSearch ? m_links.clientSearch(this) : QString());
    const QString chosen = m_links.professionalSearch ? m_links.professionalSearch(this) : QString();
    // An empty professional choice stores "1" in Session().SelectedCode.
    if (chosen.trimmed().isEmpty())
        Session().SelectedCode = "1";
    const int professional = comanda::CodeOrOne(chosen);

    // "N" takes its number when the comanda is written, so two workstations never share one.
    comanda::OpenResult r;
    try {
        // With auto numbering, 0 is passed in place of the shown suggestion.
        r = comanda::OpenComanda(m_autoNumber ? 0 : number, client, professional);
    } catch (const DatabaseError& e) {
        databaseError("O serviço não foi aberto", e);
        Edit1->setFocus();
        return;
    }
    // A closed register updates the captions, and no comanda is opened or shown.
    if (r.outcome == comanda::OpenResult::Outcome::CashClosed) {
        setCash(r.cash);
        message(comanda::kMsgCashClosed);
        return;
    }
    // The register state from the result replaces the cached one when it differs.
    if (r.cash != m_cash)
        setCash(r.cash);
    // The list is reloaded and located by the new ID, because with auto numbering the number
    // written can differ from the one shown.
    reloadComandas();
    Tabela->TabCabMesa.locate("ID", r.comanda.id);
    Edit1->setText(QString::number(r.comanda.number));
    filterLines(r.comanda.number);
    showTotal();
    syncGrids();
    DBMemo1->setPlainText(comanda::ClientNotes(r.comanda.client));
    // Only a newly opened comanda resets the total to zero; any other outcome keeps the total
    // computed from its lines.
    if (r.outcome == comanda::OpenResult::Outcome::Opened)
        LabelTotal->setText(comanda::TotalText(Money()));
    Edit2->setFocus();
}

void TFormBalcao::Edit2Exit()
{
    // An empty professional becomes "1".
    if (Edit2->text().trimmed().isEmpty())
        Edit2->setText("1");
}

void TFormBalcao::Edit3Enter()
{
    // Sends the focus back to the number field when the register is unknown or none is open.
    if (!m_cashKnown || Session().OpenCashNumber == 0)
        Edit1->setFocus();
    // "0" from Edit1Exit means no comanda is chosen, so nothing is loaded.
    if (Edit1->text() == QLatin1String("0"))
        return;
    try {
        const int number = comanda::ParseComandaNumber(Edit1->text());
        Dataset& cab = Tabela->TabCabMesa;
        // A comanda whose STATUS is 1 gets the closed-comanda message and the focus moves to "&OK
        // [F4]".
        if (number != 0 && cab.locate("MESA", number) && cab.asInt("STATUS") == 1) {
            syncGrids();
            message(comanda::kMsgComandaClosed);
            BitBtn2->setFocus();
            return;
        }
        LabelNome->setText(comanda::kHintCode);
        showComanda(TitleForm::A);
    } catch (const DatabaseError& e) {
        databaseError("Não foi possível ler o serviço", e);
    }
}

void TFormBalcao::settleItem(const comanda::Item& item)
{
    // m_settledCode remembers the code, so leaving the field again with the same text resolves it
    // as a chosen code instead of classifying it anew.
    Edit3->setText(item.code);
    Edit5->setText(item.priceText());
    LabelNome->setText(item.shownName());
    m_settledCode = item.code;
}

void TFormBalcao::Edit3Exit()
{
    const QString text = Edit3->text().trimmed();
    Edit3->setText(text);
    auto notFound = [this] {
        message(comanda::kMsgProductNotFound);
        Edit3->setFocus();
    };
    try {
        // A code found before (a product code with letters chosen in a search, too) stays found.
        if (!text.isEmpty() && text == m_settledCode) {
            if (auto item = comanda::ResolveChosenCode(text))
                return settleItem(*item);
        }
        // The classification of the typed text decides between returning to the number, running
        // the search, and resolving a composition or product code.
        switch (comanda::ClassifyCode(text)) {
        case comanda::CodeKind::Empty:
            Edit1->setFocus();
            return;
        case comanda::CodeKind::Search: {
            // The search result is resolved like a chosen code; an empty or unknown choice is
            // reported as not found.
            const QString chosen = m_links.productSearch ? m_links.productSearch(this) : QString();
            if (auto item = comanda::ResolveChosenCode(chosen))
                return settleItem(*item);
            return notFound();
        }
        case comanda::CodeKind::Composition:
        case comanda::CodeKind::Product:
            if (auto item = comanda::ResolveTypedCode(text))
                return settleItem(*item);
            return notFound();
        case comanda::CodeKind::NotNumeric:
            return notFound();
        }
    } catch (const DatabaseError& e) {
        databaseError("Não foi possível ler o produto", e);
    }
}

void TFormBalcao::Edit4Enter()
{
    // Same guard as in Edit3Enter: with an unknown or closed register, focus goes back to the
    // number.
    if (!m_cashKnown || Session().OpenCashNumber == 0)
        Edit1->setFocus();
}

void TFormBalcao::Edit8Exit()
{
    // Any text other than "S", for example "X" or an empty field, becomes "N".
    if (Edit8->text().trimmed() != QLatin1String("S"))
        Edit8->setText("N");
}

void TFormBalcao::BitBtn2Click()
{
    using Outcome = comanda::AddLineResult::Outcome;
    // AddLine receives the raw texts and does all checking and writing; the result carries the
    // outcome, register state, comanda, item and message.
    comanda::LineEntry entry;
    entry.number = Edit1->text();
    entry.professional = Edit2->text();
    entry.code = Edit3->text();
    entry.quantity = Edit4->text();
    entry.price = Edit5->text();
    entry.scheduleReturn = Edit8->text().trimmed() == QLatin1String("S");

    comanda::AddLineResult r;
    try {
        r = comanda::AddLine(entry);
    } catch (const DatabaseError& e) {
        databaseError("O lançamento não foi gravado", e);
        return;
    }
    // The register state from AddLine updates the captions when it changed.
    if (r.cash != m_cash)
        setCash(r.cash);
    switch (r.outcome) {
    case Outcome::Added: {
        // With the links from CounterWindowLinks, which set no scheduleReturn, this step is
        // skipped.
        if (entry.scheduleReturn && m_links.scheduleReturn) {
            ReturnRequest req;
            req.date = FormatDate(QDate::currentDate());
            req.service = r.item.shownName();
            // An empty professional is treated as "1", as Edit2Exit does.
            req.professional = comanda::ProfessionalName(entry.professional.trimmed().isEmpty() ? "1" : entry.professional);
            req.clientCode = r.comanda.client;
            req.clientName = ClientNameOrUndeclared(r.comanda.client);
            m_links.scheduleReturn(this, req);
        }
        try {
            filterLines(r.comanda.number);
            showTotal();
            syncGrids();
        } catch (const DatabaseError& e) {
            databaseError("Não foi possível ler o serviço", e);
        }
        // After an added line, the fields reset for the next one: code and price cleared, quantity
        // 1, number cleared.
        Edit3->clear();
        Edit5->clear();
        Edit4->setText("1");
        Edit1->clear();
        m_settledCode.clear();
        break;
    }
    // Nothing is shown for an ignored line; the flag and focus reset below still run.
    case Outcome::Ignored:
        break;
    case Outcome::CashClosed:
        message(r.message);
        break;
    case Outcome::NoCode:
        message(r.message);
        Edit1->clear();
        break;
    case Outcome::UnknownCode:
    case Outcome::BadQuantity:
    case Outcome::BadPrice:
    case Outcome::BadProfessional: {
        // Nothing was written: the field at fault gets the focus to be corrected.
        message(r.message);
        // For example, BadPrice puts the focus on the price and BadProfessional on the
        // professional field.
        QLineEdit* fault = r.outcome == Outcome::UnknownCode   ? Edit3
                           : r.outcome == Outcome::BadQuantity ? Edit4
                           : r.outcome == Outcome::BadPrice    ? Edit5
                                                               : Edit2;
        fault->setFocus();
        fault->selectAll();
        // Returning here keeps the return flag as typed while the fault is corrected.
        return;
    }
    }
    // After every other outcome, the return flag resets and entry starts again at the number.
    Edit8->setText("N");
    Edit1->setFocus();
}

void TFormBalcao::DBGrid2CellClick(int row)
{
    Tabela->TabCabMesa.moveTo(row);
    DBGrid1DblClick();
}

void TFormBalcao::DBGrid1DblClick()
{
    try {
        showComanda(TitleForm::B);
        HistoricoClick();
    } catch (const DatabaseError& e) {
        databaseError("Não foi possível ler o serviço", e);
    }
}

void TFormBalcao::SpeedButton4Click()
{
    try {
        // Close and open force a fresh read of the lines, the comandas and TabEstFic.
        for (Dataset* d : {&Tabela->TabMesa, &Tabela->TabCabMesa, &Tabela->TabEstFic}) {
            d->close();
            d->open();
        }
        showComanda(TitleForm::B);
    } catch (const DatabaseError& e) {
        databaseError("Não foi possível ler os serviços", e);
    }
}

// ---- Ribbon commands ------------------------------------------------------------------------

void TFormBalcao::dxBarLargeButton163Click()
{
    if (!m_links.agenda)
        return;
    // The professionals are read again once the agenda returns.
    m_links.agenda(this);
    Tabela->TabVendedor.close();
    Tabela->TabVendedor.open();
}

void TFormBalcao::dxBarLargeButton59Click()
{
    // Cleared first, so a search that returns nothing leaves the code field empty.
    Edit3->clear();
    const QString chosen = m_links.productSearch ? m_links.productSearch(this) : QString();
    Edit3->setText(chosen);
    // A DatabaseError is swallowed; the code stays in the field for Edit3Exit to settle.
    try {
        if (auto item = comanda::ResolveChosenCode(chosen))
            settleItem(*item);
    } catch (const DatabaseError&) {
        // Leaving the code field settles it as typed.
    }
    Edit3->setFocus();
}

void TFormBalcao::dxBarLargeButton263Click()
{
    if (m_links.compositionPicker)
        m_links.compositionPicker(this);
    // The item comes from TabKitMaster's current record, whether or not the picker link ran.
    if (auto item = comanda::CurrentComposition(Tabela->TabKitMaster))
        settleItem(*item);
    Edit3->setFocus();
}

void TFormBalcao::dxBarLargeButton64Click()
{
    const QString chosen = m_links.clientSearch ? m_links.clientSearch(this) : QString();
    // A cancelled or empty client choice changes nothing.
    if (chosen.trimmed().isEmpty())
        return;
    Dataset& cab = Tabela->TabCabMesa;
    if (cab.recNo() >= 0) {
        // Only the comanda shown changes hands.
        try {
            const int id = cab.asInt("ID");
            // The client is changed by ID and number, then the list is reloaded and the same
            // comanda located again by its ID.
            comanda::ChangeClient(id, cab.asInt("MESA"), comanda::CodeOrOne(chosen));
            reloadComandas();
            cab.locate("ID", id);
            syncGrids();
            showTitle(TitleForm::A);
            DBMemo1->setPlainText(comanda::ClientNotes(cab.field("CLIENTE")));
        } catch (const DatabaseError& e) {
            databaseError("O cliente do serviço não foi alterado", e);
        }
    }
    HistoricoClick();
}

void TFormBalcao::dxBarLargeButton66Click()
{
    // The question is asked before anything else, and only the answer "S" proceeds.
    if (message(comanda::kAskDelete, "2", "1") != QLatin1String("S"))
        return;
    Dataset& cab = Tabela->TabCabMesa;
    // The deletion itself is left to the link, which receives the comanda's number, professional,
    // client name and the total as shown.
    if (cab.recNo() >= 0 && cab.asInt("MESA") != 0 && m_links.deleteComanda)
        m_links.deleteComanda(this, cab.text("MESA"), cab.text("VENDEDOR"), cab.field("NomeCliente").toString(),
                              LabelTotal->text());
    try {
        // The list is read again whatever the link did.
        reloadComandas();
        showComanda(TitleForm::A);
    } catch (const DatabaseError& e) {
        databaseError("Não foi possível ler os serviços", e);
    }
    Edit1->setFocus();
}

void TFormBalcao::dxBarLargeButton152Click()
{
    if (!m_links.professionalSearch)
        return;
    Edit2->setText(m_links.professionalSearch(this));
    Edit2->setFocus();
}

void TFormBalcao::dxBarLargeButton261Click()
{
    // The answer is taken first; even on "no" the comanda view below is still refreshed.
    const bool yes = message(comanda::kAskDelete, "2", "1") == QLatin1String("S");
    Dataset& lines = Tabela->TabMesa;
    Dataset& cab = Tabela->TabCabMesa;
    try {
        // Only the current line of TabMesa is deleted, by its ID.
        if (yes && lines.recNo() >= 0)
            comanda::DeleteLine(lines.asInt("ID"));
        if (cab.recNo() >= 0)
            Edit2->setText(cab.text("VENDEDOR"));
        showComanda(TitleForm::A);
    } catch (const DatabaseError& e) {
        databaseError("O lançamento não foi excluído", e);
    }
    Edit1->setFocus();
}

void TFormBalcao::dxBarLargeButton262Click()
{
    if (m_links.clientPeriod)
        m_links.clientPeriod(this);
}

void TFormBalcao::runCashCommand(int bit, const std::function<void(QWidget*)>& window)
{
    // Always asked again, whoever is logged: only a holder of the bit passes.
    Session().RightsMask = 0;
    // Clearing RightsMask first makes the check ask again; bit 1 guards the register window and
    // bit 2 the register report.
    if (RunAccessCheck({AccessKind::AlwaysReauthBit, bit}, this) && window)
        window(this);
}

void TFormBalcao::dxBarLargeButton272Click()
{
    runCashCommand(1, m_links.cashRegister);
    try {
        // After the register window, the datasets are reopened and the comandas reread, so a newly
        // opened or closed register is reflected.
        for (Dataset* d : {&Tabela->TabVendedor, &Tabela->TabEmpresa, &Tabela->TabServico, &Tabela->TabKitMaster,
                           &Tabela->TabKitProd})
            d->open();
        comanda::DeleteZeroComandas();
        openDatasets();
        reloadComandas();
        Tabela->TabCabMesa.first();
        showComanda(TitleForm::A);
    } catch (const DatabaseError& e) {
        databaseError("Não foi possível ler os serviços", e);
    }
    // The register is read last, so the captions show its state after the window.
    readCash();
}

void TFormBalcao::dxBarLargeButton273Click()
{
    runCashCommand(2, m_links.cashReport);
}

void TFormBalcao::dxBarLargeButton274Click()
{
    if (m_links.receiptReprint)
        m_links.receiptReprint(this);
}

void TFormBalcao::dxBarLargeButton276Click()
{
    if (m_links.ticketSettings)
        m_links.ticketSettings(this);
}

void TFormBalcao::dxBarLargeButton275Click()
{
    // close ends the dialog through done, which closes the datasets.
    close();
}

void TFormBalcao::BitBtn1Click()
{
    Dataset& cab = Tabela->TabCabMesa;
    try {
        // The current comanda's number is taken before the reload, so the same comanda can be
        // found again afterwards.
        Edit1->setText(cab.recNo() >= 0 ? cab.text("MESA") : QString());
        // Other workstations' changes first.
        const int number = comanda::ParseComandaNumber(Edit1->text());
        reloadComandas();
        if (number != 0)
            cab.locate("MESA", number);
        syncGrids();
        // The total is computed again from the lines just reread.
        filterLines(currentNumber());
        showTotal();

        if (m_links.comandaToReceive)
            m_links.comandaToReceive(this);
        Edit1->setText(cab.recNo() >= 0 ? cab.text("MESA") : QString());
        // The number chosen in the receive window is published in Session().SelectedCode before
        // the checks.
        Session().SelectedCode = Edit1->text();

        const int chosen = comanda::ParseComandaNumber(Edit1->text());
        // For example, an empty list or a chosen 12 that no longer exists gives the not-found
        // message, and a chosen 0 gives kMsgCloseFirst.
        if (cab.recNo() < 0 || (chosen != 0 && !comanda::FindComanda(chosen))) {
            message(comanda::kMsgNotFound);
        } else if (chosen == 0) {
            message(comanda::kMsgCloseFirst);
        } else {
            // The sale is dated by the register open now, read at this moment.
            const comanda::CashState now = comanda::ReadCashState();
            if (now != m_cash)
                setCash(now);
            if (!now.isOpen()) {
                message(comanda::kMsgCashClosed);
            } else {
                // Checkout starts with the chosen comanda current and its lines filtered.
                cab.locate("MESA", chosen);
                filterLines(chosen);
                if (m_links.checkout)
                    m_links.checkout(this);
            }
        }
        // The checkout closes datasets of its own and deletes the comanda it closed.
        openDatasets();
        // Whatever the path, the kit datasets are reopened and the comandas reloaded.
        for (Dataset* d : {&Tabela->TabKitMaster, &Tabela->TabKitProd})
            d->open();
        reloadComandas();
        showComanda(TitleForm::A);
    } catch (const DatabaseError& e) {
        databaseError("Não foi possível ler os serviços", e);
    }
    // The number is cleared and focused at the end, even after an error.
    Edit1->clear();
    Edit1->setFocus();
}

void OpenFormBalcao(QWidget* parent)
{
    // The window lives on the stack, so it is destroyed when exec returns.
    TFormBalcao f(parent);
    f.exec();
}
