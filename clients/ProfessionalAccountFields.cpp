#include "clients/ProfessionalAccountFields.h"

#include "clients/EmployeeAccount.h"
#include "core/text/NumberFormat.h"
#include "core/ui/uMensagem.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

// A field the window fills and the user only reads.
QLineEdit* NewShownField(const QString& name, QWidget* parent, int width)
{
    QLineEdit* e = NewAccountField(name, parent, width);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}

QLineEdit* NewAccountField(const QString& name, QWidget* parent, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

void AddProfessionalAccountRows(const ProfessionalAccountFields& f, QGridLayout* grid, QWidget* parent)
{
    f.code = NewAccountField("Edit1", parent, 110);
    f.code->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), f.code));
    f.search = new QToolButton(parent);
    f.search->setObjectName("SpeedButton1");
    f.search->setText("...");
    f.search->setToolTip("Localizar Garçon / Cadastro");
    f.search->setFocusPolicy(Qt::NoFocus);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(f.code);
    codeRow->addWidget(f.search);
    codeRow->addStretch(1);
    grid->addWidget(new QLabel("Codigo do Funcionario", parent), 0, 0);
    grid->addLayout(codeRow, 0, 1);

    f.name = NewShownField("EditNome", parent, 330);
    grid->addWidget(new QLabel("Nome do Funcionario", parent), 1, 0);
    grid->addWidget(f.name, 1, 1, Qt::AlignLeft);
    f.balance = NewShownField("EditSaldo", parent, 140);
    f.balance->setAlignment(Qt::AlignRight);
    grid->addWidget(new QLabel("Saldo Devedor", parent), 2, 0);
    grid->addWidget(f.balance, 2, 1, Qt::AlignLeft);
}

void ShowProfessionalAccount(const ProfessionalAccountFields& f, QDialog* window)
{
    if (f.code->text().trimmed().isEmpty()) {
        window->reject();
        return;
    }
    try {
        const int code = WholeNumberOr(f.code->text(), -1);
        const auto name = vales::ProfessionalName(code);
        if (!name) {
            f.name->clear();
            f.balance->clear();
            ShowMessageForm("ATENÇÃO", vales::kMsgNotFound, "1", "", window);
            f.code->setFocus();
            return;
        }
        f.name->setText(*name);
        f.balance->setText(vales::BalanceText(vales::Balance(code)));
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler o funcionário.\r\n" + ShortReason(e), "1", "", window);
    }
}
