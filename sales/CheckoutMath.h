#pragma once
#include "core/text/Money.h"

#include <QString>

// The arithmetic of the checkout, shared by the window and the close so that what the screen
// shows is what the close books. Amounts are whole cents; percentages stay plain numbers.
namespace checkout {

// A typed amount, or 0 when the text is not a number (the window then shows "0,00").
Money AmountOrZero(const QString& typed);
// A typed percentage (decimal comma), or 0 when the text is not a number.
double PercentOrZero(const QString& typed);

// One line of a comanda: QUANT x VALOR, to the cent. Throws ConversionError when the line is
// beyond the one range of amounts: an overflow never counts as 0.
Money LineAmount(double quant, double unitPrice);

// What is still to pay ("Falta") or the change to give back ("Troco").
struct Rest {
    bool change = false; // "Troco"
    Money amount;        // never negative
    QString caption() const { return change ? QStringLiteral("Troco") : QStringLiteral("Falta"); }
};

// total - paid before - paid now; a rest of exactly 0 reads "Falta" 0,00.
Rest RestOf(Money total, Money paidBefore, Money paidNow);

// The amount booked in the commission ledger: the administrative fee (a percentage above 0)
// is taken off; a fee of 0 or below leaves the amount whole.
Money NetOfFee(Money amount, double feePercent);

// Amounts on screen: "##0.00" padded to 12 characters.
QString PaddedAmount(Money amount);

} // namespace checkout
