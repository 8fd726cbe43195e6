#pragma once
#include "core/data/Sql.h"
#include "core/text/Money.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The counter sale's service tickets: one CABMESA row per open comanda (its number in MESA,
// the client, the professional, STATUS 1 when closed to new lines) and one MESA row per
// line. Everything that writes reads the state it depends on inside its own transaction,
// so several workstations working at the counter at once never open one number twice nor
// add a line to a comanda that the checkout has just closed.
namespace comanda {

// Texts of the counter sale (message window, title "ATENÇÃO").
inline const QString kMsgCashClosed =
    QStringLiteral("|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |");
inline const QString kAskOpen = QStringLiteral("Serviço  não foi aberta, dejesa abrir?");
inline const QString kMsgComandaClosed =
    QStringLiteral("|           Serviço Fechado           |\r\n|   Reabrir para novos lançamentos    |");
inline const QString kMsgProductNotFound = QStringLiteral("Produto não Localizado ");
inline const QString kMsgNoService = QStringLiteral("|             Serviço não selecionado           |");
inline const QString kMsgBadQuantity = QStringLiteral("|        Quantidade Incorreta....       |");
inline const QString kMsgBadPrice = QStringLiteral("|          Preço Incorreto....          |");
inline const QString kMsgBadProfessional = QStringLiteral("|        Atendente Incorreto....        |");
inline const QString kAskDelete = QStringLiteral("Deseja Excluir Este Registro ?");
inline const QString kMsgNotFound = QStringLiteral("   Serviço não Localizado....    ");
inline const QString kMsgCloseFirst = QStringLiteral("   Fechar Primeiro a Serviço....    ");
inline const QString kHintNumber = QStringLiteral("Digite N para numeração automatica");
inline const QString kHintCode = QStringLiteral("Digite 0 [zero] para pesquisar produto");
inline const QString kCashOpenText = QStringLiteral("-- >  Caixa Aberto  <--");
inline const QString kCashClosedText = QStringLiteral("-- >  Caixa Fechado  <--");
// The register could not be read: neither open nor closed is shown.
inline const QString kCashUnreadText = QStringLiteral("-- >  Caixa não lido  <--");

// What the user is told when a write gave up on a row another workstation holds: the cash
// control row, or the comanda with that number (0: the comanda, unnamed). Nothing was written.
QString CashHeldMessage();
QString ComandaHeldMessage(int number);

// Width of the name a line keeps (MESA.NOMEP) and of the name the counter shows.
inline constexpr int kStoredNameWidth = 24;
inline constexpr int kShownNameWidth = 30;

// The open cash register as the counter shows it: its number (0 when closed) and the
// date of that number's CONTDATA row ("dd/mm/yy"), which is the date of every sale.
struct CashState {
    int number = 0;
    QString date;
    bool isOpen() const { return number != 0; }
    // "Caixa N. 0000012  05/03/26"
    QString line() const;
    // "-- >  Caixa Aberto  <--" or "-- >  Caixa Fechado  <--"
    QString stateText() const;
    bool operator==(const CashState&) const = default;
};

// CONTCAIXA.CAIXA and its date, as they are in the database now. When no CONTDATA row has
// that number (a closed register), the date of the first CONTDATA row is shown.
CashState ReadCashState(QSqlDatabase db = AppDatabase());

// The number field: a positive whole number (leading zeros and blanks allowed) or 0 for
// anything else.
int ParseComandaNumber(const QString& typed);
// "N" (trimmed, any case): the next free number.
bool IsAutoNumber(const QString& typed);
// The highest open number plus 1, or 1 with no comanda at all. Numbers of comandas closed
// at the checkout are handed out again.
int NextComandaNumber(QSqlDatabase db = AppDatabase());
// A lookup's answer as a client or professional code: blank (or not a number) gives 1.
int CodeOrOne(const QString& selectedCode);

struct Header {
    int id = 0;
    int number = 0;
    int client = 0;
    int professional = 0;
    int status = 0; // 1: closed to new lines
};
std::optional<Header> FindComanda(int number, QSqlDatabase db = AppDatabase());

struct OpenResult {
    enum class Outcome {
        Opened,       // a new comanda was written
        AlreadyOpen,  // the number was open already (another workstation was faster): shown, not written
        CashClosed,   // the register is closed in the database: nothing written
    };
    Outcome outcome = Outcome::CashClosed;
    Header comanda;   // the comanda opened or found
    CashState cash;   // the register as it was read
};

// Opens comanda `number` for the client and professional, or, with number 0, the next free
// number, taken in the same transaction that writes it. The transaction first locks the
// cash control row, so two workstations opening comandas at once take turns: the second
// sees the first one's comanda and never writes the same number again. A cash control row
// another workstation keeps is waited for a few seconds at most: then RowHeldError with
// CashHeldMessage(), nothing written.
OpenResult OpenComanda(int number, int client, int professional, QSqlDatabase db = AppDatabase());

// A product, service or composition found for a code.
struct Item {
    QString code;        // as the code field shows it: the product code, or "*" + composition code
    QString name;        // NOME
    double price = 0;    // VALOR, or VALOT of a composition
    bool composition = false;
    // The name label's text: the first 30 characters of the name.
    QString shownName() const;
    // The price field's text: "0.00" with a decimal comma.
    QString priceText() const;
};

enum class CodeKind {
    Empty,        // blank: back to the number field
    Search,       // "0": the product and composition search
    Composition,  // "*" and a composition code
    Product,      // a number: a product code as typed
    NotNumeric,   // anything else: refused (codes with letters are reached through the search)
};
CodeKind ClassifyCode(const QString& typed);

// PRODUTOS by CODIGO, exactly.
std::optional<Item> FindProduct(const QString& code, QSqlDatabase db = AppDatabase());
// KITMASTER by CODIGO (trimmed).
std::optional<Item> FindComposition(const QString& code, QSqlDatabase db = AppDatabase());
// What a typed code names: "*" and a composition code (characters 2 to 21), or a number
// looked up as a product code; nothing for any other text or a code on no row.
std::optional<Item> ResolveTypedCode(const QString& typed, QSqlDatabase db = AppDatabase());
// What the product search handed back (SelectedProductCode): a product code of any kind, or
// "*" and a composition code (characters 2 to 16).
std::optional<Item> ResolveChosenCode(const QString& chosen, QSqlDatabase db = AppDatabase());

// The line entry as the counter's fields hold it.
struct LineEntry {
    QString number;        // "Serviço Num."
    QString professional;  // "Atendimento"; blank is 1
    QString code;          // "Cod Prod/Serv"
    QString quantity;      // "Quant."
    QString price;         // "Preço"
    bool scheduleReturn = false; // "Retornar" = "S"
};

struct AddLineResult {
    enum class Outcome {
        Added,
        Ignored,          // no comanda with that number, "0", or closed to new lines: nothing said
        CashClosed,
        NoCode,
        UnknownCode,
        BadQuantity,
        BadPrice,
        BadProfessional,
    };
    Outcome outcome = Outcome::Ignored;
    QString message;   // what the window shows (empty for Added and Ignored)
    int lineId = 0;
    Header comanda;
    Item item;
    CashState cash;    // the register as it was read
    bool added() const { return outcome == Outcome::Added; }
};

// Checks the whole line — register open, comanda open, code on file, quantity a number,
// price an amount (zero or negative ones too), professional a whole number — and only then writes it, in
// one transaction that holds the comanda's row, so a line never reaches a comanda that the
// checkout is closing. The line keeps the item's own name (24 characters) and its price
// rounded to the cent; RETORNO is "S" when a return was asked for, else empty. A comanda row
// another workstation keeps is waited for a few seconds at most: then RowHeldError with
// ComandaHeldMessage(number), nothing written.
AddLineResult AddLine(const LineEntry& entry, QSqlDatabase db = AppDatabase());

// Sum over the comanda's lines of QUANT x VALOR, each line rounded to the cent. Throws
// ConversionError naming the first line (in the order the lines were added) that is beyond
// the one range of amounts (never counts it 0).
Money ComandaTotal(int number, QSqlDatabase db = AppDatabase());
// The total as the bar shows it: "##0.00" right-aligned to 12.
QString TotalText(Money total);

// The lines title in its three forms (number as "0000").
QString TitleA(int number, const QString& professional);
QString TitleB(int number, const QString& professional);
QString TitleC(int number, const QString& professional, const QString& client);

// "Quem Atendeu o cliente p/ultimo": the client's four latest commission-ledger rows, the
// highest cash register number first, each as the date and the name of the professional
// whose code the row carries. Empty for a blank client.
QStringList LastServices(const QVariant& client, QSqlDatabase db = AppDatabase());

// The notes (MEMO) of the client with that code; empty when none.
QString ClientNotes(const QVariant& client, QSqlDatabase db = AppDatabase());
// NOME of the professional with that code, or the code's text itself when none has it.
QString ProfessionalName(const QString& code, QSqlDatabase db = AppDatabase());

// Rows of comandas and lines whose number is 0 or empty are leftovers: removed together.
void DeleteZeroComandas(QSqlDatabase db = AppDatabase());
// Deletes one line; a line without a code (or no such line) is left alone: false.
bool DeleteLine(int lineId, QSqlDatabase db = AppDatabase());
// Gives one comanda (by its row; `number` names it to the user) another client. A comanda row
// another workstation keeps is waited for a few seconds at most: then RowHeldError with
// ComandaHeldMessage(number), nothing written.
void ChangeClient(int headerId, int number, int client, QSqlDatabase db = AppDatabase());

}
