#pragma once
#include "core/ui/SalonDialog.h"

// "Ajuda do Sistema": where the manual is found.
class TFormAjuda : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormAjuda(QWidget* parent = nullptr);
};

// The address of the online manual the help box shows.
inline const QString kManualAddress = QStringLiteral("https://www.velkia.com.br/manual-salao");

void OpenFormAjuda(QWidget* parent);
