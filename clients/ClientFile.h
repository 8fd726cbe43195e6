#pragma once
#include "core/data/CodeRegistry.h"

#include <QString>
#include <QStringList>

// The client file: the rows of CLIENTES through the shared dataset TabCliente, navigated by
// code. Several columns hold something other than their name says, and every other window
// reads them so: CNPJ the CPF, ESTADUAL the RG, FAX the telephone, DEPEN1 the mobile,
// DEPEN2 the fax, VEDEDOR the client's professional, DEPEN3 and DEPEN4 the day and month of
// birth as two digits, MEMO the client's history.
namespace clientfile {

inline const QString kMsgNotOnFile = QStringLiteral("Cliente Nao Cadastrado");
inline const QString kMsgDayTooLarge = QStringLiteral(" ultrapassou a quantidade de dia em um mes.. ");
inline const QString kMsgMonthTooLarge = QStringLiteral(" ultrapassou a quantidade de mes em um ano.. ");
inline const QString kMsgNotWhole = QStringLiteral("O codigo do cliente deve ser um numero inteiro.");

// The preferences every new client's history starts with, one line each.
const QStringList& TemplateLines();
// The same as stored in MEMO: the lines joined by "\r\n".
QString TemplateText();

// A day (limit 31) or month (limit 12) of birth as the field leaves it: two digits ("7"
// becomes "07"); above the limit "00" with the message; empty or not a number: empty, no
// message.
struct BirthPart {
    QString text;
    QString message;
};
BirthPart CheckBirthDay(const QString& typed);
BirthPart CheckBirthMonth(const QString& typed);

// What the window does after an action on the code field.
using Focus = registry::Focus;
using CodeStep = registry::CodeStep;

class ClientFile {
public:
    explicit ClientFile(Dataset& clients);
    Dataset& dataset() { return m_reg.dataset(); }

    // Opening: the clients ordered by code, on the first; the code as a plain number.
    // Throws DatabaseError.
    QString open();
    void close() { m_reg.close(); }

    // Leaving the code field. Not a number: the window closes (leaving an empty code is the
    // way out). A number with decimals is refused with a message. On file: shown, code as
    // six digits, focus to the name. Not on file: askCreate ("Cliente Nao Cadastrado");
    // "S" creates the client at once with the history template, ready for typing; any other
    // answer empties the code field and keeps the focus there. The code "Novo" proposed, left
    // as proposed, is always this new client: taken meanwhile by another workstation, the
    // client is created under the next free code, with the message.
    CodeStep leaveCode(const QString& typed, const registry::Question& askCreate);

    // "Novo": the highest code plus one, six digits. Throws DatabaseError.
    QString proposeNew();

    // After the client search: the code field receives what the search left; the client
    // with that code becomes current. Throws DatabaseError.
    QString afterSearch(const QString& selectedCode);

    // "Confirme Cadastro Alteração": stamps the operator and saves. The day and month of
    // birth are saved as their fields leave them (two digits; above the limit "00", with
    // the message), also when the user confirmed without leaving them.
    registry::Result confirm(const QString& operatorName);

    // "Excluir": asks askDelete; the code field ends on the current row's code.
    CodeStep removeCurrent(const registry::Question& askDelete);

    // The current row's code as six digits ("" without a row).
    QString currentCodeText() const;

private:
    registry::CodeRegistry m_reg;
};

}
