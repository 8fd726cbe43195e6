#include "stock/UnitAjuEti2.h"

#include "stock/LabelLayoutFiles.h"

TFormAjuEti2::TFormAjuEti2(QWidget* parent)
    : TLabelLayoutForm(parent, ".: Ajusta Etiqueta :.", QString(),
                       {{"Alinhamento do top da Etiqueta (Vertical)", 8},
                        {"Distância de uma etiqueta para outra (Vertical)", 0},
                        {"Distância da Etiqueta margem para 1 (Horizontal)", 1},
                        {"Distância da Etiqueta 1 para a 2 (Horizontal)", 2},
                        {"Distância da Etiqueta 2 para a 3 (Horizontal)", 3},
                        {"Distância da Etiqueta 3 para a 4 (Horizontal)", 4},
                        {"Distância da Etiqueta 4 para a 5 (Horizontal)", 5},
                        {"Distância da Etiqueta 5 para a 6 (Horizontal)", 6},
                        {"Distância da Etiqueta 6 para a 7 (Horizontal)", 7}},
                       labels::SimpleLayoutPath(), labels::SimpleLayoutDefaults())
{
    setObjectName("FormAjuEti2");
}
