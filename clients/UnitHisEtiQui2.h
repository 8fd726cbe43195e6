#pragma once
#include "clients/AddressLabelSheet.h"

// The mail merge's labels (the addresses come upper-cased).
class TFormHisEtiQui2 : public AddressLabelSheet {
public:
    TFormHisEtiQui2(const std::vector<mailing::Address>& addresses, int bandHeightPx)
        : AddressLabelSheet(addresses, bandHeightPx, "Mala Direta") {}
};
