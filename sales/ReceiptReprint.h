#pragma once
#include "core/data/LookupQueries.h"
#include "core/data/Sql.h"
#include "core/text/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

// Printing a closed sale again: the invoices (FATURA) to choose from, and the sale's stock
// exits (ESTFIC rows of its cash register carrying its control number in NFISCAL) that the
// reprint form lists. Nothing is written.
namespace reprint {

inline const QString kClientNotFound = QStringLiteral("Nao Encontrado...");

// The invoices, the newest sale (highest NOTA) first, read as the list scrolls.
class InvoiceLookup : public LookupList {
public:
    static const QStringList& GridColumns();  // TERMINAL CAIXA NOTA CODCLIENTE CLIENTE VALOR

    // Lists the invoices; the cursor stands on the highest NOTA. Throws DatabaseError.
    void open();

    struct Invoice {
        bool valid = false;  // false for an empty list
        QString caixa, nota;
        QDate data;
        QString cliente;
    };
    Invoice current() const;
};

struct SaleItem {
    QString code;
    QString name;  // the product's name, "" when the code names none
    double quantity = 0;
    double unitValue = 0;
    Money total;   // unit value x quantity, to the cent
    bool outOfRange = false;  // the product is beyond the range (a row an older installation wrote): total 0
};

struct SaleReprint {
    QDate date;           // of the first movement; invalid when there is none
    QString clientName;   // of the first movement's client, or "Nao Encontrado..."
    std::vector<SaleItem> items;  // in code order
    Money total;
};

// The sale whose movements carry that cash register and control number, both given as
// the texts the form holds; a text that is not a number finds nothing. Throws DatabaseError.
SaleReprint ReadSaleReprint(const QString& caixa, const QString& cupom, QSqlDatabase db = AppDatabase());

}  // namespace reprint
