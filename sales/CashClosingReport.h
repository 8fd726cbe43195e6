#pragma once
#include "core/data/Sql.h"
#include "core/text/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// The cash closing report of one cash register number: what was taken by payment method,
// the discounts, the opening float, the expenses and the receivables received there.
// Everything is read and summed in memory; nothing is written, so a report never
// disturbs a checkout running on another workstation.
namespace cashreport {

// An amount this large (or not a number) cannot be a title of the salon; such a title is
// reported instead of being summed.
inline constexpr double kLargestAmount = 1e12;

// A payment method (FORMAPAGA) with the titles of the register whose code names it.
struct MethodTotal {
    int cd = 0;
    QString name;
    Money amount;
    int titles = 0;
};

// Titles whose first two characters name no payment method, one line per such prefix.
struct UnknownMethodTotal {
    QString prefix;
    Money amount;
    int titles = 0;
};

struct ExpenseLine {
    QString history;
    Money amount;
};

// A receivable settled in this register (CAIXABAIXA).
struct SettledTitle {
    QString duplicata;
    QDate dueDate;
    Money received;  // VALOR3 + JUROS, or VALOR + JUROS when VALOR3 is 0
};

// A stock exit of a closed sale (the 80-column detail).
struct SoldItem {
    int nfiscal = 0;
    QString comanda;
    QString code;
    QString name;  // the product's name, or the history when the code is blank (30 characters)
    int professional = 0;
    double quantity = 0;
    double unitValue = 0;
    Money total;   // quantity x unit value, to the cent
    bool outOfRange = false;  // the product is beyond the range (a row an older installation wrote): total 0
};

struct CashClosing {
    int cashNumber = 0;
    QString dateText;   // "dd/mm/yy", or "" when neither the register nor a movement has one
    Money openingFloat;
    std::vector<MethodTotal> methods;  // every payment method, in the table's order
    std::vector<UnknownMethodTotal> unknownMethods;
    // Titles that could not be added (an amount that is no amount), each described.
    QStringList notAdded;
    Money saleTotal;    // every method's amount and the unknown prefixes'
    Money discount;     // SERVICO rows of type 6
    std::vector<ExpenseLine> expenses;
    Money expenseTotal;
    std::vector<SettledTitle> settled;
    Money receivedTotal;

    Money totalWithFloat() const { return saleTotal + openingFloat; }
    // sale total + float + received - expenses.
    Money grandTotal() const { return saleTotal + openingFloat + receivedTotal - expenseTotal; }
};

// The number typed in the report window: an integer, else 0.
int CashNumberFromText(const QString& text);

// Reads the register's totals. The amounts per method come from one grouped query over
// the register's titles. Throws DatabaseError.
CashClosing ReadCashClosing(int cashNumber, QSqlDatabase db = AppDatabase());

// The register's stock exits of closed sales (NFISCAL above 0), in the order written.
std::vector<SoldItem> ReadSoldItems(int cashNumber, QSqlDatabase db = AppDatabase());

// What the 40-column report prints above the register.
struct TextHeading {
    QString normalCode;  // the printer's normal-pitch code
    QString companyName, companyAddress, companyCity, companyState;
};

// The lines of the 40-column report.
QStringList ClosingTextLines(const CashClosing& closing, const TextHeading& heading);

// The message that lists the titles that could not be added; "" when there are none.
QString NotAddedMessage(const CashClosing& closing);

}  // namespace cashreport
