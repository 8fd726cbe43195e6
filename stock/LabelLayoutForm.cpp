#include "stock/LabelLayoutForm.h"

#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"
#include "stock/LabelLayoutFiles.h"
#include "stock/LabelWindowKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TLabelLayoutForm::TLabelLayoutForm(QWidget* parent, const QString& caption, const QString& header,
                                   std::vector<FieldDef> defs, QString path, QStringList defaults)
    : TSalonDialog(parent), m_defs(std::move(defs)), m_path(std::move(path)), m_defaults(std::move(defaults))
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);

    auto* head = new QLabel(header, this);
    head->setObjectName("LabelHeader");
    SetBoldFont(head, 4);
    head->setVisible(!header.isEmpty());
    layout->addWidget(head);
    auto* note1 = new QLabel("Coordenadas informadas em Pixels", this);
    auto* note2 = new QLabel("Somente informar numeros inteiros", this);
    note1->setObjectName("LabelNote1");
    note2->setObjectName("LabelNote2");
    layout->addWidget(note1);
    layout->addWidget(note2);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    int row = 0;
    for (const FieldDef& d : m_defs) {
        auto* label = new QLabel(d.label, this);
        label->setObjectName(QString("Label%1").arg(row + 1));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("Edit%1").arg(row + 1));
        edit->setFixedWidth(80);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        m_fields.push_back(edit);
        ++row;
    }
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    connect(AddDialogButton(buttons, "Restaurar Padrão", "BitBtnRestaurar", this), &QPushButton::clicked, this,
            &TLabelLayoutForm::RestaurarPadrao);
    buttons->addStretch(1);
    connect(AddDialogButton(buttons, "Retornar", "BitBtnRetornar", this), &QPushButton::clicked, this,
            &TLabelLayoutForm::Retornar);
    connect(AddDialogButton(buttons, "Confirmar", "BitBtnConfirmar", this), &QPushButton::clicked, this,
            &TLabelLayoutForm::Confirmar);
    layout->addLayout(buttons);

    showValues(labels::LoadLayoutFields(m_path, m_defaults));
}

QLineEdit* TLabelLayoutForm::fieldOfLine(int line) const
{
    for (size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].line == line)
            return m_fields[i];
    return nullptr;
}

void TLabelLayoutForm::showValues(const QStringList& lineValues)
{
    for (size_t i = 0; i < m_defs.size(); ++i)
        m_fields[i]->setText(lineValues.value(m_defs[i].line));
}

void TLabelLayoutForm::Confirmar()
{
    QStringList lines = m_defaults;
    for (size_t i = 0; i < m_defs.size(); ++i)
        lines[m_defs[i].line] = m_fields[i]->text();
    QString error;
    if (!labels::SaveLayoutFields(m_path, lines, &error)) {
        ShowMessageForm("ATENÇÃO", "Não foi possível gravar o ajuste da etiqueta.\r\n" + error, "1", "1", this);
        return;
    }
    accept();
}

void TLabelLayoutForm::Retornar()
{
    reject();
}

void TLabelLayoutForm::RestaurarPadrao()
{
    showValues(m_defaults);
}
