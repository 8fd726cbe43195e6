#pragma once
#include "stock/LabelLayoutForm.h"

// ".: Ajusta Etiqueta :.": the simple labels' geometry in "etiqueta2.INI" (lines 0 to 8).
class TFormAjuEti2 : public TLabelLayoutForm {
    Q_OBJECT
public:
    explicit TFormAjuEti2(QWidget* parent = nullptr);
};
