#include "clients/UnitRelBaixa.h"

#include "clients/ReceivablesPeriodForm.h"
#include "clients/ReceivablesReports.h"
#include "clients/UnitRelRBaiQui.h"
#include "core/data/Session.h"
#include "core/report/OutputChoiceGroup.h"
#include "core/report/ReportOutput.h"
#include "core/report/RowSource.h"
#include "core/text/Money.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFormRelBaixa::TFormRelBaixa(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormRelBaixa");
    setCaption("Listagem de Debito");
    setFormSize(560, 400);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    RadioGroup1 = new report::OutputChoiceGroup("Opção", content);
    RadioGroup1->setObjectName("RadioGroup1");
    layout->addWidget(RadioGroup1, 0, Qt::AlignHCenter);
    ProgressBar1 = new QProgressBar(content);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    SpeedButtonColor14 = NewColorButton("Confirme ", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormRelBaixa::SpeedButtonColor14Click);
}

void TFormRelBaixa::SpeedButtonColor14Click()
{
    if (!SpeedButtonColor14->isEnabled())
        return;
    SpeedButtonColor14->setEnabled(false);
    try {
        const std::vector<recreports::Debtor> debtors = recreports::DebitListing();
        ProgressBar1->setValue(50);
        auto rows = std::make_shared<report::TableRows>(QStringList{"CODIGO", "NOME", "FAX", "LIMITE"});
        for (const recreports::Debtor& d : debtors)
            rows->addRow({d.code, d.name, d.phone, d.outOfRange ? QVariant(OutOfRangeMark()) : QVariant(d.balance)});
        TFormRelRBaiQui layout(rows);
        layout.companyCaption->setText(Session().CompanyName);
        ProgressBar1->setValue(100);
        report::Show(layout, RadioGroup1->choice(), this);
    } catch (const std::exception& e) {
        SpeedButtonColor14->setEnabled(true);
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível emitir a listagem de débito.", FailureReason(e), e), "1", "",
                        this);
        return;
    }
    accept();
}

void OpenFormRelBaixa(QWidget* parent)
{
    TFormRelBaixa f(parent);
    f.exec();
}
