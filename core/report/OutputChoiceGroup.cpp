/*
 * A group box holding a printer radio button above a preview one, with preview checked at the
 * start. choice reads which button is checked, and setChoice checks one. Radio buttons that share
 * a parent exclude each other, so the other button is cleared.
 */
#include "core/report/OutputChoiceGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace report {

OutputChoiceGroup::OutputChoiceGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
    auto* lay = new QVBoxLayout(this);
    m_printer = new QRadioButton(OutputChoiceText(OutputChoice::Printer), this);
    m_preview = new QRadioButton(OutputChoiceText(OutputChoice::Preview), this);
    m_printer->setObjectName(QStringLiteral("RadioImpressora"));
    m_preview->setObjectName(QStringLiteral("RadioVideoImpressora"));
    lay->addWidget(m_printer);
    lay->addWidget(m_preview);
    m_preview->setChecked(true);
}

OutputChoice OutputChoiceGroup::choice() const
{
    // Any state other than a checked printer button counts as preview.
    return m_printer->isChecked() ? OutputChoice::Printer : OutputChoice::Preview;
}

void OutputChoiceGroup::setChoice(OutputChoice c)
{
    (c == OutputChoice::Printer ? m_printer : m_preview)->setChecked(true);
}

QRadioButton* OutputChoiceGroup::button(OutputChoice c) const
{
    return c == OutputChoice::Printer ? m_printer : m_preview;
}

}  // namespace report
