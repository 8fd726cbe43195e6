#pragma once
#include "core/data/Dataset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The product and service catalogue (PRODUTOS): sale items ("Vendas"), products used in
// the salon ("Prod Interno") and services are all rows of one table. The window edits one
// row at a time through these fields; the stock total ESTGERAL is only shown (the stock
// windows and the sales move it).
namespace catalogue {

inline const QString kTypeSale = QStringLiteral("Vendas");
inline const QString kTypeInternal = QStringLiteral("Prod Interno");
inline const QString kMsgAskDelete = QStringLiteral("Deseja Excluir Este Registro ?");
// "Novo" could not draw the next number.
inline const QString kMsgNoAutoCode = QStringLiteral(
    " Ultimo codigo não é numerico,\r\nimpossivel gerar codigo automatico \r\n"
    "use a Opção \"ADCIONAR\" um codigo manual ");
inline const QString kMsgNameMissing = QStringLiteral("Informe o nome do produto.");

// A new product, or a changed code, that another product already has.
QString CodeTakenMessage(const QString& code);
// A product deleted whose code another product also has (an older database may hold such
// pairs): the stock movements of that code stay.
QString MovementsKeptMessage(const QString& code);

// What the card's fields show, as text ("" for an empty column).
struct ProductFields {
    QString code;
    QVariant group; // CLASSE: a group code, or null
    QString name;
    QString unit;
    QString cost;       // "0.00"
    QString price;      // "0.00"
    QString commission; // plain number
    QString type;       // kTypeSale or kTypeInternal, or "" for neither (none: kTypeSale, as the upgrade fills it)
    QString stock;      // ESTGERAL, shown only
};

struct GroupName {
    int code = 0;
    QString name;
};

class ProductCatalogue {
public:
    ProductCatalogue();

    // Opens the products ordered by code and the groups by name; the first product is
    // current. Throws DatabaseError.
    void open();
    void close();
    Dataset& products() { return m_ds; }
    const QVector<GroupName>& groups() const { return m_groups; }

    // The fields of the current product, or of the new one "Novo" began.
    ProductFields fields() const;
    bool editingNew() const { return m_newId.isValid(); }
    // ID of what the fields show (the new one's drawn number too); invalid when nothing.
    QVariant shownId() const;

    // "Novo": draws the next product number, which is both the ID and the proposed code.
    // Nothing is written until the product is saved with a name. Throws DatabaseError when
    // the number cannot be drawn (the fields then show the first product).
    ProductFields startNew();
    // Leaves a new product unsaved.
    void discardNew() { m_newId = QVariant(); m_newCode.clear(); }

    // "Confirme Cadastro Alteração": writes the fields to the current product, or inserts
    // the new one. Returns "" when saved (or nothing changed), else the message to show;
    // nothing is written then. A new product, or a changed code, that another product
    // already has is refused. Throws DatabaseError when the database refuses the write.
    QString save(const ProductFields& f);

    // Grid row / search: the new product, if any, is left unsaved.
    void moveTo(int row);
    // The product with that ID becomes current (the grid's row is found by its ID, since a
    // save reads the rows again in code order); false (nothing moves) when it is gone.
    bool moveToId(const QVariant& id);
    // Makes the product with that code current; false (nothing moves) when none.
    bool locate(const QString& code);

    // "Excluir" may ask: false when the product's code is blank (nothing to delete).
    bool canDelete() const;
    // Deletes the current product and its whole stock card in one transaction; a new
    // product is just left unsaved. The first product becomes current. When another product
    // has the same code, the stock card is that product's too and stays: the message says
    // so (otherwise ""). Throws DatabaseError (nothing is deleted then).
    QString removeCurrent();

private:
    void readGroups();
    bool showId(const QVariant& id);

    Dataset m_ds;
    QVector<GroupName> m_groups;
    QVariant m_newId;
    QString m_newCode;
};

// Reads an amount field ("" is none: null). False when the text is not a number the money
// type holds.
bool ReadAmount(const QString& text, QVariant* out);

}
