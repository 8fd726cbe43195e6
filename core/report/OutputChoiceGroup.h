#pragma once
#include "core/report/ReportOutput.h"

#include <QGroupBox>

class QRadioButton;

namespace report {

// The report dialogs' option group "Impressora" / "Video/Impressora" (the platform's radio
// group: items in that order, the second chosen at first). The window gives it its own
// caption and object name (for example "Opção" and "RadioGroup1").
//   auto* opt = new report::OutputChoiceGroup("Opção", card);
//   opt->setObjectName("RadioGroup1");
//   ... report::Show(layout, opt->choice(), this);
class OutputChoiceGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit OutputChoiceGroup(const QString& caption, QWidget* parent = nullptr);

    OutputChoice choice() const;
    void setChoice(OutputChoice c);
    int itemIndex() const { return static_cast<int>(choice()); }
    QRadioButton* button(OutputChoice c) const;

private:
    QRadioButton* m_printer;
    QRadioButton* m_preview;
};

}  // namespace report
