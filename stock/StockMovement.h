#pragma once
#include "core/data/Sql.h"
#include "core/data/StockLedger.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

// Manual stock movement and the correction of booked movements (no widgets).
namespace stockmove {

inline const QString kProductNotFound = QStringLiteral("        Produto Nao Localizado          ");
inline const QString kSupplierNotFound = QStringLiteral("        Fornecedor não Localizado          ");

struct ProductInfo {
    bool found = false;
    int id = 0;
    QString code, name;
    double price = 0;   // VALOR
    QVariant supplier;  // FORNECEDOR
    double stock = 0;   // ESTGERAL
};

// The product a code names, as a locate finds it (the first on file). Throws DatabaseError.
ProductInfo FindProduct(const QString& code, QSqlDatabase db = AppDatabase());
// A supplier's name, empty with found = false when no supplier has that code.
QString SupplierName(const QString& codeText, bool* found, QSqlDatabase db = AppDatabase());

// "#,##0.000" of a stock figure, as the window shows it.
QString StockText(double stock);

// What "Confirme " books.
struct ManualMovement {
    QString productCode;
    QString dateText;     // dd/mm/yy
    QString history;      // stored upper case
    QString movementCode; // "0" exit; "1", or anything else, an entry
    QString quantityText;
    QString priceText;    // sale price, for an entry
};

// Checks the request; empty when it can be booked, otherwise the message that says why.
QString CheckManualMovement(const ManualMovement& m, QSqlDatabase db = AppDatabase());

// Books the movement row and the product's stock change, and for an entry with a price that
// converts, the new sale price: all in one transaction. Throws DatabaseError (RowHeldError
// with ProductHeldMessage when another workstation kept the product's row a few seconds:
// nothing written), or std::invalid_argument with the message of CheckManualMovement.
void BookManualMovement(const ManualMovement& m, QSqlDatabase db = AppDatabase());

// The line the window shows once a movement is booked, so the user sees it went in
// ("Entrada de 10 gravada: ESMALTE"; "Saida" for the code "0").
QString BookedText(const ManualMovement& m, const QString& productName);

// One row of a product's stock card as the entry editor lists it.
struct MovementRow {
    int id = 0;
    QString code;
    QDate date;
    QVariant ccusto;
    QString history;
    QVariant entrada, saida;
};
std::vector<MovementRow> ProductMovements(const QString& code, QSqlDatabase db = AppDatabase());

// The editor's "Confirme ": the row's new date, history, entry and exit (texts as typed;
// an empty or unreadable number is stored empty and counts as 0). The stock moves by the
// difference to what the row held, so a row is counted once whatever was remembered.
// Throws DatabaseError; std::invalid_argument for a date that is not a date.
void SaveMovementEdit(int id, const QString& dateText, const QString& history, const QString& entradaText,
                      const QString& saidaText, QSqlDatabase db = AppDatabase());

// The editor's "Excluir": deletes the row, the stock total staying as it is. False when no
// row has that ID. Throws DatabaseError.
bool DeleteMovement(int id, QSqlDatabase db = AppDatabase());

// What the user is told when a movement or a correction gave up waiting for a row another
// workstation kept.
using stockledger::ProductHeldMessage;

} // namespace stockmove
