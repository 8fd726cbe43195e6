#pragma once
#include "clients/MailingLists.h"
#include "core/report/LabelSheet.h"

// The address labels of the mail merge and of the client returns (letter paper): three
// labels to a row, each with the name, the street, city and state, and the zip code, the
// row as high as the band height of "EtiHist.INI".
class AddressLabelSheet : public report::LabelSheet {
public:
    AddressLabelSheet(const std::vector<mailing::Address>& addresses, int bandHeightPx, const QString& title);
};
