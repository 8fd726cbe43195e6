#include "clients/ClientPeriodForm.h"

#include "clients/ClientReturns.h"
#include "core/data/Sql.h"
#include "core/report/ReportOutput.h"
#include "core/text/Dates.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/InputFilters.h"
#include "core/ui/MaskedField.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

TClientPeriodForm::TClientPeriodForm(const Setup& setup, QWidget* parent)
    : TThemedForm(parent), m_readFailure(setup.readFailure)
{
    setObjectName(setup.objectName);
    setCaption(setup.caption);
    setWindowTitle(setup.title);
    setFormSize(setup.width, setup.height);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    auto* heading = new QLabel(setup.heading, content);
    heading->setObjectName("Label1");
    SetBoldFont(heading);
    layout->addWidget(heading);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel("Periodo", content));
    MaskEdit1 = new QLineEdit(content);
    MaskEdit1->setObjectName("MaskEdit1");
    SetDateMask(MaskEdit1);
    period->addWidget(MaskEdit1);
    period->addWidget(new QLabel("a", content));
    MaskEdit2 = new QLineEdit(content);
    MaskEdit2->setObjectName("MaskEdit2");
    SetDateMask(MaskEdit2);
    period->addWidget(MaskEdit2);
    period->addStretch(1);
    layout->addLayout(period);

    if (!setup.progressNote.isEmpty()) {
        auto* hint = new QLabel(setup.progressNote, content);
        hint->setObjectName("Label3");
        layout->addWidget(hint);
        ProgressBar1 = NewProgressBar(content);
        layout->addWidget(ProgressBar1);
    }

    SpeedButtonColor14 = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TClientPeriodForm::SpeedButtonColor14Click);
    MaskEdit1->installEventFilter(this);
    MaskEdit2->installEventFilter(this);
    MaskEdit1->setFocus();
}

bool TClientPeriodForm::eventFilter(QObject* watched, QEvent* event)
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

void TClientPeriodForm::SpeedButtonColor14Click()
{
    const QDate first = ParseDate(MaskEdit1->text());
    const QDate last = ParseDate(MaskEdit2->text());
    if (!first.isValid() || !last.isValid()) {
        ShowPlatformMessage(returns::kMsgBadDate, this);
        return;
    }
    // A long read keeps "Imprimir" from being pressed again while it runs.
    const bool longRead = ProgressBar1 != nullptr;
    if (longRead)
        SpeedButtonColor14->setEnabled(false);
    try {
        run(first, last);
    } catch (const DatabaseError& e) {
        if (longRead)
            SpeedButtonColor14->setEnabled(true);
        ShowMessageForm("ATENÇÃO", m_readFailure + "\r\n" + e.text(), "1", "", this);
        return;
    } catch (const report::ReportError& e) {
        if (longRead)
            SpeedButtonColor14->setEnabled(true);
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível imprimir o relatório.", e.text(), e), "1", "", this);
        return;
    }
    accept();
}
