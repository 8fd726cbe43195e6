#pragma once
#include "core/ui/ThemedForm.h"

class Dataset;
class DatasetModel;
class QLineEdit;
class QTableView;

// "Localiza Duplicatas": the payable titles in title order; "Localizar" moves to the first
// title equal to the typed text. However the window closes, the titles' current row is
// its answer (the caller shows that title).
class TFormBusDupX : public TThemedForm {
    Q_OBJECT
public:
    // titles: the shared payables dataset, open.
    explicit TFormBusDupX(Dataset& titles, QWidget* parent = nullptr);
    ~TFormBusDupX() override;

    void LocalizarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showCursor();

    Dataset& m_titles;
    DatasetModel* m_model = nullptr;
    QLineEdit* m_title = nullptr;  // Edit1
    QTableView* m_grid = nullptr;  // DBGrid1
};
