#pragma once
#include "core/data/Dataset.h"
#include "core/data/Sql.h"

#include <QDate>
#include <QString>

// The day's small expenses paid out of the open cash register (DESPLOJA), each stamped
// with its date and the register number. The window works on the shared dataset
// TabDespesas, ordered by CAIXA and showing only the expenses of its register.
namespace expenses {

inline const QString kMsgAskDelete = QStringLiteral("Deseja Excluir Este Registro ?");
inline const QString kMsgCashClosed = QStringLiteral("|         Caixa Fechado, Abrir primeiro o caixa      |");
inline constexpr int kHistoryLength = 40;

// The open cash register number (CONTCAIXA.CAIXA), 0 when closed. Throws DatabaseError when
// it cannot be read: an unread register is not a closed one.
int ReadOpenCashNumber(QSqlDatabase db = AppDatabase());

class ExpenseBook {
public:
    explicit ExpenseBook(Dataset& expenses) : m_ds(expenses) {}

    // Shows only the expenses of this register.
    void open(int cashNumber);
    // Drops an expense never saved and closes the dataset.
    void close();
    int cashNumber() const { return m_cash; }
    Dataset& dataset() { return m_ds; }

    // "Novo": a new expense dated today under the book's register, not yet written.
    void addNew(QDate today = QDate::currentDate());
    // "Alterar": the current expense becomes editable.
    void beginEdit();
    bool editing() const;

    // Writes the current expense with the typed history and amount (decimal comma).
    // Returns an empty text when saved, else the message to show; an amount that is not a
    // number writes nothing and leaves the expense being edited.
    QString save(const QString& history, const QString& amountText);

    // Deletes the current expense at once.
    void removeCurrent();

    // Closing the window: every shown expense whose amount is 0 or was never given is
    // deleted (in one transaction; the amount is checked in the database, so an amount
    // typed meanwhile on another workstation is kept). Returns how many went.
    int removeEmpty();

private:
    Dataset& m_ds;
    int m_cash = 0;
};

// The history and amount texts of the current expense, as the two fields show them.
QString HistoryText(const Dataset& ds);
QString AmountText(const Dataset& ds);

}
