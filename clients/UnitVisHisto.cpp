#include "clients/UnitVisHisto.h"

#include "clients/ClientReturns.h"
#include "clients/UnitVisHistQui.h"
#include "core/report/CompanyHeading.h"
#include "core/report/ReportOutput.h"
#include "core/text/Dates.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormVisHisto::TFormVisHisto(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormVisHisto");
    setCaption("Relatório Retorno Cliente");
    setWindowTitle(".: Visualiza Retorno Cliente :.");
    setFormSize(560, 360);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    auto* heading = new QLabel("Informe o período de retorno", content);
    heading->setObjectName("Label1");
    SetBoldFont(heading);
    layout->addWidget(heading);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel("Periodo", content));
    MaskEdit1 = new QLineEdit(content);
    MaskEdit1->setObjectName("MaskEdit1");
    MaskEdit1->setInputMask("99/99/99;_");
    period->addWidget(MaskEdit1);
    period->addWidget(new QLabel("a", content));
    MaskEdit2 = new QLineEdit(content);
    MaskEdit2->setObjectName("MaskEdit2");
    MaskEdit2->setInputMask("99/99/99;_");
    period->addWidget(MaskEdit2);
    period->addStretch(1);
    layout->addLayout(period);

    SpeedButtonColor14 = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormVisHisto::SpeedButtonColor14Click);
    MaskEdit1->installEventFilter(this);
    MaskEdit2->installEventFilter(this);
    MaskEdit1->setFocus();
}

bool TFormVisHisto::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        if (watched == MaskEdit1) {
            MaskEdit2->setFocus();
            return true;
        }
        if (watched == MaskEdit2) {
            SpeedButtonColor14Click();
            return true;
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormVisHisto::SpeedButtonColor14Click()
{
    const QDate first = ParseDate(MaskEdit1->text());
    const QDate last = ParseDate(MaskEdit2->text());
    if (!first.isValid() || !last.isValid()) {
        ShowPlatformMessage(returns::kMsgBadDate, this);
        return;
    }
    try {
        TFormVisHistQui layout(returns::List(first, last), ReadCompanyHeading().name);
        report::Show(layout, report::OutputChoice::Preview, this);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os retornos.\r\n" + e.text(), "1", "", this);
        return;
    } catch (const report::ReportError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível imprimir o relatório.\r\n" + e.text(), "1", "", this);
        return;
    }
    accept();
}

void OpenFormVisHisto(QWidget* parent)
{
    TFormVisHisto f(parent);
    f.exec();
}
