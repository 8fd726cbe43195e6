#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The data reset: whole groups of tables emptied so a salon can start afresh. Clients,
// suppliers, professionals, product groups, payment methods, users and the company row
// are never touched.
enum class ResetGroup { Products, StockCard, Receivables, Payables, Services, Cash };
inline constexpr int kResetGroupCount = 6;

// The groups in the order they are processed.
const std::array<ResetGroup, kResetGroupCount>& ResetGroupsInOrder();
// The tables a group empties, in order.
QStringList ResetGroupTables(ResetGroup group);

// A mark field's text after leaving it: "S" and "N" (trimmed) stay, anything else is "N".
QString NormaliseResetMark(const QString& text);
// A group is processed only when its field holds exactly "S".
bool IsResetMarked(const QString& text);

// The question asked before the products are emptied.
inline const QString kResetProductsQuestion = QStringLiteral("Tem Certeza que deseja Excluir cadastro de Produtos ?");
// Shown when the reset ends.
inline const QString kResetDoneMessage = QStringLiteral("|       Processo Concluindo       |");

struct ResetRequest {
    std::array<bool, kResetGroupCount> marked{}; // indexed by ResetGroup
    bool productsConfirmed = false;             // the products question was answered "S"
    bool& operator[](ResetGroup g) { return marked[static_cast<int>(g)]; }
    bool operator[](ResetGroup g) const { return marked[static_cast<int>(g)]; }
};

struct ResetResult {
    bool ok = false;
    QString message;        // why nothing was reset
    QStringList tables;     // the tables emptied, in order
};

// Test hook: called with each table's name before it is emptied; throwing DatabaseError
// from it stands for the database failing at that point.
using ResetFaultHook = std::function<void(const QString& table)>;

// Empties the marked groups with one DELETE per table, zeroes the remaining products'
// stock after a stock-card reset and starts the cash control again with one row (CAIXA 0,
// NUMEDADOR 0), all in one transaction: either everything is reset or, on any failure,
// nothing is and the message says why. The tables module's datasets of these tables are
// closed first; windows opened later open what they need.
ResetResult RunDataReset(const ResetRequest& request, const ResetFaultHook& fault = {});
