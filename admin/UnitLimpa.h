#pragma once
#include "admin/DataReset.h"
#include "core/ui/ThemedForm.h"

class QLineEdit;
class TSpeedButtonColor1;

// "Reorganiza todos os Arquivos": six groups of tables, each emptied when its field is
// "S" and "Confirme " is clicked.
class TFormLimpa : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormLimpa(QWidget* parent = nullptr);

    // The field of a group.
    QLineEdit* markField(ResetGroup group) const;

    QLineEdit* Edit1 = nullptr; // "Arquivo de serviços"
    QLineEdit* Edit2 = nullptr; // "Arquivo de Produtos"
    QLineEdit* Edit3 = nullptr; // "Ficha de Movimento do estoque"
    QLineEdit* Edit4 = nullptr; // "Contas a Receber"
    QLineEdit* Edit5 = nullptr; // "Contas a Pagar"
    QLineEdit* Edit6 = nullptr; // "Controle de Caixa/Faturamento"
    TSpeedButtonColor1* SpeedButtonColor1 = nullptr; // "Confirme "

    // Tests: a failure injected into the reset the window runs.
    void setFaultHook(ResetFaultHook hook) { m_fault = std::move(hook); }

    void confirme();

protected:
    void done(int result) override;

private:
    ResetFaultHook m_fault;
};
