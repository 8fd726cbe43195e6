#include "clients/UnitValeFic.h"

#include "clients/EmployeeAccount.h"
#include "clients/ProfessionalAccountFields.h"
#include "clients/UnitValeFicQui.h"
#include "core/report/CompanyHeading.h"
#include "core/report/ReportOutput.h"
#include "core/text/Dates.h"
#include "core/text/NumberFormat.h"
#include "core/ui/InputFilters.h"
#include "core/ui/MaskedField.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitBuscaVerd.h"
#include "core/ui/uMensagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TFormValeFic::TFormValeFic(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormValeFic");
    setCaption("Ficha de débido de funcionário");
    setWindowTitle(".: Ficha de acompanhamento de débito :.");
    setFormSize(700, 400);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);

    AddProfessionalAccountRows({Edit1, SpeedButton1, EditNome, EditSaldo}, g, content);

    MaskEdit1 = NewAccountField("MaskEdit1", content, 110);
    SetDateMask(MaskEdit1);
    MaskEdit2 = NewAccountField("MaskEdit2", content, 110);
    SetDateMask(MaskEdit2);
    auto* dates = new QHBoxLayout;
    dates->addWidget(MaskEdit1);
    dates->addWidget(new QLabel("a", content));
    dates->addWidget(MaskEdit2);
    dates->addStretch(1);
    g->addWidget(new QLabel("Período", content), 3, 0);
    g->addLayout(dates, 3, 1);
    g->setColumnStretch(1, 1);
    layout->addLayout(g);
    layout->addSpacing(12);

    SpeedButtonColor14 = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormValeFic::SpeedButtonColor14Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormValeFic::SpeedButton1Click);
    InstallEnterOrder({Edit1, MaskEdit1, MaskEdit2}, SpeedButtonColor14);
    Edit1->installEventFilter(this);
    Edit1->setFocus();
}

bool TFormValeFic::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && !m_closed && IsFieldLeft(event))
        Edit1Exit();
    return TThemedForm::eventFilter(watched, event);
}

void TFormValeFic::Edit1Exit()
{
    ShowProfessionalAccount({Edit1, SpeedButton1, EditNome, EditSaldo}, this);
}

void TFormValeFic::SpeedButton1Click()
{
    Edit1->setText(TFormBuscaVend::Execute(this));
    Edit1->setFocus();
}

void TFormValeFic::SpeedButtonColor14Click()
{
    if (EditNome->text().isEmpty())
        Edit1Exit(); // the code was typed but not yet left
    int code = 0;
    if (m_closed || EditNome->text().isEmpty() || !TryParseWholeNumber(Edit1->text(), &code))
        return;
    const QDate first = ParseDate(MaskEdit1->text());
    if (!first.isValid()) {
        ShowMessageForm("ATENÇÃO", vales::kMsgBadDate, "1", "", this);
        MaskEdit1->setFocus();
        return;
    }
    try {
        TFormValeFicQui layout(vales::BuildCard(code, first), ReadCompanyHeading().name);
        layout.professionalLabel->setText(Edit1->text() + " - " + EditNome->text());
        report::Preview(layout, this);
    } catch (const std::exception& e) {
        ShowMessageForm("ATENÇÃO",
                        report::FailureMessage("Não foi possível emitir a ficha.", QString::fromStdString(e.what()).section('\n', 0, 0), e),
                        "1", "", this);
    }
}

void TFormValeFic::done(int result)
{
    m_closed = true;
    TThemedForm::done(result);
}

void OpenFormValeFic(QWidget* parent)
{
    TFormValeFic f(parent);
    f.exec();
}
