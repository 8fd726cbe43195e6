#pragma once
#include "core/ui/SalonDialog.h"

class DatasetModel;
class QTableView;

// Professional picker: the whole list of professionals (Tabela->TabVendedor, by code). It
// writes no shared text: the opener reads TabVendedor's current row, left on the chosen
// professional; its code is also the window's result.
class TFormVerVend : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormVerVend(QWidget* parent = nullptr);
    ~TFormVerVend() override;

    static QString Execute(QWidget* parent = nullptr);
    // TabVendedor's current CODIGO ("" for an empty list).
    QString chosenCode() const;
    QTableView* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTableView* m_grid = nullptr;
    DatasetModel* m_model = nullptr;
};
