#pragma once
#include "core/data/Sql.h"

#include <QString>
#include <QVariant>
#include <optional>

class QueryRows;

// Service compositions: a priced package (KITMASTER) whose items (KITPROD, tied by the
// composition's CODIGO, not its ID) name the products one unit of it consumes. The counter
// sale and the checkout read the same rows, so a change here is what the next sale expands.
namespace compositions {

inline const QString kMsgInvalidCode = QStringLiteral("Informar um Código válido");
inline const QString kMsgNameRequired = QStringLiteral("Obrigado a informar um nome para a composição");
inline const QString kMsgCodeTaken = QStringLiteral("Código já utilizado em outra composição");
inline const QString kMsgAskDeleteComposition = QStringLiteral("Excluir a composição selecionada?");
inline const QString kMsgAskDeleteItem = QStringLiteral("Excluir o item selecionado?");
inline const QString kMsgSelectFirst = QStringLiteral("Selecione uma composição primeiro.");
inline const QString kMsgDeleteError = QStringLiteral("Erro ao excluir: ");
inline const QString kMsgProductNotFound = QStringLiteral("Produto não localiado");
inline const QString kMsgFillError = QStringLiteral("Erro no preenchimento");
inline const QString kMsgBadPrice = QStringLiteral("Valor da composição inválido: ");
inline const QString kMsgBadCommission = QStringLiteral("Comissão da composição inválida: ");
inline const QString kMsgBadQuantity = QStringLiteral("Quantidade do item inválida: ");

// A typed number refused: the message's start, the text as typed and the limit as these
// fields take it back (they turn a typed "." into ",", so it is written without "." between
// thousands).
QString BadNumberMessage(const QString& start, const QString& typed);

inline const QString kCreateTitle = QStringLiteral("CADASTRO DE COMPOSIÇÃO");
inline const QString kAlterTitlePrefix = QStringLiteral("ALTERA COMPOSIÇÃO ");
inline const QString kItemTitle = QStringLiteral("CADASTRO DO PRODUTOS");
// The cost label before the first computation.
inline const QString kCostPlaceholder = QStringLiteral("Total R$   0,00");

constexpr int kCodeLength = 10; // KITMASTER.CODIGO
constexpr int kNameLength = 30; // KITMASTER.NOME

// ---- Lists ------------------------------------------------------------------------------
// Every composition by name: ID, CODIGO, NOME, VALOT (shown "0.00"), COMISSAO.
void OpenList(QueryRows& rows, QSqlDatabase db = AppDatabase());
// The items of one composition by product code: ID, CODIGO, CODPROD, QUANT and the
// product's NOME (empty when no product has the code).
void OpenItems(QueryRows& rows, const QString& code, QSqlDatabase db = AppDatabase());

// Sum of quantity x product cost over the composition's items; a missing product or cost
// adds 0, and a product listed twice counts twice.
double CostTotal(const QString& code, QSqlDatabase db = AppDatabase());
// "CODE | NAME" above the item grid.
QString HeaderCaption(const QString& code, const QString& name);
// "  Total custo R$ " and the total "0.00" below it.
QString CostCaption(double total);

// ---- Create and alter -------------------------------------------------------------------
// The form creates unless its title begins with "ALTERA COMPOSIÇÃO ", whose code follows.
QString AlterTitle(const QString& code);
bool IsAlterTitle(const QString& title);
QString CodeFromTitle(const QString& title);

struct Fields {
    QString code;
    QString name;
    QString price = QStringLiteral("0");
    QString commission = QStringLiteral("0");
};

// The composition as the alter form shows it (price "0.00", commission "0.##"); nothing
// when no composition has the code.
std::optional<Fields> Load(const QString& code, QSqlDatabase db = AppDatabase());

// A field of the create and alter form.
enum class Field { None, Code, Name, Price, Commission };

struct SaveResult {
    bool saved = false;
    QString message; // shown with one "Ok" when not saved
    Field refused = Field::None; // the field the message is about, for the focus to go back to
    Fields stored;   // the values as written (code trimmed, name cut, numbers read)
};

// "Confirme ": an empty price or commission counts as 0, one that is no number within the
// range is refused ("." or "," as the decimal mark); the code is trimmed; an empty or "0"
// code and an empty name are refused.
// Alter rewrites name, price and commission of the composition with that code; create
// refuses a code already on file, also when another workstation creates it at the same
// moment. Throws DatabaseError when the database refuses the write.
SaveResult Save(bool alter, const Fields& typed, QSqlDatabase db = AppDatabase());

// Deletes the composition with that ID and every item of its code, in one transaction.
void Remove(const QVariant& id, const QString& code, QSqlDatabase db = AppDatabase());
// Deletes one item row.
void RemoveItem(const QVariant& itemId, QSqlDatabase db = AppDatabase());

// ---- Items ------------------------------------------------------------------------------
struct CodeCheck {
    QString code;        // as the field keeps it
    bool closeForm = false; // an empty or "0" code ends the item form
    bool found = false;
    QString productName;
    QString message;     // "Produto não localiado" when no product has the code
};
// Leaving the item form's code field: a whole number stays as typed, anything else is
// trimmed; the product is looked up.
CodeCheck CheckProductCode(const QString& typed, QSqlDatabase db = AppDatabase());

struct ItemResult {
    bool saved = false;
    QString message;
    QString quantity; // what the quantity field shows afterwards
};
// "Confirme " of the item form: a quantity that is no number within the range is refused
// naming the limit, and the field keeps it; an empty quantity counts as 0; an empty or "0"
// code, no product shown, or a quantity of 0 is refused with "Erro no preenchimento".
ItemResult AddItem(const QString& compositionCode, const QString& productCode, const QString& productName,
                   const QString& quantity, QSqlDatabase db = AppDatabase());

// A database failure in the system's words, without statement text.
QString FailureReason(const DatabaseError& e);

}
