#include "clients/UnitDebCreFunc.h"

#include "core/ui/NumberField.h"
#include "clients/EmployeeAccount.h"
#include "clients/ProfessionalAccountFields.h"
#include "clients/UnitImpRec.h"
#include "core/data/Session.h"
#include "core/report/CompanyHeading.h"
#include "core/report/ReportOutput.h"
#include "core/ui/InputFilters.h"
#include "core/ui/MaskedField.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitBuscaVerd.h"
#include "core/ui/uMensagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

TFormDebCreFunc::TFormDebCreFunc(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormDebCreFunc");
    setCaption("Controle de débito Funcionário");
    setWindowTitle(".: Controle de débito de funcionário :.");
    setFormSize(700, 470);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);

    AddProfessionalAccountRows({Edit1, SpeedButton1, EditNome, EditSaldo}, g, content);

    MaskEdit1 = NewAccountField("MaskEdit1", content, 110);
    SetDateMask(MaskEdit1);
    g->addWidget(new QLabel("Data", content), 3, 0);
    g->addWidget(MaskEdit1, 3, 1, Qt::AlignLeft);
    Edit2 = NewAccountField("Edit2", content, 400);
    Edit2->setMaxLength(40);
    installUpperCaseFilter(Edit2);
    g->addWidget(new QLabel("Histórico", content), 4, 0);
    g->addWidget(Edit2, 4, 1, Qt::AlignLeft);
    Edit3 = NewAccountField("Edit3", content, 140);
    installAmountFilter(Edit3);
    MarkNumberField(Edit3, NumberKind::Amount);
    g->addWidget(new QLabel("Valor", content), 5, 0);
    g->addWidget(Edit3, 5, 1, Qt::AlignLeft);

    Edit4 = NewAccountField("Edit4", content, 50);
    Edit4->setText("D");
    Edit4->setMaxLength(1);
    Edit4->setValidator(new QRegularExpressionValidator(QRegularExpression("[CDcd]?"), Edit4));
    installUpperCaseFilter(Edit4);
    LabelMov = new QLabel("Debito", content);
    LabelMov->setObjectName("LabelMov");
    auto* movRow = new QHBoxLayout;
    movRow->addWidget(Edit4);
    movRow->addWidget(LabelMov);
    movRow->addStretch(1);
    g->addWidget(new QLabel("Movimento (D/C)", content), 6, 0);
    g->addLayout(movRow, 6, 1);
    g->setColumnStretch(1, 1);
    layout->addLayout(g);
    layout->addSpacing(12);

    SpeedButtonColor14 = NewColorButton("Confirme ", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormDebCreFunc::SpeedButtonColor14Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormDebCreFunc::SpeedButton1Click);
    InstallEnterOrder({Edit1, MaskEdit1, Edit2, Edit3, Edit4}, SpeedButtonColor14);
    Edit1->installEventFilter(this);
    Edit4->installEventFilter(this);
    clearProfessional();
    Edit1->setFocus();
}

void TFormDebCreFunc::clearProfessional()
{
    EditNome->clear();
    EditSaldo->clear();
}

bool TFormDebCreFunc::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_closed && IsFieldLeft(event)) {
        if (watched == Edit1)
            Edit1Exit();
        else if (watched == Edit4)
            Edit4Exit();
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormDebCreFunc::Edit1Exit()
{
    ShowProfessionalAccount({Edit1, SpeedButton1, EditNome, EditSaldo}, this);
}

void TFormDebCreFunc::Edit4Exit()
{
    Edit4->setText(vales::NormalizeMovement(Edit4->text()));
    LabelMov->setText(vales::MovementWord(Edit4->text()));
}

void TFormDebCreFunc::SpeedButton1Click()
{
    Edit1->setText(TFormBuscaVend::Execute(this));
    Edit1Exit();
    if (!m_closed)
        Edit1->setFocus();
}

void TFormDebCreFunc::SpeedButtonColor14Click()
{
    Edit4Exit();
    const vales::EntryInput in{Edit1->text(), MaskEdit1->text(), Edit2->text(), Edit3->text(), Edit4->text()};
    const QString professional = EditNome->text();
    const vales::RecordOutcome out = vales::RecordEntry(in);
    if (out.result == vales::RecordResult::Refused) {
        ShowMessageForm("ATENÇÃO", vales::kMsgBadEntry, "1", "", this);
    } else if (out.result == vales::RecordResult::Saved
               && ShowMessageForm("ATENÇÃO", vales::kAskReceipt, "2", "", this) == "S") {
        try {
            TFormImpRec::Data d;
            d.value = out.entry.value;
            d.company = ReadCompanyHeading().name;
            d.history = out.entry.history;
            d.city = Session().CompanyCity;
            d.state = Session().CompanyState;
            d.dateText = in.date;
            d.professional = professional;
            TFormImpRec receipt(d);
            report::Preview(receipt, this);
        } catch (const std::exception& e) {
            // The entry stays recorded: say so, with why the receipt failed.
            ShowMessageForm("ATENÇÃO",
                            "Lançamento gravado; o recibo não pôde ser impresso.\r\n"
                                + QString::fromStdString(e.what()).section('\n', 0, 0),
                            "1", "", this);
        }
    }
    m_closed = true; // clearing the code field must not close the window
    clearProfessional();
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    MaskEdit1->clear();
    m_closed = false;
    Edit1->setFocus();
}

void TFormDebCreFunc::done(int result)
{
    m_closed = true;
    TThemedForm::done(result);
}

void OpenFormDebCreFunc(QWidget* parent)
{
    TFormDebCreFunc f(parent);
    f.exec();
}
