#include "clients/UnitExcLan.h"

#include "clients/Receivables.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormExcLan::TFormExcLan(int clientCode, std::vector<account::Line> shown, QWidget* parent)
    : TThemedForm(parent), m_client(clientCode), m_shown(std::move(shown))
{
    setObjectName("FormExcLan");
    setCaption("Excluir Lançamento");
    setWindowTitle(".: Excluir lançamento :.");
    setFormSize(460, 330);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    auto* warning = new QLabel("Esse processo é irreversível", content);
    warning->setObjectName("Label1");
    SetBoldFont(warning, 1);
    warning->setStyleSheet("color: red;");
    layout->addWidget(warning, 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Lançamento", content));
    Edit1 = new QLineEdit("0", content);
    Edit1->setObjectName("Edit1");
    Edit1->setMaximumWidth(140);
    row->addWidget(Edit1);
    row->addStretch(1);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("Confirmar", content);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("Retornar", content);
    BitBtn2->setObjectName("BitBtn2");
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    addCardWidget(content);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormExcLan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    Edit1->setFocus();
    Edit1->selectAll();
}

void TFormExcLan::BitBtn1Click()
{
    const int number = receivables::DeletionNumber(Edit1->text());
    if (number == 0)
        Edit1->setText("0");
    try {
        m_deleted = receivables::DeleteEntry(m_client, number, m_shown);
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", "O lançamento não foi excluído.\r\n" + ShortReason(e), "1", "", this);
        return;
    }
    accept();
}
