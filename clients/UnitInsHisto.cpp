#include "clients/UnitInsHisto.h"

#include "core/data/Sql.h"
#include "core/ui/InputFilters.h"
#include "core/ui/MaskedField.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* shownLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    SetBoldFont(l);
    return l;
}

}  // namespace

TFormInsHisto::TFormInsHisto(const returns::Request& shown, const QString& clientName, QWidget* parent)
    : TSalonDialog(parent), m_shown(shown)
{
    setObjectName("FormInsHisto");
    setWindowTitle(".: Programar retorno do Cliente :.");
    setMinimumWidth(520);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow("Data do Serviço", shownLabel(shown.serviceDate, "Label5", this));
    form->addRow("Serviço", shownLabel(shown.service, "Label6", this));
    form->addRow("Funcionário", shownLabel(shown.professional, "Label7", this));
    auto* client = new QHBoxLayout;
    client->addWidget(shownLabel(shown.clientCode, "Label8", this));
    client->addWidget(shownLabel(clientName, "Label9", this), 1);
    form->addRow("Cliente", client);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName("MaskEdit1");
    SetDateMask(MaskEdit1);
    MaskEdit1->setMaximumWidth(110);
    form->addRow("Retornar em", MaskEdit1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(returns::kTextLength);
    form->addRow("Observação", Edit1);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = new QPushButton("&Confirmar", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("&Retornar", this);
    BitBtn2->setObjectName("BitBtn2");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormInsHisto::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    MaskEdit1->installEventFilter(this);
    Edit1->installEventFilter(this);
    MaskEdit1->setFocus();
}

bool TFormInsHisto::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        if (watched == MaskEdit1) {
            Edit1->setFocus();
            return true;
        }
        if (watched == Edit1) {
            BitBtn1->setFocus();
            return true;
        }
    }
    return TSalonDialog::eventFilter(watched, event);
}

void TFormInsHisto::BitBtn1Click()
{
    returns::Request r = m_shown;
    r.returnDate = MaskEdit1->text();
    r.observation = Edit1->text();
    if (!returns::ReturnDateAccepted(r.returnDate)) {
        ShowMessageForm("ATENÇÃO", returns::BadReturnDateMessage(r.returnDate), "1", "", this);
        MaskEdit1->setFocus();
        return;
    }
    bool saved = false;
    try {
        saved = returns::Schedule(r);
    } catch (const DatabaseError&) {
        saved = false;
    }
    if (!saved) {
        ShowMessageForm("ATENÇÃO", returns::kMsgFill, "1", "", this);
        return;
    }
    accept();
}

void OpenFormInsHisto(QWidget* parent, const returns::Request& shown, const QString& clientName)
{
    TFormInsHisto f(shown, clientName, parent);
    f.exec();
}
