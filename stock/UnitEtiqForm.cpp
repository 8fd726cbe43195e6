#include "stock/UnitEtiqForm.h"

#include "core/data/Sql.h"
#include "core/report/ReportOutput.h"
#include "core/ui/InputFilters.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"
#include "stock/ProductLabels.h"
#include "stock/UnitEtiqBar3.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormEtiqForm::TFormEtiqForm(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormEtiqForm");
    setWindowTitle(".: Imprmir Pagina :.");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 12);
    auto* header = new QLabel("Codigo Barra", this);
    header->setObjectName("LabelHeader");
    SetBoldFont(header, 4);
    layout->addWidget(header);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    for (int i = 0; i < kLines; ++i) {
        auto* label = new QLabel(QString("Linha %1").arg(i + 1, 2, 10, QChar('0')), this);
        label->setObjectName(QString("Label%1").arg(i + 1));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("Edit%1").arg(i + 1));
        edit->setMaxLength(14);
        edit->setFixedWidth(180);
        InstallUpperCaseFilter(edit);
        edit->installEventFilter(this);
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
        m_lines.push_back(edit);
    }
    layout->addLayout(grid);

    m_print = new QPushButton("Imprimir", this);
    m_print->setObjectName("BitBtn1");
    m_print->setAutoDefault(false);
    layout->addWidget(m_print, 0, Qt::AlignRight);
    connect(m_print, &QPushButton::clicked, this, &TFormEtiqForm::BitBtn1Click);
    m_lines.front()->setFocus();
}

bool TFormEtiqForm::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (watched == m_lines[i]) {
                if (i + 1 < m_lines.size())
                    m_lines[i + 1]->setFocus();
                else
                    m_print->setFocus();
                return true;
            }
    }
    return TSalonDialog::eventFilter(watched, event);
}

void TFormEtiqForm::keyPressEvent(QKeyEvent* event)
{
    // Enter on the focused "Imprimir" presses it.
    if (IsEnterKey(event) && m_print->hasFocus()) {
        BitBtn1Click();
        return;
    }
    TSalonDialog::keyPressEvent(event);
}

void TFormEtiqForm::BitBtn1Click()
{
    QStringList codes;
    for (QLineEdit* e : m_lines)
        codes << e->text();
    try {
        TFormEtiqBar3 sheet(labels::ToSheetRows(labels::ComposerRows(codes)), labels::CompanyNameOnFile());
        report::Preview(sheet, this);
    } catch (const report::ReportError& e) {
        ShowMessageForm("ATENÇÃO", "Não foi possível mostrar as etiquetas.\r\n" + e.text(), "1", "1", this);
    } catch (const DatabaseError&) {
        ShowMessageForm("ATENÇÃO", "Não foi possível ler os produtos.", "1", "1", this);
    }
    accept();
}
