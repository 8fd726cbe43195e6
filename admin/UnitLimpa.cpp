#include "admin/UnitLimpa.h"

#include "core/data/UnitTabela.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QLabel>
#include <QLineEdit>

namespace {
const QString kTitle = QStringLiteral("ATENÇÃO");
}

TFormLimpa::TFormLimpa(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormLimpa");
    setCaption("Inicializa Arquivos");
    setWindowTitle("Reorganiza todos os Arquivos");
    setFormSize(528, 382);
    QWidget* c = card();

    auto* heading = new QLabel("Marque  S para os arquivos que deseja zerar", c);
    heading->setObjectName("Label7");
    heading->setFont(ArialFont(15, true));
    heading->setGeometry(40, 14, 420, 22);

    struct Row {
        QLineEdit** edit;
        const char* name;
        const char* label;
    };
    const Row rows[] = {
        {&Edit2, "Edit2", "Arquivo de Produtos"},
        {&Edit3, "Edit3", "Ficha de Movimento do estoque"},
        {&Edit4, "Edit4", "Contas a Receber"},
        {&Edit5, "Edit5", "Contas a Pagar"},
        {&Edit6, "Edit6", "Controle de Caixa/Faturamento"},
        {&Edit1, "Edit1", "Arquivo de serviços"},
    };
    QFont labelFont("Arial");
    labelFont.setPixelSize(14);
    QLineEdit* previous = nullptr;
    for (int i = 0; i < 6; ++i) {
        auto* edit = new QLineEdit("N", c);
        edit->setObjectName(rows[i].name);
        edit->setMaxLength(1);
        edit->setAlignment(Qt::AlignCenter);
        edit->setGeometry(40, 44 + i * 30, 30, 24);
        installUpperCaseFilter(edit);
        auto* label = new QLabel(rows[i].label, c);
        label->setFont(labelFont);
        label->setGeometry(80, 44 + i * 30, 320, 24);
        connect(edit, &QLineEdit::editingFinished, edit, [edit] { edit->setText(NormaliseResetMark(edit->text())); });
        if (previous)
            setTabOrder(previous, edit);
        previous = edit;
        *rows[i].edit = edit;
    }
    // The last field leads back to the first.
    setTabOrder(Edit1, Edit2);

    SpeedButtonColor1 = new TSpeedButtonColor1("Confirme ", c);
    SpeedButtonColor1->setObjectName("SpeedButtonColor1");
    SpeedButtonColor1->setGeometry(300, 216, 140, 42);
    connect(SpeedButtonColor1, &QAbstractButton::clicked, this, &TFormLimpa::confirme);

    enableEnterAsTab();
    Edit2->setFocus();
}

QLineEdit* TFormLimpa::markField(ResetGroup group) const
{
    switch (group) {
    case ResetGroup::Products:
        return Edit2;
    case ResetGroup::StockCard:
        return Edit3;
    case ResetGroup::Receivables:
        return Edit4;
    case ResetGroup::Payables:
        return Edit5;
    case ResetGroup::Cash:
        return Edit6;
    case ResetGroup::Services:
        break;
    }
    return Edit1;
}

void TFormLimpa::confirme()
{
    SpeedButtonColor1->setEnabled(false);
    ResetRequest request;
    for (ResetGroup g : ResetGroupsInOrder()) {
        QLineEdit* edit = markField(g);
        edit->setText(NormaliseResetMark(edit->text()));
        request[g] = IsResetMarked(edit->text());
    }
    if (request[ResetGroup::Products])
        request.productsConfirmed = ShowMessageForm(kTitle, kResetProductsQuestion, "2", "1", this) == "S";

    const ResetResult result = RunDataReset(request, m_fault);
    if (!result.ok) {
        ShowMessageForm(kTitle, result.message, "1", "1", this);
        SpeedButtonColor1->setEnabled(true);
        return;
    }
    ShowMessageForm(kTitle, kResetDoneMessage, "1", "", this);
    accept();
}

void TFormLimpa::done(int result)
{
    if (Tabela) {
        Tabela->TabContCaixa.close();
        Tabela->TabContData.close();
    }
    TThemedForm::done(result);
}
