#pragma once
#include "core/data/Dataset.h"
#include "core/data/Sql.h"

#include <QString>
#include <QStringList>

// The clients' cheques (CHEQUES) through the shared dataset TabCheques, ordered by client
// code while the control window is open: filters, corrections of the current cheque, its
// deletion, and the deletion of every settled cheque (BAIXA set) at once.
namespace cheques {

inline const QString kMsgAskDelete = QStringLiteral("Deseja Excluir Este Registro ?");
inline const QString kMsgAskDeleteSettled = QStringLiteral("Deseja Excluir os cheques baixados ?");
inline const QString kMsgSearchNotNumber = QStringLiteral("|     Digite um número para a busca     |");

inline constexpr int kIssuerLength = 30;

// The filter group's options, in its order.
enum class FilterOption { ClientCode = 0, BankCode, ChequeNumber, SettledOnly, OpenOnly, None };
QStringList FilterOptionItems();

// The current cheque as the window's fields show and take it: numbers with a decimal
// comma, dates "dd/mm/yy"; an empty field is an empty value.
struct ChequeFields {
    QString banco, conta, cheque, emitente, vencimento, baixa, valor, juros;
};

class ChequeControl {
public:
    explicit ChequeControl(Dataset& cheques) : m_ds(cheques) {}

    // Opening the window: ordered by client code, no filter. Throws DatabaseError.
    void open();
    // Closing the window: the filter goes; the dataset stays open.
    void close();
    Dataset& dataset() { return m_ds; }

    // "&F-Filtrar". Returns the message to show when the search text does not fit the
    // option (nothing changes then), else "". Throws DatabaseError.
    QString applyFilter(FilterOption option, const QString& search);
    // No filter at all ("Sem Filtro", and after the settled cheques' deletion).
    void clearFilter();
    // Only the settled cheques, shown before their deletion is asked.
    void showSettledOnly();

    ChequeFields current() const;
    bool hasCurrent() const { return m_ds.recNo() >= 0; }

    // "&C-Confirmar Alteração": writes the fields into the current cheque. Returns the
    // message to show (a field that cannot be read, or the database's refusal; the cheque
    // is then left as it was on file), or "" when saved or when there is no cheque.
    QString saveCurrent(const ChequeFields& fields);

    // "&E-Excluir Cheque" after the question: "" when deleted, else the message to show.
    QString removeCurrent();

    // "&B-Excluir os Baixados" after the question: one statement in one transaction.
    // Returns how many went. Throws DatabaseError (nothing deleted then).
    int removeSettled();

private:
    void reload();

    Dataset& m_ds;
};

}
