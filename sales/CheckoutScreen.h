#pragma once
#include "core/data/Sql.h"
#include "core/text/Money.h"
#include "sales/CheckoutMath.h"

#include <QString>
#include <QStringList>
#include <array>

// What the checkout window shows and how its fields react, without the window: the
// comanda it was opened for, the client lookups, the fee setting and the "Falta"/"Troco"
// arithmetic of its leave handlers.
namespace checkout {

// The comanda as the checkout opens it.
struct ComandaView {
    bool found = false;
    int headerId = 0;
    int number = 0;
    int client = 0;
    int professional = 0;
    Money paidBefore;   // CABMESA.VALOR (empty is 0)
    // Sum of QUANT x VALOR of its lines, each to the cent (comanda::ComandaTotal); 0 when a
    // line is beyond the range.
    Money accountTotal;
    bool outOfRange = false; // a line, the amount paid before or the total is beyond the range
    QString outOfRangeMessage; // then what to say: the first line beyond it, named
};
ComandaView LoadComanda(int number, QSqlDatabase db = AppDatabase());

// The client a typed code names (CLIENTES.CODIGO); a text that is not a whole number names
// none.
struct ClientFound {
    bool found = false;
    int code = 0;
    QString name;
};
ClientFound FindClient(const QString& typedCode, QSqlDatabase db = AppDatabase());

// The comanda's own client, changed by the checkout's client search. A comanda another
// workstation holds is waited for a few seconds at most (RowHeldError, nothing written).
void SetComandaClient(const ComandaView& comanda, int client, QSqlDatabase db = AppDatabase());

// "taxaadm.INI": one line, the fee percentage; "0" when missing or not a number.
QString FeeSettingPath();
QString ReadFeeSetting();
// Saves the text as the file's only line; false with the reason on failure.
bool SaveFeeSetting(const QString& text, QString* error = nullptr);

// A field left with a text that is not a number shows "0".
QString NumberOrZeroText(const QString& typed);

// Leaving the discount or an amount first applies the discount: a discount that converts
// sets the total to the account total minus it; one that does not becomes "0" and the
// total stays as it was.
struct DiscountApplied {
    QString discountText;
    Money total;
};
DiscountApplied ApplyDiscount(Money accountTotal, const QString& discountText, Money currentTotal);

// Leaving an amount: each amount is rewritten "0.00" (0 when not a number) and the rest is
// worked out; at a rest of 0 or less the focus goes to the close button.
struct AmountsLeft {
    DiscountApplied discount;
    std::array<QString, 3> amounts;
    Rest rest;
    bool focusClose = false;
};
AmountsLeft LeaveAmount(Money accountTotal, Money paidBefore, const QString& discountText, Money currentTotal,
                        const std::array<QString, 3>& amounts);

// Leaving the discount: the whole amount due, less what a refused close attempt had put on
// the methods, is proposed for the first method; the other two become "0".
struct DiscountLeft {
    DiscountApplied discount;
    Rest rest;
    std::array<QString, 3> amounts;
};
DiscountLeft LeaveDiscount(Money accountTotal, Money paidBefore, const QString& discountText, Money currentTotal,
                           Money refusedAttemptPaid);

} // namespace checkout
