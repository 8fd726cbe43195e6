#include "sales/UnitRelPag.h"

#include "core/data/Session.h"
#include "core/report/OutputChoiceGroup.h"
#include "core/report/ReportOutput.h"
#include "core/ui/InputFilters.h"
#include "core/ui/MaskedField.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"
#include "sales/ReceivablesByMethod.h"
#include "sales/UnitRelPagQui.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A radio group: a captioned box with one button per item, the buttons' ids their index.
QButtonGroup* radioGroup(const QString& caption, const QString& name, const QStringList& items, int checked,
                         QWidget* parent, QGroupBox** box)
{
    *box = new QGroupBox(caption, parent);
    (*box)->setObjectName(name);
    auto* lay = new QVBoxLayout(*box);
    auto* group = new QButtonGroup(*box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], *box);
        b->setObjectName(name + "Item" + QString::number(i));
        group->addButton(b, i);
        lay->addWidget(b);
    }
    group->button(checked)->setChecked(true);
    return group;
}

}

TFormRelPag::TFormRelPag(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormRelPag");
    setCaption("Listagem por forma Pagamento");
    setWindowTitle("Listagem por forma Pagamento");
    setFormSize(640, 520);

    auto* content = new QWidget(card());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    auto* heading = new QLabel("Listagem Titulos Emitidos", content);
    heading->setObjectName("Label1");
    SetBoldFont(heading);
    layout->addWidget(heading);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Periodo", content), 0, 0);
    m_first = new QLineEdit(content);
    m_first->setObjectName("MaskEdit1");
    SetDateMask(m_first);
    fields->addWidget(m_first, 0, 1);
    fields->addWidget(new QLabel("a", content), 0, 2);
    m_last = new QLineEdit(content);
    m_last->setObjectName("MaskEdit2");
    SetDateMask(m_last);
    fields->addWidget(m_last, 0, 3);
    fields->addWidget(new QLabel("Tipo", content), 1, 0);
    m_method = new QComboBox(content);
    m_method->setObjectName("ComboBox1");
    fields->addWidget(m_method, 1, 1, 1, 3);
    fields->addWidget(new QLabel("Vendedor", content), 2, 0);
    m_professional = new QLineEdit("0", content);
    m_professional->setObjectName("Edit1");
    fields->addWidget(m_professional, 2, 1);
    layout->addLayout(fields);

    auto* options = new QHBoxLayout;
    m_output = new report::OutputChoiceGroup("| Opção |", content);
    m_output->setObjectName("RadioGroup1");
    options->addWidget(m_output);
    QGroupBox* box = nullptr;
    m_period = radioGroup("| Ordem Impressão |", "RadioGroup2", {"Emissão", "Vencimento"}, 0, content, &box);
    options->addWidget(box);
    m_settlement = radioGroup("Opção", "RadioGroup3", {"So em aberto", "Baixados", "Todos"}, 2, content, &box);
    options->addWidget(box);
    layout->addLayout(options);

    m_print = NewColorButton("Imprimir", "SpeedButtonColor14", content, 150);
    layout->addWidget(m_print, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    addCardWidget(content);

    connect(m_print, &QAbstractButton::clicked, this, &TFormRelPag::SpeedButtonColor14Click);
    for (QLineEdit* e : {m_first, m_last, m_professional})
        e->installEventFilter(this);

    try {
        m_method->addItems(receivables::MethodItems());
    } catch (const DatabaseError& e) {
        m_method->addItem(receivables::kAllMethods);
        ShowMessageForm("ATENÇÃO", "Não foi possível ler as formas de pagamento.\r\n" + e.text(), "1", "", this);
    }
    m_method->setCurrentIndex(0);
    m_first->setFocus();
}

bool TFormRelPag::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterPress(event)) {
        if (watched == m_first) {
            m_last->setFocus();
            return true;
        }
        if (watched == m_last) {
            m_professional->setFocus();
            return true;
        }
        if (watched == m_professional) {
            SpeedButtonColor14Click();
            return true;
        }
    }
    return TThemedForm::eventFilter(watched, event);
}

void TFormRelPag::SpeedButtonColor14Click()
{
    if (!m_print->isEnabled())
        return;
    bool ok = false;
    m_professional->text().trimmed().toInt(&ok);
    if (!ok)
        m_professional->setText("0");

    receivables::Request r;
    r.firstDate = m_first->text();
    r.lastDate = m_last->text();
    r.methodItem = m_method->currentText();
    r.professional = m_professional->text();
    r.by = static_cast<receivables::PeriodBy>(m_period->checkedId());
    r.settlement = static_cast<receivables::Settlement>(m_settlement->checkedId());
    const receivables::Query q = receivables::BuildQuery(r);
    if (!q.ok) {
        ShowMessageForm("ATENÇÃO", receivables::kMsgDates, "1", "", this);
        return;
    }

    m_print->setEnabled(false);
    try {
        auto rows = std::make_shared<report::QueryRows>(q.sql, q.params);
        TFormRelPagQui layout(rows);
        layout.periodLine->setText(receivables::PeriodLine(r));
        layout.companyCaption->setText(Session().CompanyName);
        report::Show(layout, m_output->choice(), this);
    } catch (const report::ReportError& e) {
        m_print->setEnabled(true);
        ShowMessageForm("ATENÇÃO", report::FailureMessage("Não foi possível imprimir o relatório.", e.text(), e), "1", "", this);
        return;
    } catch (const std::runtime_error& e) {
        // A refused query or a title whose amount cannot be read.
        m_print->setEnabled(true);
        ShowMessageForm("ATENÇÃO", receivables::kMsgDates + "\r\n" + QString::fromStdString(e.what()), "1", "",
                        this);
        return;
    }
    accept();
}
