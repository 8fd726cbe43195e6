#pragma once
#include "core/data/Dataset.h"

#include <QString>

// The product groups (TIPOS): an integer code and a name of up to 20 characters. The
// window edits them through the shared groups dataset; products keep their CLASSE when
// their group goes.
namespace groups {

inline const QString kMsgAskDelete = QStringLiteral("Deseja Excluir Este Registro ?");

struct Fields {
    QString code;
    QString name;
};

struct SaveResult {
    bool saved = false;
    QString code;    // what the code field shows afterwards
    QString message; // to show, "" for none
};

// "000012".
QString SixDigits(int code);

class GroupEditor {
public:
    explicit GroupEditor(Dataset& groups) : m_ds(groups) {}

    // Opens the groups; the fields show the first one with its code as six digits.
    Fields open();
    void close();
    Dataset& dataset() { return m_ds; }

    // A row picked in the list: its code in plain digits and its name.
    Fields pickCurrent();

    // "Novo": reads the groups again by code, stands on the last one and proposes its code
    // + 1 as six digits (000001 with no groups); the name is emptied.
    Fields proposeNew();

    // "Confirme ": a code that is not an integer becomes "0", and 0 saves nothing. A code on
    // file renames that group (leading zeros find it too); otherwise a group is inserted.
    // After "Novo", when the proposed code was taken meanwhile by another workstation, the
    // new group takes the next free code instead of renaming that one.
    SaveResult save(const QString& code, const QString& name);

    // "Excluir" after the question: deletes the list's current group. Throws DatabaseError.
    Fields removeCurrent();

    bool describesNew() const { return m_new; }

private:
    Fields currentFields(bool sixDigits) const;

    Dataset& m_ds;
    bool m_new = false;
    int m_proposed = 0;
};

}
