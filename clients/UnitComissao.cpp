#include "clients/UnitComissao.h"

#include "core/ui/ColumnLimit.h"
#include "core/ui/NumberField.h"
#include "clients/UnitAltCom.h"
#include "clients/UnitComissaoQui.h"
#include "core/report/ReportOutput.h"
#include "core/text/NumberEntry.h"
#include "core/text/NumberFormat.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitVerCaixa.h"
#include "core/ui/uMensagem.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* NewPickButton(const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText("...");
    b->setToolTip("Escolher o caixa");
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A typed number, or "0" when it does not convert.
QString NumberOrZero(QLineEdit* e)
{
    if (!ReadTypedNumber(e->text()).read())
        e->setText("0");
    return e->text();
}

}

TFormComissao::TFormComissao(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormComissao");
    setCaption("Relatorio taxa de Serviço");
    setFormSize(760, 560);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 12, 24, 12);
    auto* heading = new QLabel("Relatorio Comissão", content);
    heading->setObjectName("LabelTitulo");
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 3);
    heading->setFont(hf);
    layout->addWidget(heading, 0, Qt::AlignHCenter);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    Edit1 = new QLineEdit("0", content);
    Edit1->setObjectName("Edit1");
    Edit1->setFixedWidth(90);
    SpeedButton1 = NewPickButton("SpeedButton1", content);
    Edit2 = new QLineEdit("0", content);
    Edit2->setObjectName("Edit2");
    Edit2->setFixedWidth(90);
    SpeedButton2 = NewPickButton("SpeedButton2", content);
    auto* range = new QHBoxLayout;
    range->addWidget(Edit1);
    range->addWidget(SpeedButton1);
    range->addWidget(new QLabel("a", content));
    range->addWidget(Edit2);
    range->addWidget(SpeedButton2);
    range->addStretch(1);
    g->addWidget(new QLabel("Caixa de Numero", content), 0, 0);
    g->addLayout(range, 0, 1);

    ComboBox1 = new QComboBox(content);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setMinimumWidth(360);
    g->addWidget(new QLabel("Atendente", content), 1, 0);
    g->addWidget(ComboBox1, 1, 1, Qt::AlignLeft);

    ComboBox2 = new QComboBox(content);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->addItems(commissions::kRateChoices);
    g->addWidget(new QLabel("Tipo de Comissão", content), 2, 0);
    g->addWidget(ComboBox2, 2, 1, Qt::AlignLeft);

    Edit3 = new QLineEdit("0", content);
    Edit3->setObjectName("Edit3");
    Edit3->setFixedWidth(90);
    installAmountFilter(Edit3);
    MarkNumberField(Edit3, NumberKind::Percentage);
    g->addWidget(new QLabel("Informe o Percentual da Comissão", content), 3, 0);
    g->addWidget(Edit3, 3, 1, Qt::AlignLeft);

    ComboBox3 = new QComboBox(content);
    ComboBox3->setObjectName("ComboBox3");
    ComboBox3->setEditable(true);
    ComboBox3->addItems(commissions::kPaymentChoices);
    LimitToLongestItem(ComboBox3);
    ComboBox3->setMinimumWidth(300);
    g->addWidget(new QLabel("Tipos de Pagamentos", content), 4, 0);
    g->addWidget(ComboBox3, 4, 1, Qt::AlignLeft);

    Edit4 = new QLineEdit("3,5", content);
    Edit4->setObjectName("Edit4");
    Edit4->setFixedWidth(90);
    installAmountFilter(Edit4);
    MarkNumberField(Edit4, NumberKind::Percentage);
    g->addWidget(new QLabel("Desc/Taxas p/cartão", content), 5, 0);
    g->addWidget(Edit4, 5, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    layout->addLayout(g);
    layout->addSpacing(10);

    auto* buttons = new QHBoxLayout;
    SpeedButtonColor14 = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    SpeedButtonColor11 = NewColorButton("Editar arquivo", "SpeedButtonColor11", content, 150);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButtonColor14);
    buttons->addSpacing(20);
    buttons->addWidget(SpeedButtonColor11);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    addCardWidget(content);
    closeButton()->setObjectName("SpeedButton3");

    enableEnterAsTab();
    SetEnterPresses(Edit3, SpeedButtonColor14);
    SetEnterPresses(Edit4, SpeedButtonColor14);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormComissao::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormComissao::SpeedButton2Click);
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormComissao::SpeedButtonColor14Click);
    connect(SpeedButtonColor11, &QAbstractButton::clicked, this, &TFormComissao::SpeedButtonColor11Click);
    ComboBox2->installEventFilter(this);
    for (QLineEdit* e : {Edit3, Edit4})
        connect(e, &QLineEdit::editingFinished, this, [e] { NumberOrZero(e); });

    try {
        ComboBox1->addItems(commissions::ProfessionalItems());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os profissionais.\r\n" + ShortReason(e), "1", "", this);
    }
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    Edit1->setFocus();
}

bool TFormComissao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboBox2 && event->type() == QEvent::FocusOut && !m_closed) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ComboBox2Exit();
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormComissao::ComboBox2Exit()
{
    if (ComboBox2->currentIndex() == 0) {
        Edit3->setEnabled(true);
        Edit3->setFocus();
    } else {
        Edit3->setEnabled(false);
        SpeedButtonColor14Click();
    }
}

void TFormComissao::SpeedButton1Click()
{
    const QString picked = TFormVerCaixa::Execute(this);
    Edit1->setText(picked.isEmpty() ? "0" : picked);
}

void TFormComissao::SpeedButton2Click()
{
    const QString picked = TFormVerCaixa::Execute(this);
    Edit2->setText(picked.isEmpty() ? "0" : picked);
}

void TFormComissao::SpeedButtonColor14Click()
{
    if (!SpeedButtonColor14->isEnabled())
        return;
    if (ComboBox1->count() == 0) {
        ShowMessageForm("ATENÇÃO", "Nenhum profissional cadastrado.", "1", "", this);
        return;
    }
    SpeedButtonColor14->setEnabled(false);
    commissions::ReportRequest req;
    req.firstCash = WholeNumberOr(NumberOrZero(Edit1), 0);
    req.lastCash = WholeNumberOr(NumberOrZero(Edit2), 0);
    req.professional = commissions::ProfessionalOfItem(ComboBox1->currentText());
    req.payments = commissions::PaymentFilterOf(ComboBox3->currentText());
    req.productRate = ComboBox2->currentIndex() == 1;
    req.typedRate = ReadTypedNumber(NumberOrZero(Edit3)).value;
    req.feeText = Edit4->text();
    const QString who = ComboBox1->currentText().left(20);
    try {
        const commissions::Report rep = commissions::BuildReport(req);
        TFormcomissaoQui layout(rep, ReadCompanyHeading());
        layout.periodLine->setText("Caixa do periodo de:" + Edit1->text() + " a " + Edit2->text());
        layout.attendant->setText(who);
        layout.fee->setText(Edit4->text());
        layout.rent->setText(FormatFloatPadded("0.00", 12, rep.rent));
        layout.balance->setText(FormatFloatPadded("0.00", 12, rep.balance));
        layout.balanceOwner->setText(who);
        report::Preview(layout, this);
    } catch (const std::exception& e) {
        ShowMessageForm("ATENÇÃO",
                        report::FailureMessage("Não foi possível emitir o relatório.", QString::fromStdString(e.what()).section('\n', 0, 0), e),
                        "1", "", this);
    }
    SpeedButtonColor14->setEnabled(true);
}

void TFormComissao::SpeedButtonColor11Click()
{
    TFormAltCom editor(WholeNumberOr(NumberOrZero(Edit1), 0), WholeNumberOr(NumberOrZero(Edit2), 0),
                       commissions::ProfessionalOfItem(ComboBox1->currentText()), this);
    editor.exec();
}

void TFormComissao::done(int result)
{
    m_closed = true;
    TThemedForm::done(result);
}

void OpenFormComissao(QWidget* parent)
{
    TFormComissao f(parent);
    f.exec();
}
