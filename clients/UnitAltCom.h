#pragma once
#include "core/ui/ThemedForm.h"

class DatasetModel;
class QPlainTextEdit;
class QTableView;
class TSpeedButtonColor1;

// The commission ledger editor: a professional's released and pending rows of a range of
// cash registers, by date; "Status comição (libera)" switches the current row between
// pending and released.
class TFormAltCom : public TThemedForm {
    Q_OBJECT
public:
    TFormAltCom(int firstCash = 0, int lastCash = 0, int professional = 0, QWidget* parent = nullptr);
    ~TFormAltCom() override;

    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    TSpeedButtonColor1* SpeedButtonColor13 = nullptr; // "Status comição (libera)"

    void SpeedButtonColor13Click();

private:
    DatasetModel* m_model = nullptr;
};
