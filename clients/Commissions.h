#pragma once
#include "core/data/Sql.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The professionals' commissions, read from the commission ledger (SERVICO) that the
// checkout writes when it closes a comanda. Other windows of this area call it too: the
// client current account releases the pending commissions of a sale it receives.
namespace commissions {

// SERVICO.TIPO as the checkout writes it.
enum LedgerType {
    Released = 1,  // a line's commission, paid in cash, cheque or another method
    SaleTotal = 2, // the sale's total, net of the fee
    Discount = 6,  // the sale's discount
    Pending = 7,   // the sale is still owed on the client's account
    Card = 9,      // the sale was paid with a card
};

// "Tipos de Pagamentos", in the list's order.
inline const QStringList kPaymentChoices = {
    QStringLiteral("Todos tipos de pagamentos"),
    QStringLiteral("Serv pago C/Cartão Cred/Deb"),
    QStringLiteral("Serv pago C/Din/Che/Outros"),
};
// "Tipo de Comissão".
inline const QStringList kRateChoices = {
    QStringLiteral("0-Informar Percentual"),
    QStringLiteral("1-Utilizar o informado no cadastro do produto"),
};
inline const QString kEditorNote = QStringLiteral("Para escolher o atendente e o periodo, selecione na tela anterior");

enum class PaymentFilter {
    All,          // released, card and pending rows
    CardOnly,     // card rows
    CashOther,    // released and pending rows
    SaleTotals,   // any other text typed in the list: the sales' total rows of the range
};
PaymentFilter PaymentFilterOf(const QString& choice);

// "LIBERADO" of a ledger row.
QString ReleasedText(int tipo); // "SIM" for a released row, "NAO" otherwise
// "TIPO/PAG" of a report row.
QString PaymentText(int tipo);

// The professionals as the "Atendente" list shows them: the code as five digits, a blank and
// the name, in code order. Throws DatabaseError.
QStringList ProfessionalItems(QSqlDatabase db = AppDatabase());
// The code at the head of an "Atendente" item (its first five characters); 0 when none.
int ProfessionalOfItem(const QString& item);

// What the report is asked for.
struct ReportRequest {
    int firstCash = 0, lastCash = 0;
    int professional = 0;
    PaymentFilter payments = PaymentFilter::All;
    bool productRate = false; // "1-Utilizar o informado no cadastro do produto"
    double typedRate = 0;     // the percentage typed, for option 0
    QString feeText;          // "Desc/Taxas p/cartão" as typed
};

struct ReportRow {
    int id = 0;
    QDate date;
    int control = 0;
    QString comanda;
    int tipo = 0;
    QString clientService; // the first 15 characters of the client's name, "/", of the item's name
    double value = 0;      // VALOR as stored
    double productCost = 0;
    double net = 0;        // two decimals
    QString rateText;      // COM% as printed
    double commission = 0; // two decimals
    bool outOfRange = false; // a value or rate stored beyond the range: marked, left out of the totals
};

struct Report {
    std::vector<ReportRow> rows;
    double gross = 0, net = 0, commission = 0;
    double rent = 0;       // VENDEDOR.ALUGUEL
    double balance = 0;    // the employee account's balance
};

// The ledger rows of the request, by date, with their net value and commission, and the
// totals computed from them; the professional's rent and account balance whatever the range.
// Throws DatabaseError.
Report BuildReport(const ReportRequest& req, QSqlDatabase db = AppDatabase());

// The net value and the commission of one row (both to the cent). A fee text that is not a
// number leaves the value whole; a pending row earns nothing until it is released.
double NetValue(int tipo, double value, const QString& feeText);
double CommissionOf(int tipo, double net, double rate);

// The ledger editor's rows: the professional's released and pending rows of the range, by
// date. The SQL condition (with "?" for each bound value) and its values.
struct Condition {
    QString sql;
    QVariantList params;
};
Condition EditorCondition(int firstCash, int lastCash, int professional);

// Switches one ledger row between pending and released (7 <-> 1); other types stay. Returns
// the row's type afterwards. Throws DatabaseError.
int SwitchRow(int id, QSqlDatabase db = AppDatabase());

// Releases the pending commissions of one sale (its control number), booking them on the
// given cash register, in one transaction (or the caller's). Returns how many rows changed.
// Throws DatabaseError.
int ReleasePendingOfSale(int control, int cashNumber, QSqlDatabase db = AppDatabase());

}
