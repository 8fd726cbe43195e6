#pragma once
#include "core/data/Dataset.h"

#include <QString>
#include <QVariant>

// The payment methods (FORMAPAGA): a two-digit code CD that heads the receivable titles of
// every sale (01 is cash), a name and the settlement flag BX ("S" settled at once, "N"
// left on the client's account, "C" cards with fees). The window edits them through the
// shared dataset TabForma, ordered by CD.
namespace paymethods {

inline const QString kMsgAskDelete = QStringLiteral("Deseja Excluir Este Registro ?");

// A code as it is shown and used in titles: "00" format ("05").
QString FormatCode(int code);

// What the window's three fields show.
struct Fields {
    QString code;
    QString name;
    QString flag;
};

struct SaveResult {
    bool saved = false;
    QString code;     // what the code field shows afterwards
    QString message;  // to show, empty for none
};

class MethodEditor {
public:
    explicit MethodEditor(Dataset& methods) : m_ds(methods) {}

    // Opens the methods ordered by CD; the fields show the first one (code as two digits).
    Fields open();
    void close();
    Dataset& dataset() { return m_ds; }

    // A row picked in the list: its code as a plain integer, its name and flag.
    Fields pickCurrent();

    // "Novo": the next code (highest + 1, "01" when there is none or it cannot be read);
    // the name is emptied, the flag kept. The fields now describe a new method.
    Fields proposeNew(const QString& flag);

    // Leaving the code field: a number is rewritten as two digits and the method with that
    // code is shown (name and flag emptied when there is none); any other text is kept and
    // empties name and flag.
    Fields leaveCode(const QString& typed);

    // "Confirme ". Draws a FORMAPAGA generator number on every press. A code that is not an
    // integer becomes "0", and 0 saves nothing. A code on file is edited; otherwise a row is
    // inserted with the drawn number as ID. When the fields describe a new method and its
    // code was taken meanwhile by another workstation, the new method takes the next free
    // code instead of overwriting that one.
    SaveResult save(const QString& code, const QString& name, const QString& flag);

    // "Excluir" after the question: deletes the current method; the fields show the row
    // that becomes current.
    Fields removeCurrent();

    // The ID of the method the fields show; invalid when they describe a new one.
    QVariant shownId() const { return m_shownId; }

private:
    Fields currentFields(bool twoDigitCode);

    Dataset& m_ds;
    QVariant m_shownId;
};

}
