#pragma once
#include "core/ui/SalonDialog.h"

class QListWidget;
class QPushButton;
class QLabel;

// "Morlest / Banco de dados": advice on running the program over a network. It only
// advises: the drive list and the terminal button change nothing.
class TFormRede : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormRede(QWidget* parent = nullptr);

    // The online manual the help link opens.
    static QString manualAddress();

    QListWidget* DriveListBox1 = nullptr;
    QPushButton* ButtonTerminal = nullptr;
    QPushButton* ButtonAbortar = nullptr;
    QLabel* LabelLink = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
