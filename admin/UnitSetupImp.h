#pragma once
#include "core/ui/SalonDialog.h"

class QCompleter;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Configuração da Impressora": the main and kitchen printer ports and the printer type,
// kept in "MORLESTSETUP.INI". The port fields offer the system's installed printers.
class TFormSetupImp : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormSetupImp(QWidget* parent = nullptr);

    // The option chosen: 0 "Matricial", 1 "Jato de tinta".
    int typeIndex() const;

    QLineEdit* Edit1 = nullptr;        // main printer
    QLineEdit* Edit2 = nullptr;        // kitchen printer
    QGroupBox* RadioGroup1 = nullptr;  // "Tipo de Impressora"
    QRadioButton* RadioMatricial = nullptr;
    QRadioButton* RadioJato = nullptr;
    QPushButton* ButtonAjuda = nullptr;
    QPushButton* ButtonConfirmar = nullptr;

private:
    void offerPrinters(QLineEdit* edit, QCompleter* completer);
    void confirmar();
};
