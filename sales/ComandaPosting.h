#pragma once
#include "core/data/Sql.h"
#include "core/data/StockLedger.h"

#include <QSqlQuery>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <vector>

namespace checkout {

// Posting the lines of a closed comanda: the stock exits (ESTFIC) with the stock decrements
// (PRODUTOS.ESTGERAL) and the commission ledger's line rows (SERVICO). Runs inside the
// close's transaction; a failure throws and the caller's rollback undoes every row.

// Type codes of SERVICO.TIPO.
enum LedgerType {
    LedgerLineReleased = 1, // a line's commission, released
    LedgerSaleTotal = 2,    // the sale's total, net of the fee
    LedgerDiscount = 6,     // the sale's discount
    LedgerLinePending = 7,  // the sale left a title open and used no card
    LedgerLineCard = 9,     // the sale used a card method
};

// One line of a comanda as MESA holds it.
struct ComandaLine {
    QString codigo;
    QString nomep;
    double quant = 0;
    double valor = 0; // unit price
    int func = 0;     // the professional who served the line
};

// What the close fixed for every row of the sale.
struct PostingContext {
    int comanda = 0;
    int professional = 0;  // CABMESA.VENDEDOR
    QDate saleDate;
    int control = 0;       // the sale control number
    int cashNumber = 0;
    int clientCode = 0;
    double feePercent = 0;
    int lineType = LedgerLineReleased; // TIPO of product and split-code rows
};

// What a close says of a line whose amount, quantity or commission cannot be computed within
// the one range (a row an older database stored): the line's code and name.
QString LineOutOfRangeMessage(const ComandaLine& line);
// What a close says when a product's stock would leave that range: the product's code and name,
// and the line when the product is an item of it (a composition or a split code).
QString StockOutOfRangeMessage(const ComandaLine& line, const QString& productCode, const QString& productName);
// A product whose stock another workstation kept while the close waited for it.
using stockledger::ProductHeldMessage;

// One commission ledger row (SERVICO); empty values are stored as NULL. Every row of a close
// is written through the same statement.
struct LedgerRow {
    QVariant data, tipo, valor, controle, codigo, comanda, cliente, caixa, servico, comissao, servicoNome;
};
void InsertLedgerRow(const LedgerRow& row, QSqlDatabase db = AppDatabase());

// A split code "/P1/P2/" shares one line among up to four products or compositions: every
// part ends with "/" ("/P1/P2" gives P1 only). factor is 1, 0.5, 0.33, 0.25 for one to four
// non-empty parts, 0 for none.
struct SplitCode {
    std::array<QString, 4> parts;
    double factor = 0;
    // The parts that are posted: the first (even when empty), then every later non-empty one.
    QStringList posted() const;
};
SplitCode ParseSplitCode(const QString& code);

// Called before each line is posted with its index (tests inject faults here).
using LineHook = std::function<void(int lineIndex)>;

void PostComandaLines(const std::vector<ComandaLine>& lines, const PostingContext& ctx,
                      QSqlDatabase db = AppDatabase(), const LineHook& beforeLine = {});

// Moves to the query's next row; a fetch the database refused throws DatabaseError instead
// of reading as "no more rows".
bool FetchRow(QSqlQuery& query);

// A quantity or an amount as the rows store it: three decimals, as the SQL text of the
// system always wrote them.
double ThreeDecimals(double value);

} // namespace checkout
