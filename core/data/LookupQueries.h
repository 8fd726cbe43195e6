#pragma once
#include "core/data/QueryRows.h"

#include <QString>
#include <QStringList>

// The lookups' queries and their result rules, without widgets: each lookup window binds
// its search field and grid to one of these. A lookup hands its choice back through
// Session().SelectedCode / SelectedProductCode when it closes, and returns it too.

// Pattern for the names' LIKE: the typed text (its first 400 characters) upper-cased,
// between two "%"; "%" and "_" typed by the user act as wildcards.
QString ContainsPattern(const QString& typed);

// The rows a lookup shows and the row under the grid's cursor.
class LookupList {
public:
    QueryRows& rows() { return m_rows; }
    const QueryRows& rows() const { return m_rows; }
    int current() const { return m_current; }
    // Moves the cursor (kept inside the rows read; -1 when there are none).
    void setCurrent(int row);
    QString currentText(const QString& column) const { return m_rows.text(m_current, column); }

protected:
    // Runs the query; the cursor goes to the first row.
    void reopen(const QString& sql, const QVariantList& params, int initialRows);
    void closeRows() { m_rows.close(); m_current = -1; }
    // The CODIGO under the cursor (emptyCode when there is none) goes to
    // Session().SelectedCode and is answered; the rows are closed.
    QString closeWithCode(const QString& emptyCode = QString());

    QueryRows m_rows;
    int m_current = -1;
};

// Rows read at once for a list without a row limit; the grid reads on as it scrolls.
constexpr int LookupFirstScreenRows = 32;

// Client search: the first fifty clients by code, then every client whose name contains
// the typed text in any letter case.
class ClientLookup : public LookupList {
public:
    static constexpr int OpeningLimit = 50;
    static const QStringList& GridColumns(); // CODIGO NOME CNPJ ENDERECO CIDADE FONE REF

    // Clears SelectedCode, lists the first fifty clients and stands on client 1 when listed.
    void open();
    // Upper-cases the text; an empty text changes nothing and answers false.
    bool search(const QString& typed);
    // SelectedCode := the code under the cursor ("" for an empty list); returns it.
    QString close();

    // The name search's statement (one bound value: ContainsPattern of the text).
    static QString SearchSql();
};

// Product search: products and services for sale (type "Vendas"), or compositions.
class ProductLookup : public LookupList {
public:
    enum class Kind { Products = 0, Compositions = 1 };
    static constexpr int ListLimit = 20;
    static const QStringList& GridColumns(); // CODIGO NOME VALOR

    struct Choice {
        QString code;        // SelectedCode
        QString productCode; // SelectedProductCode: compositions as "*" and the code
    };

    // The first twenty products for sale.
    void open();
    // The first twenty of the kind whose names contain the text (an empty text: any name).
    void setKind(Kind kind, const QString& typed);
    // Every row of the current kind whose name contains the text; empty text: no change.
    bool search(const QString& typed);
    Kind kind() const { return m_kind; }
    Choice currentChoice() const;
    // Writes both results from the row under the cursor and returns them.
    Choice close();

private:
    void run(const QString& typed, bool limited);
    Kind m_kind = Kind::Products;
};

// Supplier search: every supplier in name order; typing moves the cursor to the first
// name that begins with the text (case-sensitive), the list itself stays whole.
class SupplierLookup : public LookupList {
public:
    static const QStringList& GridColumns(); // CODIGO NOME CNPJ

    void open();
    // Upper-cases the text (not trimmed); true when a supplier was found and the cursor moved.
    bool locate(const QString& typed);
    QString close();
};

// Professional search: the first twenty by name, then at most twenty-five whose names
// contain the typed text.
class ProfessionalLookup : public LookupList {
public:
    static constexpr int OpeningLimit = 20;
    static constexpr int SearchLimit = 25;
    static const QStringList& GridColumns(); // CODIGO NOME

    void open();
    // Runs on every change, an empty text listing the first twenty-five.
    void search(const QString& typed);
    // SelectedCode := the code under the cursor, "0" for an empty list; returns it.
    QString close();
};

// Cash register picker: one row per date and cash register number found among the stock
// movements, register 0 left out, the newest first, at most ninety.
class CashRegisterLookup : public LookupList {
public:
    static constexpr int ListLimit = 90;
    static const QStringList& GridColumns(); // DATA CAIXA

    // Clears SelectedCode and lists the registers.
    void open();
    // The register number under the cursor as text ("" for an empty list).
    QString currentCash() const { return currentText("CAIXA"); }
    // A row was picked: SelectedCode := the number under the cursor; returns it.
    QString pick();
    // Closes the list and returns the number under the cursor (the second result).
    QString close();
};
