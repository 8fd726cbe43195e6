#pragma once
#include "core/data/CodeRegistry.h"

#include <QString>
#include <QStringList>
#include <vector>

// The suppliers (FORNECEDOR), one per numeric code, kept through the shared dataset
// TabForne and navigated by code: a code on file shows its supplier, one not on file is
// created at once after a question, "Novo" proposes the highest code plus one. The payable
// titles and their reports take the supplier's code and name from here.
namespace suppliers {

inline const QString kMsgNotOnFile = QStringLiteral("Fornecedor Nao Cadastrado");
inline const QString kMsgNotWhole = QStringLiteral("O codigo do fornecedor deve ser um numero inteiro.");

// The columns the window shows, in the order Enter moves along them, with their labels and
// sizes. OPERADOR is neither shown nor written.
struct Column {
    QString name, label;
    int length;
};
const std::vector<Column>& Columns();

// What the window does after an action on the code field.
using Focus = registry::Focus;
using CodeStep = registry::CodeStep;

class SupplierFile {
public:
    explicit SupplierFile(Dataset& suppliers) : m_ds(suppliers), m_reg(suppliers) {}
    Dataset& dataset() { return m_reg.dataset(); }

    // Opening: the suppliers ordered by code, on the first; its code as six digits ("" with
    // no supplier). Throws DatabaseError.
    QString open();
    void close() { m_reg.close(); }

    // The shown columns of the current row, in Columns() order ("" for NULL or no row).
    QStringList currentValues() const;

    // Leaving the code field. Zero or any text that is not a number: "0", focus stays, no
    // message. A number with decimals: refused with a message, the text kept. On file: shown,
    // six digits, focus to the name. Not on file: askCreate; "S" writes the supplier at once,
    // ready for typing; any other answer empties the code field. The code "Novo" proposed,
    // left as proposed, is always the new supplier: taken meanwhile by another workstation,
    // it is created under the next free code, with the message.
    CodeStep leaveCode(const QString& typed, const registry::Question& askCreate);

    // "Novo": the highest code plus one ("000001" with none); a pending edit is dropped and
    // nothing is written. Throws DatabaseError.
    QString proposeNew();

    // After the supplier search: the supplier with that code becomes current; its code as
    // six digits. Throws DatabaseError.
    QString afterSearch(const QString& selectedCode);

    // "Confirme ": writes the typed values (in Columns() order, upper case; empty ones NULL)
    // into the current supplier and saves it. A refusal is reported.
    registry::Result confirm(const QStringList& values);

    // "Excluir": asks askDelete and on "S" deletes the current supplier; the code field then
    // shows the code of the row that is current.
    CodeStep removeCurrent(const registry::Question& askDelete);

    QString currentCodeText() const;

private:
    Dataset& m_ds;
    registry::CodeRegistry m_reg;
};

}  // namespace suppliers
