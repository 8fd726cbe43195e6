#pragma once
#include "admin/CompanyData.h"
#include "core/ui/ThemedForm.h"

#include <array>

class QLineEdit;
class TSpeedButtonColor1;

// "Cadastro da Empresa": the company's name, address, city, state, CNPJ, state
// registration and phone. "Confirme " saves them and refreshes the company identity that
// receipts and reports print, then closes.
class TFormEmpresa : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormEmpresa(QWidget* parent = nullptr);
    ~TFormEmpresa() override;

    // DBEdit1 .. DBEdit7 in the order of CompanyFields(): EMPRESA, ENDERECO, CIDADE,
    // ESTADO, CNPJ, IESTADUAL, FAX.
    std::array<QLineEdit*, kCompanyFieldCount> DBEdits{};
    TSpeedButtonColor1* SpeedButtonColor1 = nullptr; // "Confirme "

    void confirme();

protected:
    void done(int result) override;

private:
    CompanyEditor m_editor;
    bool m_open = false;
};
