#pragma once
#include "core/data/Sql.h"

#include <QString>
#include <QVariant>

// Stock lives in two places: the movement rows of ESTFIC and the running total
// PRODUTOS.ESTGERAL. Every writer of a movement goes through here, so the row and the
// stock change are written in one transaction, and the stock moves by an increment in
// SQL (never by writing back a value read earlier, which would lose another
// workstation's movement made in between).
namespace stockledger {

// Stock is kept to the decimals the program shows it with: every write stores the new total
// rounded to them (half away from zero on the decimal sum), so ten exits of 0,1 from
// 1.000,1 leave exactly 999,1 and what a report compares is what it prints.
inline constexpr int kStockDecimals = 3;

// One ESTFIC row. An invalid QVariant leaves its column empty (NULL).
struct Movement {
    QString codigo; // product code (a composition's own line carries its code in codkit)
    QVariant data;
    QVariant historico;
    QVariant entrada;
    QVariant saida;
    QVariant nfiscal;
    QVariant vendedor;
    QVariant valor;
    QVariant comanda;
    QVariant caixa;
    QVariant cliente;
    QVariant codkit;

    // What the row does to the stock: entry minus exit, empty values counting as 0.
    double stockDelta() const;
};

// The one statement that moves a product's stock and rounds it to kStockDecimals; its
// values are the change three times and then the product's ID, and it returns the stock it
// stored (a row of NULLs when no product has that ID). Every movement runs it.
const QString& MoveStockSql();

// ID of the product a code names as a locate finds it (the first on file), 0 when none.
int FindProductId(const QString& code, QSqlDatabase db = AppDatabase());

// Writes the row and moves the stock of the product its code names (none on file: the
// row alone). Joins the caller's transaction, or runs in one of its own. A stock that would
// leave the one range of amounts and quantities (+-99.999.999.999,99) throws ConversionError
// with the range message, and nothing is written.
void BookMovement(const Movement& m, QSqlDatabase db = AppDatabase());

// The same for a product the caller already located (0: no product, the row alone).
void BookMovementFor(int productId, const Movement& m, QSqlDatabase db = AppDatabase());

// A row that moves no stock of its own: a composition's line, whose items were booked
// one by one, or a split part naming a composition.
void RecordMovement(const Movement& m, QSqlDatabase db = AppDatabase());

// What the entry editor may change of a row.
struct MovementEdit {
    QVariant data;
    QVariant historico;
    QVariant entrada;
    QVariant saida;
};

// Rewrites the row and moves the stock of its product by the difference between the
// row's new and stored entry and exit, both read under the row's lock in the same
// transaction: a row is never counted twice, whatever was remembered on screen.
// Returns false when no row has that ID.
bool ChangeMovement(int id, const MovementEdit& e, QSqlDatabase db = AppDatabase());

// Deletes the row; the product's stock total stays as it is.
bool DeleteMovement(int id, QSqlDatabase db = AppDatabase());

// "Outra estação está gravando o produto <code> - <name>; …": what the user is told when a
// write gave up waiting for a product's row (its stock) another workstation kept. Sales and
// stock windows both move stock through this ledger, and both say it this way.
QString ProductHeldMessage(const QString& code, const QString& name);

} // namespace stockledger
