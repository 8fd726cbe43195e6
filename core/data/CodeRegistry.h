#pragma once
#include "core/data/Dataset.h"
#include "core/data/Sql.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// The registries navigated by their numeric code (clients, professionals, suppliers): the
// user types a code and leaves the field; a code on file shows its row, one not on file is
// created after a question; "Novo" proposes the highest code plus one. The controller works
// on the window's table dataset (its code column CODIGO, its generator for new IDs) and
// holds no widget: each window asks its own questions through callbacks and shows the
// results as its description says.
namespace registry {

inline const QString kMsgAskDelete = QStringLiteral("Deseja Excluir Este Registro ?");

// A code as the code field shows it: six digits ("000007").
QString FormatCode(int code);

// What a typed code is.
enum class CodeKind {
    Whole,      // a whole number (zero and negatives included)
    NotWhole,   // a number that is no whole code: decimals ("12,5") or too large
    NotANumber, // empty or any other text
};
struct TypedCode {
    CodeKind kind = CodeKind::NotANumber;
    int code = 0;
};
TypedCode ParseCode(const QString& typed);

// The statements of one coded table, made by the caller from its own constants: the ID of
// the first row with a code ("SELECT FIRST 1 ID FROM … WHERE <code> = ? …", the code bound)
// and the highest code plus one ("SELECT COALESCE(MAX(<code>), 0) + 1 FROM …").
struct CodeQueries {
    QString find;
    QString nextFree;
};
// Where a code is written.
struct CodeClaim {
    QVariant foundId;  // the row on file with the code, to update; invalid: insert a row
    int code = 0;      // the code to write
};
// Runs inside the caller's transaction. It first takes the lock every workstation takes
// before writing a code (the one-row GERAID), so the lookup sees what the others committed.
// The caller writes through RunBoundedWrite: a workstation stopped in the middle of its own
// claim keeps that lock, and the others give up with CodeHeldMessage after a few seconds.
// A code on file is that row's, unless the caller writes a new row (`asNew`): then another
// workstation took the code meanwhile, and the new row gets the highest code plus one.
CodeClaim ClaimCode(const CodeQueries& queries, int code, bool asNew, QSqlDatabase db);
QString CodeHeldMessage();
// "Codigo <asked> ja cadastrado em outra estacao, gravado com o codigo <saved>".
QString TakenCodeMessage(const QString& asked, const QString& saved);

// A question put to the user; true when the answer is "S".
using Question = std::function<bool()>;

enum class Lookup {
    Found,    // on file; the dataset is on its row
    Created,  // written at once; the dataset is on the new row, in edit state for the user's typing
    Declined, // not on file and the answer was not "S"; nothing written, the dataset did not move
    Failed,   // the database refused; nothing created, message says why
};

struct LookupResult {
    Lookup outcome = Lookup::Failed;
    int code = 0;     // the code of the row now shown (a created row may have got another one)
    QString message;  // to show when not empty
};

// What the window does after an action on the code field.
enum class Focus { Code, Name };
struct CodeStep {
    QString codeText;        // what the code field shows
    Focus focus = Focus::Code;
    bool closeWindow = false;
    QString message;         // to show first, when not empty
};

struct Result {
    bool ok = true;
    QString message;  // to show when not empty
};

class CodeRegistry {
public:
    explicit CodeRegistry(Dataset& ds) : m_ds(ds) {}
    Dataset& dataset() { return m_ds; }

    // Reopens the dataset unfiltered, ordered by code, on its first row (a pending edit is
    // dropped). Throws DatabaseError when the table cannot be read.
    void open();
    void close() { m_ds.close(); }

    // The current row's code; 0 with no row or a row without code.
    int currentCode() const;
    // The same as six digits ("" without a row).
    QString currentCodeText() const;
    bool hasRow() const { return m_ds.recNo() >= 0; }

    // Leaving the code field with a whole number: shows the row with that code, or asks
    // askCreate and on "S" writes a new row with that code (and the given column values)
    // at once. The code is taken under a lock shared by every workstation: when another one
    // created it after the lookup, the new row takes the highest code plus one and the
    // message says so; a code is never on file twice through this controller.
    // A code "Novo" proposed (`proposed`, see takeProposal) names this window's new row, not
    // whatever row another workstation wrote under it meanwhile: it is never looked up, it
    // always goes to the question and the creation, and so to the next free code when taken.
    LookupResult leaveCode(int code, const Question& askCreate, const QVariantMap& newRowValues = {},
                           bool proposed = false);

    // leaveCode as the code field takes it: a row found or created shows its code as six
    // digits and sends the focus to the name; on "Não" the field is emptied; after a
    // refusal it shows the current row's code, with the message.
    CodeStep leaveCodeStep(int code, const Question& askCreate, const QVariantMap& newRowValues = {},
                           bool proposed = false);

    // "Novo": reopens ordered by code (a pending edit is dropped), goes to the last row and
    // returns its code plus one (1 on an empty table). Nothing is written. Throws
    // DatabaseError when the table cannot be read.
    int proposeNew();

    // Whether the code field still shows, as "Novo" wrote it (six digits), the code "Novo"
    // proposed last. Each leaving of the code field asks once: the proposal is then
    // forgotten, as it is by any other move of the registry.
    bool takeProposal(const QString& shown);

    // After a search: reopens ordered by code and goes to the row with that code. False
    // when there is none (the dataset then stays on its first row).
    bool locateCode(int code);

    // After a search that left `selectedCode`: locateCode for a whole number, otherwise the
    // registry reopens on its first row. Throws DatabaseError.
    void showSearched(const QString& selectedCode);

    // "Confirme": puts the current row in edit, lets stamp set columns, and posts. A refusal
    // is reported and the dataset shows again what is stored.
    Result save(const std::function<void(Dataset&)>& stamp = {});

    // "Excluir": asks askDelete; on "S" deletes the current row. A refusal is reported and
    // the dataset shows again what is stored. The dataset ends on the row that is current.
    Result removeCurrent(const Question& askDelete);

private:
    // Reads the rows again after a refusal, keeping the current row when it is still there.
    void reread();

    Dataset& m_ds;
    std::optional<int> m_proposed;  // the code "Novo" proposed, until the field is left
};

}
