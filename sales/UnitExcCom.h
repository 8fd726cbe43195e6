#pragma once
#include "core/ui/SalonDialog.h"

class QLabel;
class QPushButton;

// "..::  Excluir Serviço ::..": shows the current comanda of the shared comandas dataset
// (Tabela->TabCabMesa), as the counter sale fills the labels, and deletes it with all its
// lines on "Confirmar".
class TFormExcCom : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormExcCom(QWidget* parent = nullptr);

    // Filled by the opener: the comanda's number, its professional's code, its client's
    // name and its total as the counter sale shows it.
    void setValues(const QString& servico, const QString& atendente, const QString& cliente, const QString& valor);

    bool deleted() const { return m_deleted; }

    void BitBtn1Click(); // "Retornar"
    void BitBtn2Click(); // "Confirmar"

    QLabel *Label1 = nullptr; // the caption "Serviço"
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_deleted = false;
};

// Opens the deletion window filled with the given values; true when the comanda was deleted.
bool OpenFormExcCom(QWidget* parent, const QString& servico, const QString& atendente, const QString& cliente,
                    const QString& valor);
