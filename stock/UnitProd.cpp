#include "stock/UnitProd.h"

#include "core/ui/NumberField.h"
#include "core/data/DatasetModel.h"
#include "core/data/Sql.h"
#include "core/ui/GridColumns.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/uMensagem.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace catalogue;

TFormProd::TFormProd(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormProd");
    setCaption("CADASTRO DO PRODUTOS");
    setWindowTitle("Cadastro de Produto");
    setFormSize(900, 680);

    auto* content = new QWidget(card());
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(10);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(12);
    auto edit = [&](const char* name, int maxLength) {
        auto* e = new QLineEdit(content);
        e->setObjectName(name);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    m_code = edit("Edit1", 14);
    m_group = new QComboBox(content);
    m_group->setObjectName("ComboBox1");
    m_name = edit("Edit2", 40);
    m_unit = edit("Edit3", 2);
    m_cost = edit("Edit4", 20);
    m_price = edit("Edit5", 20);
    m_commission = edit("Edit6", 20);

    fields->addWidget(new QLabel("Codigo", content), 0, 0);
    fields->addWidget(m_code, 1, 0);
    fields->addWidget(new QLabel("Grupo/Familia", content), 0, 1);
    fields->addWidget(m_group, 1, 1);
    fields->addWidget(new QLabel("Produto", content), 2, 0, 1, 2);
    fields->addWidget(m_name, 3, 0, 1, 2);
    fields->addWidget(new QLabel("Unidade", content), 0, 2);
    fields->addWidget(m_unit, 1, 2);
    fields->addWidget(new QLabel("Custo do Produto", content), 4, 0);
    fields->addWidget(m_cost, 5, 0);
    fields->addWidget(new QLabel("Valor do Prod/Serv", content), 4, 1);
    fields->addWidget(m_price, 5, 1);
    fields->addWidget(new QLabel("Comissao do serviço (func)", content), 4, 2);
    auto* commissionRow = new QHBoxLayout;
    commissionRow->addWidget(m_commission, 1);
    commissionRow->addWidget(new QLabel("%", content));
    fields->addLayout(commissionRow, 5, 2);

    m_typeBox = new QGroupBox("Tipo de Produto", content);
    m_typeBox->setObjectName("RadioGroup1");
    auto* typeLayout = new QHBoxLayout(m_typeBox);
    m_sale = new QRadioButton(kTypeSale, m_typeBox);
    m_sale->setObjectName("RadioButtonVendas");
    m_internal = new QRadioButton(kTypeInternal, m_typeBox);
    m_internal->setObjectName("RadioButtonInterno");
    auto* types = new QButtonGroup(m_typeBox);
    types->addButton(m_sale);
    types->addButton(m_internal);
    typeLayout->addWidget(m_sale);
    typeLayout->addWidget(m_internal);
    fields->addWidget(m_typeBox, 2, 2, 2, 1);
    useCardColour(m_typeBox);

    auto* stockRow = new QHBoxLayout;
    stockRow->addWidget(new QLabel("Estoque->", content));
    m_stock = new QLabel(content);
    m_stock->setObjectName("LabelEstoque");
    SetBoldFont(m_stock);
    stockRow->addWidget(m_stock);
    stockRow->addStretch(1);
    fields->addLayout(stockRow, 6, 0, 1, 3);
    fields->setColumnStretch(0, 1);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(2, 1);
    outer->addLayout(fields);

    auto* commands = new QHBoxLayout;
    auto* novo = NewColorButton("Novo", "SpeedButtonColor11", content, 110);
    auto* excluir = NewColorButton("Excluir", "SpeedButtonColor12", content, 110);
    auto* localizar = NewColorButton("Localizar", "SpeedButtonColor13", content, 110);
    auto* confirme = NewColorButton("Confirme Cadastro Alteração", "SpeedButtonColor14", content, 240);
    for (auto* b : {novo, excluir, localizar, confirme})
        commands->addWidget(b);
    commands->addStretch(1);
    outer->addLayout(commands);

    m_grid = NewReadOnlyGrid("DBGrid1", content);
    outer->addWidget(m_grid, 1);
    addCardWidget(content);

    installUpperCaseFilter(m_code);
    installUpperCaseFilter(m_name);
    installUpperCaseFilter(m_unit);
    installUpperCaseFilter(m_price);
    installAmountFilter(m_price);
    installAmountFilter(m_commission);
    MarkNumberField(m_cost, NumberKind::Amount);
    MarkNumberField(m_price, NumberKind::Amount);
    MarkNumberField(m_commission, NumberKind::Percentage);
    for (QWidget* w : std::initializer_list<QWidget*>{m_code, m_group, m_name, m_unit, m_cost, m_price, m_commission})
        w->installEventFilter(this);
    setTabOrder(m_code, m_group);
    setTabOrder(m_group, m_name);
    setTabOrder(m_name, m_unit);
    setTabOrder(m_unit, m_cost);
    setTabOrder(m_cost, m_price);
    setTabOrder(m_price, m_commission);

    try {
        m_cat.open();
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os produtos.\r\n" + e.text(), "1", "", this);
    }
    for (const GroupName& g : m_cat.groups())
        m_group->addItem(g.name, g.code);
    m_model = new DatasetModel(m_cat.products(), {{"CODIGO", "CODIGO"}, {"NOME", "NOME"}}, this);
    m_grid->setModel(m_model);
    showFields(m_cat.fields());
    selectGridRow();

    connect(novo, &QAbstractButton::clicked, this, &TFormProd::SpeedButtonColor11Click);
    connect(excluir, &QAbstractButton::clicked, this, &TFormProd::SpeedButtonColor12Click);
    connect(localizar, &QAbstractButton::clicked, this, &TFormProd::SpeedButtonColor13Click);
    connect(confirme, &QAbstractButton::clicked, this, &TFormProd::SpeedButtonColor14Click);
    connect(m_grid, &QTableView::clicked, this, [this] { pickGridRow(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { pickGridRow(); });
    m_code->setFocus();
}

TFormProd::~TFormProd()
{
    // The grid's model listens to a dataset of m_cat: it goes first, while that dataset lives.
    if (m_grid) {
        QObject::disconnect(m_grid->selectionModel(), nullptr, this, nullptr);
        m_grid->setModel(nullptr);
    }
    delete m_model;
    m_model = nullptr;
    m_cat.close();
}

void TFormProd::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    FitGridColumns(m_grid, {14, 40});
}

ProductFields TFormProd::typedFields() const
{
    ProductFields f;
    f.code = m_code->text();
    // A group code no group carries any more (the group was deleted) cannot be shown in the
    // list; it stays as stored instead of being emptied by the save.
    f.group = m_group->currentIndex() >= 0 ? m_group->currentData() : m_shown.group;
    f.name = m_name->text();
    f.unit = m_unit->text();
    f.cost = m_cost->text();
    f.price = m_price->text();
    f.commission = m_commission->text();
    f.type = m_sale->isChecked() ? kTypeSale : m_internal->isChecked() ? kTypeInternal : QString();
    return f;
}

void TFormProd::showFields(const ProductFields& f)
{
    m_shown = f;
    m_code->setText(f.code);
    const int g = f.group.isNull() ? -1 : m_group->findData(f.group.toInt());
    m_group->setCurrentIndex(g);
    m_name->setText(f.name);
    m_unit->setText(f.unit);
    m_cost->setText(f.cost);
    m_price->setText(f.price);
    m_commission->setText(f.commission);
    // A product of neither type shows neither button checked.
    for (QRadioButton* b : {m_sale, m_internal}) {
        b->group()->setExclusive(false);
        b->setChecked(b->text() == f.type);
        b->group()->setExclusive(true);
    }
    m_stock->setText(f.stock);
}

void TFormProd::selectGridRow()
{
    const int row = m_cat.editingNew() ? -1 : m_cat.products().recNo();
    const QSignalBlocker block(m_grid->selectionModel());
    if (row >= 0 && row < m_model->rowCount())
        m_grid->setCurrentIndex(m_model->index(row, 0));
    else
        m_grid->clearSelection();
    // With the selection's signals held back the grid is not told to draw the new mark.
    m_grid->viewport()->update();
}

bool TFormProd::reportSave(const std::function<QString()>& save)
{
    QString message;
    try {
        message = save();
    } catch (const DatabaseError& e) {
        message = "O produto não foi gravado.\r\n" + e.text();
    }
    if (message.isEmpty())
        return true;
    ShowMessageForm("ATENÇÃO", message, "1", "", this);
    return false;
}

bool TFormProd::savePending()
{
    const ProductFields typed = typedFields();
    ProductFields shown = m_shown;
    shown.stock.clear();
    ProductFields now = typed;
    const bool unchanged = now.code == shown.code && now.name == shown.name && now.unit == shown.unit &&
                           now.cost == shown.cost && now.price == shown.price &&
                           now.commission == shown.commission && now.type == shown.type &&
                           (now.group.isNull() ? QVariant() : QVariant(now.group.toInt())) ==
                               (shown.group.isNull() ? QVariant() : QVariant(shown.group.toInt()));
    // A new product nobody named yet is simply left out.
    if (unchanged || (m_cat.editingNew() && typed.name.trimmed().isEmpty()))
        return true;
    return reportSave([&] { return m_cat.save(typed); });
}

// Moving to another row saves what was typed on the card first.
void TFormProd::pickGridRow()
{
    const QModelIndex index = m_grid->currentIndex();
    if (!index.isValid())
        return;
    const int row = index.row();
    if (!m_cat.editingNew() && row == m_cat.products().recNo())
        return;
    // Saving a new product reads the rows again, in code order: the row clicked is found
    // again by its ID, not by its place.
    const QVariant clicked = m_cat.products().value(row, "ID");
    if (!savePending()) {
        selectGridRow();
        return;
    }
    m_cat.moveToId(clicked);
    showFields(m_cat.fields());
    selectGridRow();
}

void TFormProd::SpeedButtonColor11Click()
{
    // What was typed on the card is saved first, as moving to another row does; a refused
    // save keeps it on the card instead of throwing it away.
    if (!savePending())
        return;
    try {
        showFields(m_cat.startNew());
    } catch (const DatabaseError&) {
        ShowMessageForm("ATENÇÃO", kMsgNoAutoCode, "1", "", this);
        showFields(m_cat.fields());
    }
    selectGridRow();
    m_code->setFocus();
}

void TFormProd::SpeedButtonColor12Click()
{
    showFields(m_cat.fields()); // unsaved typing is dropped
    if (!m_cat.canDelete())
        return;
    if (ShowMessageForm("ATENÇÃO", kMsgAskDelete, "2", "1", this) != "S")
        return;
    QString message;
    try {
        message = m_cat.removeCurrent();
    } catch (const DatabaseError& e) {
        message = "O produto não foi excluído.\r\n" + e.text();
    }
    if (!message.isEmpty())
        ShowMessageForm("ATENÇÃO", message, "1", "", this);
    showFields(m_cat.fields());
    selectGridRow();
}

void TFormProd::SpeedButtonColor13Click()
{
    showFields(m_cat.fields()); // unsaved typing is dropped
    const ProductLookup::Choice choice = TFormLcPro::Execute(this);
    bool found = false;
    try {
        found = m_cat.locate(choice.productCode);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", e.text(), "1", "", this);
    }
    if (found) {
        showFields(m_cat.fields());
        selectGridRow();
    }
}

void TFormProd::SpeedButtonColor14Click()
{
    if (reportSave([this] { return m_cat.save(typedFields()); })) {
        showFields(m_cat.fields());
        selectGridRow();
    }
}

bool TFormProd::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        QWidget* next = nullptr;
        if (watched == m_code)
            next = m_group;
        else if (watched == m_group)
            next = m_name;
        else if (watched == m_name)
            next = m_unit;
        else if (watched == m_unit)
            next = m_cost;
        else if (watched == m_cost)
            next = m_price;
        else if (watched == m_price)
            next = m_commission;
        if (watched == m_commission) {
            SpeedButtonColor14Click();
            return true;
        }
        if (next) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void OpenFormProd(QWidget* parent)
{
    TFormProd f(parent);
    f.exec();
}
