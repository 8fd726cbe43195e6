#pragma once
#include "core/report/Report.h"

// The receipt of an employee-account entry, signed by the professional (A4, one title
// band): "R E C I B O", the value, the company that pays, what it refers to, place and
// date, and the professional's name under the signature line.
class TFormImpRec : public report::Layout {
public:
    struct Data {
        double value = 0;
        QString company, history, city, state, dateText, professional;
    };
    explicit TFormImpRec(const Data& data);
};
