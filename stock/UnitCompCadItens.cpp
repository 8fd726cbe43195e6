#include "stock/UnitCompCadItens.h"

#include "core/ui/NumberField.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitLcProd.h"
#include "core/ui/uMensagem.h"
#include "stock/Compositions.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace cp = compositions;

namespace {
constexpr int kProductCodeTyped = 12;
}

TFormCompCadItens::TFormCompCadItens(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormCompCadItens");
    setCaption(cp::kItemTitle);
    setFormSize(640, 400);

    auto* content = new QWidget(card());
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(16);

    grid->addWidget(new QLabel("Composição", content), 0, 0);
    m_kit = new QLabel(content);
    m_kit->setObjectName("LabelKit");
    grid->addWidget(m_kit, 0, 1, 1, 2);

    grid->addWidget(new QLabel("Codigo", content), 1, 0);
    m_code = new QLineEdit(content);
    m_code->setObjectName("Edit1");
    m_code->setMaxLength(kProductCodeTyped);
    grid->addWidget(m_code, 2, 0, 1, 2);
    auto* localizar = NewColorButton("Localizar", "SpeedButtonColor1", content, 120);
    grid->addWidget(localizar, 2, 2);

    grid->addWidget(new QLabel("Produto", content), 3, 0);
    m_product = new QLabel(content);
    m_product->setObjectName("LabelProduto");
    grid->addWidget(m_product, 3, 1, 1, 2);

    grid->addWidget(new QLabel("Qtde", content), 4, 0);
    m_quantity = new QLineEdit("0", content);
    m_quantity->setObjectName("Edit2");
    grid->addWidget(m_quantity, 5, 0, 1, 2);
    auto* confirme = NewColorButton("Confirme ", "SpeedButtonColor14", content, 120);
    grid->addWidget(confirme, 5, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    addCardWidget(content, 1);

    enableEnterAsTab();
    installUpperCaseFilter(m_code);
    installAmountFilter(m_quantity);
    MarkNumberField(m_quantity, NumberKind::Quantity);
    connect(localizar, &QAbstractButton::clicked, this, &TFormCompCadItens::SpeedButtonColor1Click);
    connect(confirme, &QAbstractButton::clicked, this, &TFormCompCadItens::SpeedButtonColor14Click);
    // A name found for another code must not vouch for the one now typed.
    connect(m_code, &QLineEdit::textEdited, m_product, &QLabel::clear);
    m_code->installEventFilter(this);
    m_code->setFocus();
}

void TFormCompCadItens::setCompositionCode(const QString& code)
{
    m_kit->setText(code);
}

QString TFormCompCadItens::compositionCode() const
{
    return m_kit->text();
}

void TFormCompCadItens::SpeedButtonColor1Click()
{
    const ProductLookup::Choice choice = TFormLcPro::Execute(this);
    m_code->setText(choice.productCode);
    m_product->clear();
    m_code->setFocus();
}

void TFormCompCadItens::Edit1Exit()
{
    cp::CodeCheck c;
    try {
        c = cp::CheckProductCode(m_code->text());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o produto.\r\n" + cp::FailureReason(e), "1", "", this);
        return;
    }
    if (m_code->text() != c.code)
        m_code->setText(c.code);
    if (c.found)
        m_product->setText(c.productName);
    else
        ShowMessageForm("ATENÇÃO", c.message, "1", "", this);
    if (c.closeForm)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TFormCompCadItens::SpeedButtonColor14Click()
{
    cp::ItemResult r;
    try {
        r = cp::AddItem(m_kit->text(), m_code->text(), m_product->text(), m_quantity->text());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "O item não foi gravado.\r\n" + cp::FailureReason(e), "1", "", this);
        return;
    }
    m_quantity->setText(r.quantity);
    if (!r.saved) {
        ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
        return;
    }
    m_saved = true;
    accept();
}

void TFormCompCadItens::done(int result)
{
    m_closing = true;
    TThemedForm::done(result);
}

bool TFormCompCadItens::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_code && IsFieldLeft(event) && !m_closing)
        Edit1Exit();
    return TThemedForm::eventFilter(watched, event);
}
