#pragma once
// The sale receipt printed when a comanda is closed: a pure function of its inputs.
#include "core/report/RichCupom.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

struct ReceiptLine {
    QString nomeP;   // MESA.NOMEP
    double valor = 0;  // MESA.VALOR (unit price)
    double quant = 0;  // MESA.QUANT
    QString func;    // MESA.FUNC, the professional's code
};

struct SaleReceiptInput {
    int controlNumber = 0;  // N, the sale control number already taken
    int comanda = 0;        // C
    double discount = 0;    // D
    QStringList settings;   // lines of "setup.INI" as read (missing lines read as empty)
    QString companyName, companyAddress, companyCity, companyState, companyFax;
    QString clientName;     // the comanda client's name
    std::vector<ReceiptLine> lines;  // in the order of the lines dataset
    QMap<QString, QString> professionals;  // VENDEDOR.CODIGO (as text, trimmed) -> NOME
    QDateTime now;
};

struct SaleReceipt {
    QStringList lines;
    int fontSize = 7;   // line 19 of the settings, 7 when it is not an integer
    double total = 0;   // the sum of VALOR x QUANT (the comanda total)
    bool send = false;  // line 6 is "S": hand it to OutputTextReport
    QString outputName; // line 15 as read
};

SaleReceipt BuildSaleReceipt(const SaleReceiptInput& in);

// Fills the buffer with the receipt (cleared first, font size set).
void FillRichCupom(RichCupom& buffer, const SaleReceipt& receipt);
