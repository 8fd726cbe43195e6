#include "clients/UnitRelEmi.h"

#include "clients/ClientStatement.h"
#include "clients/UnitRelREmiQui.h"
#include "clients/UnitRelREmiQui40.h"
#include "core/data/Session.h"
#include "core/report/OutputChoiceGroup.h"
#include "core/report/ReportOutput.h"
#include "core/ui/RadioGroupBox.h"
#include "core/ui/InputFilters.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/uMensagem.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TFormRelEmi::TFormRelEmi(QWidget* parent, ClientSearch search)
    : TThemedForm(parent), m_search(search ? std::move(search) : ClientSearch([](QWidget* p) {
                                            return TFormBusca::Execute(p);
                                        }))
{
    setObjectName("FormRelEmi");
    setCaption("Relatório por Cliente");
    setWindowTitle(".: Relatório por cliente :.");
    setFormSize(600, 420);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Codigo do Cliente", content), 0, 0);
    Edit1 = new QLineEdit("0", content);
    Edit1->setObjectName("Edit1");
    Edit1->setMaximumWidth(120);
    fields->addWidget(Edit1, 0, 1);
    SpeedButton2 = new QToolButton(content);
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton2->setToolTip("Procurar cliente");
    fields->addWidget(SpeedButton2, 0, 2);
    fields->setColumnStretch(3, 1);
    Label3 = new QLabel("Cliente", content);
    Label3->setObjectName("Label3");
    SetBoldFont(Label3);
    fields->addWidget(Label3, 1, 0, 1, 4);
    layout->addLayout(fields);

    auto* options = new QHBoxLayout;
    RadioGroup1 = new report::OutputChoiceGroup("Opção", content);
    RadioGroup1->setObjectName("RadioGroup1");
    options->addWidget(RadioGroup1);
    auto* kindBox = NewRadioGroupBox("| Tipo Relatório |", "RadioGroup2", {"40 colunas", "80 colunas"}, 1, false,
                                     content, &m_kind);
    options->addWidget(kindBox);
    layout->addLayout(options);

    SpeedButtonColor14 = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(SpeedButtonColor14, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(SpeedButton2, &QToolButton::clicked, this, &TFormRelEmi::SpeedButton2Click);
    connect(SpeedButtonColor14, &QAbstractButton::clicked, this, &TFormRelEmi::SpeedButtonColor14Click);
    Edit1->installEventFilter(this);
    Edit1->setFocus();
}

bool TFormRelEmi::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1) {
        if (IsEnterPress(event)) {
            SpeedButtonColor14Click();
            return true;
        }
        // Only a move to another field of this window is leaving it (not a message box).
        if (IsFieldLeft(event) && isVisible())
            Edit1Exit();
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormRelEmi::Edit1Exit()
{
    QString name;
    try {
        if (statement::FindClient(statement::CodeOf(Edit1->text()), &name)) {
            Label3->setText(name);
            return;
        }
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o cliente.\r\n" + e.text(), "1", "", this);
        return;
    }
    ShowMessageForm("ATENÇÃO", statement::kMsgNotFound, "1", "", this);
}

void TFormRelEmi::SpeedButton2Click()
{
    const QString code = m_search(this);
    Edit1->setText(code);
    QString name;
    try {
        if (statement::FindClient(statement::CodeOf(code), &name))
            Label3->setText(name);
    } catch (const DatabaseError&) {
        // The name shows when the field is left.
    }
    Edit1->setFocus();
}

void TFormRelEmi::SpeedButtonColor14Click()
{
    if (!SpeedButtonColor14->isEnabled())
        return;
    SpeedButtonColor14->setEnabled(false);
    statement::Result r;
    try {
        r = statement::Build(Edit1->text());
    } catch (const DatabaseError& e) {
        SpeedButtonColor14->setEnabled(true);
        ShowMessageForm("ATENÇÃO", "Não foi possível montar o extrato do cliente.\r\n" + e.text(), "1", "", this);
        return;
    }
    if (!r.found) {
        ShowMessageForm("ATENÇÃO", statement::kMsgNoClient, "1", "", this);
        Edit1->setFocus();
        SpeedButtonColor14->setEnabled(true);
        return;
    }
    Label3->setText(r.name);
    try {
        const auto rows = StatementRows(r.lines);
        if (m_kind->checkedId() == 0) {
            TFormRelREmiQui40 layout(rows);
            layout.clientCaption->setText(statement::ClientCaption(r));
            layout.companyCaption->setText(Session().CompanyName);
            report::Show(layout, RadioGroup1->choice(), this);
        } else {
            TFormRelREmiQui layout(rows);
            layout.clientCaption->setText(statement::ClientCaption(r));
            layout.companyCaption->setText(Session().CompanyName);
            report::Show(layout, RadioGroup1->choice(), this);
        }
    } catch (const report::ReportError& e) {
        SpeedButtonColor14->setEnabled(true);
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível imprimir o relatório.", e.text(), e), "1", "", this);
        return;
    }
    accept();
}

void OpenFormRelEmi(QWidget* parent)
{
    TFormRelEmi f(parent);
    f.exec();
}
