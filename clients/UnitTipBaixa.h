#pragma once
#include "core/ui/ThemedForm.h"

class QPushButton;
class QStandardItemModel;
class QTableView;

// "Cadastro de Tipos": the settlement types (code and name) in an editable grid. Logic in
// clients/SettlementTypes.h.
class TFormTipBaixa : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormTipBaixa(QWidget* parent = nullptr);

    void NovoClick();       // "Novo"
    void ConfirmarClick();  // "Confirmar"
    void ExcluirClick();    // "Excluir"

private:
    void load();

    QTableView* DBGrid1 = nullptr;
    QStandardItemModel* m_model = nullptr;
};

void OpenFormTipBaixa(QWidget* parent);
