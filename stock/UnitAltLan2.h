#pragma once
#include "core/ui/ThemedForm.h"
#include "stock/StockMovement.h"

#include <vector>

class QLineEdit;
class QStandardItemModel;
class QTableView;
class TSpeedButtonColor1;

// "ALTERA LANÇAMENTO": every stock movement of one product in a grid; "Alterar" opens the
// current one for editing, "Confirme " saves it (the stock moves by what changed), "Excluir"
// deletes it (the stock stays).
class TFormAltLan2 : public TThemedForm {
    Q_OBJECT
public:
    TFormAltLan2(const QString& productCode, QWidget* parent = nullptr);

    void SpeedButtonColor13Click(); // "Alterar"
    void SpeedButtonColor14Click(); // "Confirme "
    void SpeedButtonColor12Click(); // "Excluir"
    void DBGrid1Enter();

    int currentRow() const;
    void selectRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void reload(int keepRow);
    void showCurrent();
    void setFieldsEnabled(bool on);

    QString m_code;
    std::vector<stockmove::MovementRow> m_rows;
    QTableView* m_grid = nullptr;       // DBGrid1
    QStandardItemModel* m_model = nullptr;
    QLineEdit* m_fields[5] = {};        // DBEdit1..DBEdit5: code, date, history, entry, exit
    bool m_editing = false;
};
