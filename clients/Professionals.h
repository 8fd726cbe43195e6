#pragma once
#include "core/data/CodeRegistry.h"

#include <QString>
#include <optional>

// The professionals (attendants): the rows of VENDEDOR through the shared dataset
// TabVendedor, navigated by code. The client file, the counter sale, the commission ledger
// and the employee account store a professional's CODIGO; the agenda refers to its ID.
namespace professionals {

inline const QString kMsgNotOnFile = QStringLiteral("Não cadastrado - Deseja cadastrar ?");

enum class Focus { Code, Name, Stay };
struct Step {
    std::optional<QString> codeText;  // what the code field shows now; none: it keeps its text
    Focus focus = Focus::Stay;
    bool closeWindow = false;
    QString message;   // to show first, when not empty
};

class Professionals {
public:
    explicit Professionals(Dataset& professionals);
    Dataset& dataset() { return m_reg.dataset(); }

    // Opening: ordered by code, on the first; its code as six digits. Throws DatabaseError.
    QString open();
    // Closing: the current professional's code (for SelectedCode), then the dataset closes.
    QString close();

    // Leaving the code field with `typed`. Not a whole number: the window closes. On file:
    // that professional is shown and the field keeps what was typed. Not on file: askCreate;
    // "S" creates the professional at once and the name takes the focus; any other answer
    // leaves everything as it was. A refusal of the database is said and closes the window.
    // The code "Novo" proposed, left as proposed, is always the new professional: taken
    // meanwhile by another workstation, it is created under the next free code, with the
    // message.
    Step leaveCode(const QString& typed, const registry::Question& askCreate);

    // "Novo": a pending edit is saved first (as moving the dataset does); then the highest
    // code plus one, six digits, with the focus in the code field.
    Step proposeNew();

    // After the professional search: the professional with that code becomes current (no
    // match leaves it on the first); the field shows the code as the search left it.
    Step afterSearch(const QString& selectedCode);

    // "Confirme ": saves the current row; the focus goes to the code field, which keeps its
    // text.
    Step confirm();

    // "Excluir": asks askDelete; the field shows the current row's code.
    Step removeCurrent(const registry::Question& askDelete);

    QString currentCodeText() const;

private:
    // Saves an edit still pending; its refusal message, or empty.
    QString postPending();

    registry::CodeRegistry m_reg;
};

}
