#pragma once
#include "core/ui/SalonDialog.h"

// "Ajuda do Sistema": where the manual is found.
class TFormAjuda : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormAjuda(QWidget* parent = nullptr);
};

// Where the salon's manual is: line 1 of varar/Ajuda.INI, so the salon can point it at the
// manual it uses; without that line, the manual that comes with the program (its README).
QString ManualAddress();

void OpenFormAjuda(QWidget* parent);
