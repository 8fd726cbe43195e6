#pragma once
#include "clients/AddressLabelSheet.h"

// The labels of the clients due to return, their data as stored.
class TFormHisEtiQui : public AddressLabelSheet {
public:
    TFormHisEtiQui(const std::vector<mailing::Address>& addresses, int bandHeightPx)
        : AddressLabelSheet(addresses, bandHeightPx, "Gerar Etiquetas") {}
};
