#include "stock/UnitCompCadastra.h"

#include "core/ui/NumberField.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/uMensagem.h"
#include "stock/Compositions.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace cp = compositions;

namespace {
// Longest name the field takes; what is stored is cut to the column's 30.
constexpr int kNameTyped = 37;
}

TFormCompCadastra::TFormCompCadastra(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormCompCadastra");
    setCaption(cp::kCreateTitle);
    setFormSize(640, 400);

    auto* content = new QWidget(card());
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(16);
    auto field = [&](const QString& caption, const char* name, int row, int col) {
        grid->addWidget(new QLabel(caption, content), row, col);
        auto* e = new QLineEdit(content);
        e->setObjectName(name);
        grid->addWidget(e, row + 1, col);
        return e;
    };
    m_code = field("Codigo", "Edit1", 0, 0);
    m_code->setMaxLength(cp::kCodeLength);
    m_name = field("Descrição", "Edit2", 2, 0);
    m_name->setMaxLength(kNameTyped);
    m_price = field("Valor (R$)", "Edit3", 4, 0);
    m_price->setText("0");
    m_commission = field("Comissão (%)", "Edit4", 4, 1);
    m_commission->setText("0");
    grid->removeWidget(m_name);
    grid->addWidget(m_name, 3, 0, 1, 2);
    auto* confirme = NewColorButton("Confirme ", "SpeedButtonColor14", content, 140);
    grid->addWidget(confirme, 6, 1, Qt::AlignRight);
    grid->setRowStretch(7, 1);
    addCardWidget(content, 1);

    enableEnterAsTab();
    installUpperCaseFilter(m_code);
    installUpperCaseFilter(m_name);
    installAmountFilter(m_price);
    installAmountFilter(m_commission);
    MarkNumberField(m_price, NumberKind::Amount);
    MarkNumberField(m_commission, NumberKind::Percentage);
    connect(confirme, &QAbstractButton::clicked, this, &TFormCompCadastra::SpeedButtonColor14Click);
    m_code->setFocus();
}

void TFormCompCadastra::showEvent(QShowEvent* event)
{
    TThemedForm::showEvent(event);
    if (m_loaded || !cp::IsAlterTitle(caption()))
        return;
    m_loaded = true;
    try {
        if (const auto f = cp::Load(cp::CodeFromTitle(caption()))) {
            m_code->setText(f->code);
            m_name->setText(f->name);
            m_price->setText(f->price);
            m_commission->setText(f->commission);
        }
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler a composição.\r\n" + cp::FailureReason(e), "1", "", this);
    }
    m_code->setEnabled(false);
    m_name->setFocus();
}

void TFormCompCadastra::focusRefused(cp::Field field)
{
    QLineEdit* edit = field == cp::Field::Code         ? m_code
                      : field == cp::Field::Name       ? m_name
                      : field == cp::Field::Price      ? m_price
                      : field == cp::Field::Commission ? m_commission
                                                       : nullptr;
    if (!edit || !edit->isEnabled())
        return;
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void TFormCompCadastra::SpeedButtonColor14Click()
{
    const bool alter = cp::IsAlterTitle(caption());
    cp::Fields typed{m_code->text(), m_name->text(), m_price->text(), m_commission->text()};
    if (alter)
        typed.code = cp::CodeFromTitle(caption());
    cp::SaveResult r;
    try {
        r = cp::Save(alter, typed);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "A composição não foi gravada.\r\n" + cp::FailureReason(e), "1", "", this);
        return;
    }
    if (!r.saved) {
        // Every field stays as typed, so the user corrects only what was refused; the focus
        // goes back to it, wherever it was when "Confirme " was pressed.
        ShowMessageForm("ATENÇÃO", r.message, "1", "", this);
        focusRefused(r.refused);
        return;
    }
    m_saved = true;
    accept();
}
