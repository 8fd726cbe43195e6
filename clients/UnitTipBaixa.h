#pragma once
#include "core/ui/ThemedForm.h"

class QPushButton;
class QStandardItemModel;
class QTableView;

// "Cadastro de Tipos": the settlement types (code and name) in an editable grid. Logic in
// clients/SettlementTypes.h. Like a grid over the table, an edited row is written when the
// user leaves it, presses "Confirmar" or closes the window; a refusal is told and keeps the
// user on the row (and the window open).
class TFormTipBaixa : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormTipBaixa(QWidget* parent = nullptr);

    void NovoClick();       // "Novo"
    void ConfirmarClick();  // "Confirmar"
    void ExcluirClick();    // "Excluir"

    // "Retornar", the title band's close button and the window's own close: the rows still
    // edited are written first; a refused one keeps the window open.
    void reject() override;

private:
    void load();
    void commitEditor();
    void rowLeft(int row);
    void returnTo(int row);
    bool writeRow(int row);
    bool writeEditedRows();
    bool isEdited(int row) const;

    QTableView* DBGrid1 = nullptr;
    QStandardItemModel* m_model = nullptr;
    bool m_loading = false;
    bool m_returning = false; // moving back to a refused row
};

void OpenFormTipBaixa(QWidget* parent);
