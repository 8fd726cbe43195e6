#pragma once
#include "core/data/Sql.h"
#include "core/text/Money.h"
#include "sales/CheckoutMath.h"
#include "sales/ComandaPosting.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace checkout {

// Closing a comanda: the sale's control number, its receivable titles (RECARQ), the invoice
// (FATURA), the commission ledger (SERVICO), the stock exits and decrements, and the
// deletion of the comanda, all in one transaction. Two workstations closing the same
// comanda sell it once: the comanda is claimed first, inside that transaction.

// A payment method (FORMAPAGA) as the checkout lists it.
struct PaymentMethod {
    int id = 0;
    int cd = 0;
    QString nome;
    QString bx; // "S" settled at once, "N" title left open, "C" card
    // "01 DINHEIRO": the code as two digits, a blank, the name.
    QString entry() const;
};
std::vector<PaymentMethod> LoadPaymentMethods(QSqlDatabase db = AppDatabase());

// One payment row of the checkout: the method chosen (its CD; -1 for none) and the amount
// typed (a text that is not a number counts 0).
struct PaymentRow {
    int methodCode = -1;
    QString amountText;
};

struct CloseRequest {
    int comanda = 0;              // CABMESA.MESA the checkout was opened for
    QString clientCodeText;       // the checkout's client code field
    std::array<PaymentRow, 3> payments;
    QString discountText;         // a text that is not a number is a discount of 0
    QString feeText;              // administrative fee in percent; not a number is 0
    QString openCashDate;         // the counter sale's cash date; not a date means today
    QDate today = QDate::currentDate();
};

// The points at which a test may make the close fail.
enum class CloseStep {
    Claim,
    ControlNumber,
    LastPurchase,
    PaidBeforeTitle,
    MethodTitles,
    Invoice,
    LedgerTotal,
    LedgerDiscount,
    Lines,
    DeleteLines,
    Commit,
};
using CloseFaultHook = std::function<void(CloseStep)>;

struct CloseResult {
    enum class Status {
        Closed,
        Insufficient, // the payments do not cover the total: nothing written
        NotFound,     // no such comanda (closed meanwhile on another workstation)
        Refused,      // an amount, discount or fee that cannot be booked: nothing written
    };
    Status status = Status::NotFound;
    QString message; // the user's message when refused

    // The amounts as the close computed them (also on a refusal).
    Money accountTotal; // sum of the lines
    Money discount;
    Money total;        // account total - discount
    Money paidBefore;   // CABMESA.VALOR
    Money paidNow;      // sum of the payment rows, same methods added up
    Rest rest;
    std::map<int, Money> methodAmounts; // by FORMAPAGA.ID, after the change was taken off cash

    // The sale, when closed.
    int control = 0;
    int comanda = 0;
    QDate saleDate;
    int cashNumber = 0;
    int professional = 0;
    int clientCode = 0;
    QString clientName;        // the client the sale is booked to
    int comandaClientCode = 0; // the comanda's own client (named on the receipt)
    QString comandaClientName;
    std::vector<ComandaLine> lines;
    int lineType = LedgerLineReleased;
};

// Messages of the close.
QString InsufficientPaymentMessage();
QString ComandaNotFoundMessage();
QString DiscountTooLargeMessage();
QString FeeTooHighMessage();
// What another workstation keeps when a close gives up waiting for it (nothing written):
// the sales' control number (a close stopped half-way), the client's row. The comanda and a
// product say comanda::ComandaHeldMessage and ProductHeldMessage.
QString ControlNumberHeldMessage();
QString ClientHeldMessage(int code, const QString& name);

// Runs the close. Refusals come back in the status; a database failure throws DatabaseError
// after the rollback (nothing of the sale is left behind): RowHeldError, naming the row,
// when another workstation kept one the close needed for a few seconds. The receipt is
// printed by the caller after this returns, so a printing failure neither undoes nor repeats
// the sale.
CloseResult CloseComanda(const CloseRequest& request, QSqlDatabase db = AppDatabase(),
                         const CloseFaultHook& fault = {});

} // namespace checkout
