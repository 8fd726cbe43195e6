#pragma once
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// What the payables reports select: the payable titles (PAGARQ) settled, issued or due in
// a period, staged in date order for the titles layouts; and the supplier card, the
// movement rows (PAGFIC) of one supplier in a period. Nothing is written.
namespace payreports {

inline const QString kAllTypes = QStringLiteral("000 Todos");
inline const QString kTypePrompt = QStringLiteral("Banco de Tipos");
inline const QString kMsgNoType = QStringLiteral("      Falta Escolher o Tipo      ");
inline const QString kMsgBadType = QStringLiteral("Tipo inválido: escolha um tipo da lista.");
inline const QString kMsgBadDates = QStringLiteral("Período inválido: informe as duas datas (dd/mm/aa).");
inline const QString kMsgBadSupplier = QStringLiteral("Código do fornecedor inválido.");

// Which date the period applies to, and the report it makes.
enum class Kind {
    Settled,     // BAIXA, optionally one settlement type
    Issued,      // EMISSAO, optionally one supplier
    Due,         // VENCIMENTO, supplier and status
    BySupplier,  // VENCIMENTO, supplier and status, printed with the receivables layout
};
enum class Status { OpenOnly = 0, Settled = 1, All = 2 };  // "So em aberto", "Baixados", "Todos"

struct Request {
    Kind kind = Kind::Settled;
    QString firstDate, lastDate;  // as typed, "dd/mm/yy"
    QString supplier = "0";       // "0": every supplier
    QString typeItem = kAllTypes; // settlement report: an item of TypeItems()
    Status status = Status::OpenOnly;
};

// The settlement-type list: "000 Todos", then each type as its code "000", a blank, its name.
QStringList TypeItems(QSqlDatabase db = AppDatabase());

// A period typed in the two fields: both dates must read.
struct Period {
    bool ok = false;
    QDate first, last;
};
Period ReadPeriod(const QString& firstDate, const QString& lastDate);

// The supplier field: blank or a whole number ("0" every supplier); false for anything else.
bool ReadSupplier(const QString& text, int* code);

// The period dialogs' supplier field as it is read: trimmed, and "0" (every supplier) when
// it is not a number. A number with decimals names no supplier.
QString SupplierFieldText(const QString& typed);

// Checks the request before anything runs: the empty text when it can run, else the
// message to show.
QString CheckRequest(const Request& r);

// Stages the selected titles into rows (emptied first), in the order of the report's date,
// then title: title whole, supplier code and name, the three dates, value, interest, type.
// Throws DatabaseError; the request must have passed CheckRequest.
void StageTitles(const Request& r, std::vector<BalanceteRow>& rows, QSqlDatabase db = AppDatabase());

// What went wrong in a run, for the user: the database's short reason, or the report
// layer's own Portuguese text.
QString FailureReason(const std::exception& e);

// The period line of the layouts: "d1 A d2" as typed.
QString PeriodText(const Request& r);

// The supplier card: the movement rows of that supplier with DATA in the period, in
// supplier-code order (then as written). Columns DATA, DUPLICATA, VALOR, DC, DEBITO, CREDITO
// ("D" rows debit, any other credit). Throws DatabaseError.
struct CardQuery {
    QString sql;
    QVariantList params;
};
CardQuery SupplierCardQuery(int supplier, const QDate& first, const QDate& last);

// The card's supplier line: the code as "#0" padded to 7, "  -  " and the supplier's name
// (empty when no supplier has that code).
QString SupplierLine(int supplier, QSqlDatabase db = AppDatabase());

}  // namespace payreports
