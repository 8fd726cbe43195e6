#pragma once
#include "core/ui/ThemedForm.h"

class DatasetModel;
class QLabel;
class QLineEdit;
class QTableView;

// "Pesquisa Composição": finds a composition by the start of its name. It works on the
// shared compositions dataset (Tabela->TabKitMaster) and has no way to cancel: the row
// current when it closes is the choice.
class TFormLcKit : public TThemedForm {
    Q_OBJECT
public:
    explicit TFormLcKit(QWidget* parent = nullptr);

    void Edit1Change(const QString& text);
    // The label after "Codigo/Nome" from the current composition.
    void showCurrent();

    QLineEdit* Edit1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* LabelCodigoNome = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void gridToCurrent();

    DatasetModel* m_model = nullptr;
    bool m_syncing = false;
};

// Creates the window, shows it modally and frees it.
void OpenFormLcKit(QWidget* parent);
