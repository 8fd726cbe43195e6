#include "stock/UnitCadDupX.h"

#include "core/ui/ColumnLimit.h"
#include "core/ui/NumberField.h"
#include "core/data/AccessRules.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/ui/InputFilters.h"
#include "core/ui/MaskedField.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitAcessos.h"
#include "core/ui/UnitBuscaFor.h"
#include "core/ui/uMensagem.h"
#include "stock/UnitBusDupX.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLineEdit* newEdit(const char* name, QWidget* parent, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QLineEdit* newDate(const char* name, QWidget* parent)
{
    auto* e = newEdit(name, parent);
    SetDateMask(e);
    return e;
}

}  // namespace

TFormCadDupX::TFormCadDupX(QWidget* parent)
    : TThemedForm(parent), m_editor(Tabela->TabPagArq, Tabela->TabPagFic, Tabela->TabForne, Tabela->TabTipBaixa)
{
    setObjectName("FormCadDupX");
    setCaption("Contas a Pagar");
    setWindowTitle("Arquivo de Duplicatas");
    setFormSize(900, 430);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    auto label = [&](const QString& text, int row, int col) { grid->addWidget(new QLabel(text, content), row, col); };

    label("Duplicata", 0, 0);
    Edit1 = newEdit("Edit1", content, payables::kTitleLength);
    grid->addWidget(Edit1, 1, 0);
    label("Codigo", 0, 1);
    auto* supplierRow = new QHBoxLayout;
    Edit2 = newEdit("Edit2", content, 9);
    supplierRow->addWidget(Edit2);
    auto* findSupplier = new QToolButton(content);
    findSupplier->setObjectName("SpeedButton2");
    findSupplier->setText("...");
    findSupplier->setToolTip("Localizar fornecedor no arquivo");
    findSupplier->setFocusPolicy(Qt::NoFocus);
    supplierRow->addWidget(findSupplier);
    grid->addLayout(supplierRow, 1, 1);
    label("Fornecedor", 0, 2);
    Edit3 = newEdit("Edit3", content, payables::kNameLength);
    grid->addWidget(Edit3, 1, 2, 1, 2);

    label("Emissao", 2, 0);
    MaskEdit1 = newDate("MaskEdit1", content);
    grid->addWidget(MaskEdit1, 3, 0);
    label("Vencimento", 2, 1);
    MaskEdit2 = newDate("MaskEdit2", content);
    grid->addWidget(MaskEdit2, 3, 1);
    label("Baixa", 2, 2);
    MaskEdit3 = newDate("MaskEdit3", content);
    MaskEdit3->setMaximumWidth(120);
    grid->addWidget(MaskEdit3, 3, 2, Qt::AlignLeft);

    label("Tipo", 4, 0);
    ComboBox1 = new QComboBox(content);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(ComboBox1, 5, 0, 1, 2);
    auto* typeRow = new QHBoxLayout;
    Edit7 = newEdit("Edit7", content, 9);
    Edit7->setMaximumWidth(80);
    Edit7->setToolTip("Tipo");
    typeRow->addWidget(Edit7);
    auto* clearPaid = new QToolButton(content);
    clearPaid->setObjectName("SpeedButton5");
    clearPaid->setText(" Limpa baixa");
    clearPaid->setToolTip("A baixa");
    clearPaid->setFocusPolicy(Qt::NoFocus);
    typeRow->addWidget(clearPaid);
    Edit8 = newEdit("Edit8", content, payables::kBankLength);
    Edit8->setPlaceholderText("Banco");
    Edit8->setToolTip("Banco");
    typeRow->addWidget(Edit8, 1);
    grid->addLayout(typeRow, 5, 2, 1, 2);

    label("Valor", 6, 0);
    Edit4 = newEdit("Edit4", content, 20);
    grid->addWidget(Edit4, 7, 0);
    label("Juros", 6, 1);
    Edit5 = newEdit("Edit5", content, 20);
    grid->addWidget(Edit5, 7, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    auto* commands = new QHBoxLayout;
    auto* novo = NewColorButton("Novo", "SpeedButtonColor11", content, 120);
    auto* excluir = NewColorButton("Excluir", "SpeedButtonColor12", content, 120);
    auto* localizar = NewColorButton("Localizar", "SpeedButtonColor15", content, 120);
    auto* alterar = NewColorButton("Alterar", "SpeedButtonColor13", content, 120);
    auto* confirme = NewColorButton("Confirme ", "SpeedButtonColor14", content, 120);
    for (auto* b : {novo, excluir, localizar, alterar, confirme})
        commands->addWidget(b);
    layout->addLayout(commands);
    layout->addStretch(1);
    addCardWidget(content);

    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit8})
        installUpperCaseFilter(e);
    installAmountFilter(Edit4);
    installAmountFilter(Edit5);
    MarkNumberField(Edit4, NumberKind::Amount);
    MarkNumberField(Edit5, NumberKind::Amount);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, MaskEdit1, MaskEdit2, MaskEdit3, ComboBox1,
                                                      Edit7, Edit8, Edit4, Edit5})
        w->installEventFilter(this);

    connect(novo, &QAbstractButton::clicked, this, &TFormCadDupX::SpeedButtonColor11Click);
    connect(excluir, &QAbstractButton::clicked, this, &TFormCadDupX::SpeedButtonColor12Click);
    connect(alterar, &QAbstractButton::clicked, this, &TFormCadDupX::SpeedButtonColor13Click);
    connect(confirme, &QAbstractButton::clicked, this, &TFormCadDupX::SpeedButtonColor14Click);
    connect(localizar, &QAbstractButton::clicked, this, &TFormCadDupX::SpeedButtonColor15Click);
    connect(findSupplier, &QToolButton::clicked, this, &TFormCadDupX::SpeedButton2Click);
    connect(clearPaid, &QToolButton::clicked, this, &TFormCadDupX::SpeedButton5Click);
    connect(ComboBox1, &QComboBox::activated, this, [this] {
        Edit7->setText(ComboBox1->currentText().left(3));
        Edit7->setFocus();
    });

    try {
        m_editor.open();
        ComboBox1->addItems(m_editor.typeItems());
        LimitToLongestItem(ComboBox1, {payables::kTypePrompt});
    } catch (const DatabaseError& e) {
        showError("Não foi possível abrir os títulos.", e);
    }
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(payables::kTypePrompt);
    clearFields();
    Edit1->setFocus();
}

TFormCadDupX::~TFormCadDupX()
{
    m_editor.close();
}

void TFormCadDupX::showError(const QString& what, const DatabaseError& e)
{
    ShowMessageForm("ATENÇÃO", what + "\r\n" + ShortReason(e), "1", "", this);
}

payables::Fields TFormCadDupX::fields() const
{
    payables::Fields f;
    f.title = Edit1->text();
    f.supplierCode = Edit2->text();
    f.supplierName = Edit3->text();
    f.issue = MaskEdit1->text();
    f.due = MaskEdit2->text();
    f.paid = MaskEdit3->text();
    f.type = Edit7->text();
    f.bank = Edit8->text();
    f.value = Edit4->text();
    f.interest = Edit5->text();
    return f;
}

void TFormCadDupX::showFields(const payables::Fields& f)
{
    Edit1->setText(f.title);
    Edit2->setText(f.supplierCode);
    Edit3->setText(f.supplierName);
    MaskEdit1->setText(f.issue);
    MaskEdit2->setText(f.due);
    MaskEdit3->setText(f.paid);
    Edit7->setText(f.type);
    Edit8->setText(f.bank);
    Edit4->setText(f.value);
    Edit5->setText(f.interest);
    m_clearPaid = false;
}

// The supplier's name as its file holds it; the title keeps a copy, which the user may still
// change in its field.
void TFormCadDupX::showFileName(const QString& name)
{
    Edit3->setText(name);
    m_nameFromFile = true;
}

void TFormCadDupX::clearFields()
{
    showFields({});
}

QWidget* TFormCadDupX::widgetOf(payables::Field f) const
{
    switch (f) {
    case payables::Field::Title: return Edit1;
    case payables::Field::SupplierCode: return Edit2;
    case payables::Field::Issue: return MaskEdit1;
    case payables::Field::Due: return MaskEdit2;
    case payables::Field::Paid: return MaskEdit3;
    case payables::Field::Value: return Edit4;
    case payables::Field::Interest: return Edit5;
    }
    return Edit1;
}

void TFormCadDupX::Edit1Exit()
{
    payables::Fields found;
    payables::Lookup result = payables::Lookup::Empty;
    try {
        result = m_editor.leaveTitle(Edit1->text(), &found);
    } catch (const DatabaseError& e) {
        showError("Não foi possível localizar o título.", e);
        Edit1->setFocus();
        return;
    }
    switch (result) {
    case payables::Lookup::Empty:
        SpeedButtonColor14Click();
        break;
    case payables::Lookup::Found:
        showFields(found);
        break;
    case payables::Lookup::NotFound:
        if (ShowMessageForm("ATENÇÃO", payables::kMsgAskCreate, "2", "", this) == "S") {
            showFields(m_editor.acceptNew(fields()));
            Edit2->setFocus();
        } else {
            Edit1->clear();
            Edit1->setFocus();
        }
        break;
    }
}

void TFormCadDupX::Edit2Exit()
{
    if (m_editor.mode() != payables::Mode::New)
        return;
    QString name;
    bool found = false;
    try {
        found = m_editor.supplierName(Edit2->text(), &name);
    } catch (const DatabaseError& e) {
        showError("Não foi possível ler o fornecedor.", e);
        return;
    }
    if (found) {
        showFileName(name);
        return;
    }
    ShowMessageForm("ATENÇÃO", payables::kMsgNoSupplier, "1", "", this);
    Edit2->setFocus();
}

void TFormCadDupX::ComboBox1Exit()
{
    Edit7->setText(ComboBox1->currentText().left(3));
    Edit7->setFocus();
}

void TFormCadDupX::SpeedButton2Click()
{
    const QString chosen = TFormBuscaFor::Execute(this);
    QString code, name;
    try {
        if (m_editor.supplierByCode(chosen, &code, &name)) {
            Edit2->setText(code);
            showFileName(name);
        }
    } catch (const DatabaseError& e) {
        showError("Não foi possível ler o fornecedor.", e);
    }
    Edit2->setFocus();
}

void TFormCadDupX::SpeedButtonColor15Click()
{
    {
        TFormBusDupX lookup(m_editor.titles(), this);
        lookup.exec();
    }
    showFields(m_editor.showCurrent());
}

void TFormCadDupX::SpeedButtonColor11Click()
{
    m_editor.startNew();
    clearFields();
    Edit1->setFocus();
}

void TFormCadDupX::SpeedButtonColor13Click()
{
    m_editor.startChange();
    MaskEdit3->setFocus(Qt::TabFocusReason);
}

void TFormCadDupX::SpeedButton5Click()
{
    MaskEdit3->clear();
    m_clearPaid = true;
    Edit4->setFocus();
}

void TFormCadDupX::SpeedButtonColor14Click()
{
    payables::SaveResult r;
    try {
        r = m_editor.save(fields(), m_clearPaid);
    } catch (const DatabaseError& e) {
        showError("O título não foi gravado.", e);
        return;
    }
    switch (r.outcome) {
    case payables::SaveResult::Outcome::EmptyTitle:
        Edit1->setFocus();
        return;
    case payables::SaveResult::Outcome::NotShown:
        // The title typed was never looked up: do what leaving its field does.
        Edit1Exit();
        return;
    case payables::SaveResult::Outcome::Refused:
        ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
        widgetOf(r.field)->setFocus(Qt::TabFocusReason);
        return;
    case payables::SaveResult::Outcome::Saved:
        clearFields();
        Edit1->setFocus();
        return;
    }
}

void TFormCadDupX::SpeedButtonColor12Click()
{
    if (!m_editor.hasShownTitle())
        return;
    if (RunAccessCheck({AccessKind::AlwaysReauthManager, 0}, this)
        && ShowMessageForm("ATENÇÃO", payables::kMsgAskDelete, "2", "1", this) == "S") {
        try {
            m_editor.removeShown(fields());
        } catch (const DatabaseError& e) {
            showError("O título não foi excluído.", e);
            return;
        }
    }
    m_editor.startNew();
    clearFields();
    Edit1->setFocus();
}

bool TFormCadDupX::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        m_entered = watched;
    } else if (event->type() == QEvent::FocusOut) {
        // Only a field that really had the focus is left.
        if (watched == m_entered && IsFieldLeft(event)) {
            m_entered = nullptr;
            if (watched == Edit1)
                Edit1Exit();
            else if (watched == Edit2)
                Edit2Exit();
            else if (watched == ComboBox1)
                ComboBox1Exit();
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && (watched == MaskEdit1 || watched == MaskEdit2 || watched == MaskEdit3)) {
            static_cast<QLineEdit*>(watched)->clear();
            return true;
        }
        if (IsEnterKey(key)) {
            if (watched == Edit2) {
                // Leaving the code reads the supplier's name in new mode. A name read from
                // the file is passed over, so the date typed next lands in its own field and
                // the name stays as read; otherwise the name is reached as it stands, cursor
                // at its end (selected, what is typed next would replace it).
                m_nameFromFile = false;
                Edit3->setFocus(Qt::OtherFocusReason);
                if (m_nameFromFile && Edit3->hasFocus()) {
                    MaskEdit1->setFocus(Qt::TabFocusReason);
                } else {
                    Edit3->deselect();
                    Edit3->end(false);
                }
                return true;
            }
            const std::pair<QObject*, QWidget*> chain[] = {
                {Edit1, Edit2},     {Edit3, MaskEdit1}, {MaskEdit1, MaskEdit2},
                {MaskEdit2, MaskEdit3}, {MaskEdit3, Edit7}, {Edit7, Edit8}, {Edit8, Edit4}, {Edit4, Edit5}};
            for (const auto& [from, to] : chain)
                if (watched == from) {
                    to->setFocus(Qt::TabFocusReason);
                    return true;
                }
            if (watched == Edit5) {
                SpeedButtonColor14Click();
                return true;
            }
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void OpenFormCadDupX(QWidget* parent)
{
    TFormCadDupX f(parent);
    f.exec();
}
