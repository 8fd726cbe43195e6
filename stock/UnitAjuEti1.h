#pragma once
#include "stock/LabelLayoutForm.h"

// ".: Ajustar Etiqueta :.": the barcode sheets' geometry in "etiqueta1.INI" (lines 0 to 5).
class TFormAjuEti1 : public TLabelLayoutForm {
    Q_OBJECT
public:
    explicit TFormAjuEti1(QWidget* parent = nullptr);
};
