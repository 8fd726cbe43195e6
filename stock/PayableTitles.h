#pragma once
#include "core/data/Dataset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The salon's payable titles (PAGARQ): one row per bill or instalment owed to a supplier,
// named by its title text, with its movement rows (PAGFIC): "D" when a title is created,
// "C" when it is saved in change mode. The window works through the shared datasets
// TabPagArq, TabPagFic, TabForne and TabTipBaixa; every save or delete writes its rows in
// one transaction.
namespace payables {

inline const QString kMsgAskCreate = QStringLiteral("Dupolicata nao Localizada, Cadastra?");
inline const QString kMsgNoSupplier = QStringLiteral("         Fornecedor não Cadastrado            ");
inline const QString kMsgAskDelete = QStringLiteral("Deseja Excluir Este Titulo ?");
inline const QString kTypePrompt = QStringLiteral("Banco de Tipos");
constexpr int kTitleLength = 15;     // PAGARQ.DUPLICATA
constexpr int kNameLength = 30;      // PAGARQ.NOME
constexpr int kBankLength = 10;      // PAGARQ.BANCO

// What the window's fields show; dates as "dd/mm/yy", empty when there is none.
struct Fields {
    QString title, supplierCode, supplierName;
    QString issue, due, paid;
    QString type, bank, value, interest;
};

// New: the title typed was not on file and the user chose to create it. Change: "Alterar"
// was pressed, before or after the title was shown. New goes back to None when a title on
// file is shown; both go back to None when a title is saved or deleted or the form is
// cleared ("Novo").
enum class Mode { None, New, Change };

enum class Lookup { Empty, Found, NotFound };

// The field a refusal points at, so the window can put the focus there.
enum class Field { Title, SupplierCode, Issue, Due, Paid, Value, Interest };

struct SaveResult {
    enum class Outcome {
        Saved,
        EmptyTitle,  // nothing to save
        NotShown,    // the typed title is not the one shown: look it up first
        Refused,     // a field does not convert; message says which
    };
    Outcome outcome = Outcome::EmptyTitle;
    QString message;
    Field field = Field::Title;
};

// A settlement-type list item: the code as "000", a blank and the name.
QString TypeItem(int code, const QString& name);

class TitleEditor {
public:
    TitleEditor(Dataset& titles, Dataset& moves, Dataset& suppliers, Dataset& types);

    // Opens the four datasets (titles in DUPLICATA order, no filter). Throws DatabaseError.
    void open();
    void close();
    Dataset& titles() { return m_titles; }

    // The settlement types in code order, as list items.
    QStringList typeItems() const;

    Mode mode() const { return m_mode; }
    bool hasShownTitle() const { return m_shownId.isValid(); }

    // Leaving the title field: the first title carrying the trimmed text. Found fills *out
    // from it, makes it the title shown and ends a new title's mode (a change mode holds).
    Lookup leaveTitle(const QString& typed, Fields* out);
    // The answer "S" to "Cadastra?": new mode; supplier, name, dates, value and interest are
    // emptied, the title, type and bank kept.
    Fields acceptNew(const Fields& shown);
    // After the title lookup window: the titles' current row is shown (a new title's mode
    // ends, a change mode holds); empty fields when there is none.
    Fields showCurrent();
    // Leaving the supplier code in new mode: the supplier's name, or false when no supplier
    // carries that code.
    bool supplierName(const QString& code, QString* name);
    // A supplier chosen in the search: its code and name (false when not on file).
    bool supplierByCode(const QString& code, QString* codeOut, QString* name);

    void startNew();     // "Novo"
    void startChange();  // "Alterar"

    // "Confirme ". Every non-empty field but the type code must convert (number, whole
    // number or date); otherwise nothing is written and the refusal says which field. A type
    // code that is not a whole number is not stored. An empty field leaves
    // its column as it was (empty on a new title), except a payment date cleared with
    // clearPaid, which removes the stored one. The title is stored trimmed. New mode inserts
    // the title and a "D" row (DATA the issue date); change mode updates it and adds a "C"
    // row (DATA the payment date); otherwise only the title is updated. All in one
    // transaction. Throws DatabaseError when the database refuses (nothing is written).
    SaveResult save(const Fields& f, bool clearPaid = false);

    // "Excluir" after the access check and the question: deletes the title shown and every
    // movement row of the supplier code shown (a code that is not a number counts as 0)
    // whose trimmed title equals the shown title, in one transaction. False when no title
    // is shown (nothing done). Throws DatabaseError.
    bool removeShown(const Fields& f);

private:
    Fields currentFields() const;
    void keepChangeOnly();
    void forgetShown();

    Dataset& m_titles;
    Dataset& m_moves;
    Dataset& m_suppliers;
    Dataset& m_types;
    Mode m_mode = Mode::None;
    QVariant m_shownId;
    QString m_shownTitle;
};

}  // namespace payables
