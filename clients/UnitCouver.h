#pragma once
#include "core/ui/SalonDialog.h"

class DatasetBinder;
class QLineEdit;
class QPushButton;
class QTableView;
class CouverModel;

// The service codes (COUVER) the checkout can stamp on a sale's total row of the
// commission ledger: a grid that edits in place and the fields "Codigo" and "Nome".
class TFormCouver : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormCouver(QWidget* parent = nullptr);
    ~TFormCouver() override;

    QTableView* DBGrid1 = nullptr;
    QLineEdit* DBEdit1 = nullptr; // CODIGO
    QLineEdit* DBEdit2 = nullptr; // NOME
    QPushButton* ButtonCadastrar = nullptr;
    QPushButton* ButtonExcluir = nullptr;
    QPushButton* ButtonConfirmar = nullptr;
    QPushButton* ButtonRetornar = nullptr;

    void CadastrarClick();
    void ExcluirClick();
    void ConfirmarClick();
    void RetornarClick();

private:
    bool post();
    void followGrid();

    CouverModel* m_model = nullptr;
    DatasetBinder* m_binder = nullptr;
};

void OpenFormCouver(QWidget* parent);
