#pragma once
#include "core/ui/ThemedForm.h"

class QPushButton;
class QStandardItemModel;
class QTableView;

// "Cadastro de Tipos": the settlement types (code and name) in an editable grid. Logic in
// clients/SettlementTypes.h. Like a grid over the table, an edited row is written when the
// user leaves it, presses "Confirmar" or closes the window; a refusal is told and keeps the
// user on the row.
class TFormTipBaixa : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormTipBaixa(QWidget* parent = nullptr);

    void NovoClick();       // "Novo"
    void ConfirmarClick();  // "Confirmar"
    void ExcluirClick();    // "Excluir"

    // "Retornar", the title band's close button and the window's own close: the rows still
    // edited are written first; for a refused one the user is asked whether to leave without
    // it ("Sim" closes without that row's edit, "Não" stays on it). With the server gone the
    // window says the edit was not written and closes.
    void reject() override;

private:
    void load();
    void commitEditor();
    void rowLeft(int row);
    void returnTo(int row);
    // Writes one row: the empty text when stored, else why not (serverGone: the database
    // could not be reached).
    QString storeRow(int row, bool* serverGone);
    bool writeRow(int row);
    bool writeEditedRows();
    bool isEdited(int row) const;

    QTableView* DBGrid1 = nullptr;
    QStandardItemModel* m_model = nullptr;
    bool m_loading = false;
    bool m_returning = false; // moving back to a refused row
};

void OpenFormTipBaixa(QWidget* parent);
