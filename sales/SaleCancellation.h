#pragma once
#include "core/data/Sql.h"

#include <QString>
#include <QStringList>
#include <optional>

// Undoing a closed sale: every row the checkout wrote under the sale's control number in
// the receivable titles (RECARQ.NFISCAL), the stock movements (ESTFIC.NFISCAL), the sales
// (FATURA.NOTA) and the commission ledger (SERVICO.CONTROLE) is deleted, in one
// transaction. The products' stock (ESTGERAL) is not given back, and the client's last
// purchase date and the sale counter stay as they are.
namespace salecancel {

// Messages of the window (title "ATENÇÃO"; the question mode "2" style "1", the rest mode "1").
inline const QString kMsgInformSale = QStringLiteral("      Informe uma venda       ");
inline const QString kMsgNotFound = QStringLiteral("        Venda Não Localizada         ");
inline const QString kMsgCancelled = QStringLiteral("       venda Extornada          ");
inline const QString kMsgAskCancel = QStringLiteral("Deseja Cancelar Esta Venda ?");
inline const QString kNoDate = QStringLiteral("**/**/**");

// Leaving the number field: a text that is not a number becomes "0".
QString NormalizeSaleText(const QString& text);

// The sale control number of a typed text: a whole number (blanks around it allowed), or
// nothing for any other text.
std::optional<int> SaleNumber(const QString& text);

// The listing of a sale's stock exits, in product code order:
//   DATA + "  -  " + code + "  -  " + name + "  -  " + SAIDA ("###.#", padded to 10)
// An exit whose product is no longer on file shows its own code and history.
struct Listing {
    QStringList lines;
    QString date;  // DATA of the last exit listed ("dd/mm/yy")
    bool found() const { return !lines.isEmpty(); }
};
Listing ListSale(int number, QSqlDatabase db = AppDatabase());

// Rows behind a control number in each of the four tables.
struct SaleRows {
    int receivables = 0;  // RECARQ
    int stockExits = 0;   // ESTFIC
    int invoices = 0;     // FATURA
    int ledger = 0;       // SERVICO
    int total() const { return receivables + stockExits + invoices + ledger; }
};
SaleRows CountSaleRows(int number, QSqlDatabase db = AppDatabase());

// Deletes the sale's rows in one transaction (all or nothing) and answers what went; a
// total of 0 means no sale had that number. Throws DatabaseError after the rollback:
// RowHeldError with CancellationHeldMessage when another workstation kept one of its rows
// for a few seconds.
SaleRows CancelSale(int number, QSqlDatabase db = AppDatabase());
QString CancellationHeldMessage(int number);

}
