#pragma once
#include "sales/Cheques.h"

#include "core/ui/SalonDialog.h"
#include <array>

class DatasetModel;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTableView;

// "..::  Controle de Cheques Clientes ::..": the clients' cheques, filtered, corrected,
// deleted, printed (TFormImpCheque), and the sale of a cheque reprinted (logic in
// sales/Cheques.h). A plain window.
class TFormContChe : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormContChe(QWidget* parent = nullptr);
    ~TFormContChe() override;

    void FiltrarClick();         // "&F-Filtrar"
    void ConfirmarClick();       // "&C-Confirmar Alteração"
    void ExcluirClick();         // "&E-Excluir Cheque"
    void ExcluirBaixadosClick(); // "&B-Excluir os Baixados"
    void VerCupomClick();        // "Ver Cupom de Venda"
    void ImprimirClick();        // "&I-Imp. Relatório"

    cheques::ChequeControl& control() { return m_control; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitColumns();
    void showCurrent();
    void showMessage(const QString& text);

    cheques::ChequeControl m_control;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    // Banco, Conta, Cheque, Emitente, Vencimento, Baixa, Valor, Juros.
    std::array<QLineEdit*, 8> m_fields{};
    QButtonGroup* m_filter = nullptr;  // RadioGroup1
    QLineEdit* m_search = nullptr;     // Edit1
    QPushButton* m_confirm = nullptr;
};
