#pragma once
#include "core/ui/ThemedForm.h"
#include "stock/ProductGroupEditor.h"

class DatasetModel;
class QLineEdit;
class QTableView;

// Product groups window (logic in stock/ProductGroupEditor.h): code and name of a group
// above the list of all groups.
class TFormTipos : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormTipos(QWidget* parent = nullptr);
    ~TFormTipos() override;

    void SpeedButtonColor11Click(); // "Novo"
    void SpeedButtonColor12Click(); // "Excluir"
    void SpeedButtonColor14Click(); // "Confirme "

    groups::GroupEditor& editor() { return m_editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showFields(const groups::Fields& f);
    void selectGridRow();
    void pickGridRow();

    groups::GroupEditor m_editor;
    DatasetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_code = nullptr; // Edit1
    QLineEdit* m_name = nullptr; // Edit2
};

void OpenFormTipos(QWidget* parent);
