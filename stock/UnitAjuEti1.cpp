#include "stock/UnitAjuEti1.h"

#include "stock/LabelLayoutFiles.h"

TFormAjuEti1::TFormAjuEti1(QWidget* parent)
    : TLabelLayoutForm(parent, ".: Ajustar Etiqueta :.", "Codigo de Barra ",
                       {{"Alinhamento do top da Etiqueta (Vertical)", 5},
                        {"Distância de uma etiqueta para outra (Vertical)", 0},
                        {"Distância da Etiqueta margem para 1 (Horizontal)", 1},
                        {"Distância da Etiqueta 1 para a 2 (Horizontal)", 2},
                        {"Distância da Etiqueta 2 para a 3 (Horizontal)", 3},
                        {"Distância da Etiqueta 3 para a 4 (Horizontal)", 4}},
                       labels::BarcodeLayoutPath(), labels::BarcodeLayoutDefaults())
{
    setObjectName("FormAjuEti1");
}
