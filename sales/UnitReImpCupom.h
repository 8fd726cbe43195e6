#pragma once
#include "core/data/Sql.h"
#include "core/report/Report.h"
#include "sales/ReceiptReprint.h"

#include <memory>

// The reprint of a sale (A4, portrait, Arial): the company, the sale's date, cash register,
// control number and client, its stock exits with their totals and the sale's total.
// The caller sets "Caixa" and "Cupom"; everything else is read when the title prints, so a
// print started from the preview reads the sale again.
//   TFormReImpCupom form;
//   form.setCaixa("12");
//   form.setCupom("101");
//   report::Preview(form, this);
class TFormReImpCupom : public report::Layout {
public:
    // Reads the company row. Throws DatabaseError.
    explicit TFormReImpCupom(QSqlDatabase db = AppDatabase());

    void setCaixa(const QString& caixa);
    void setCupom(const QString& cupom);
    QString caixa() const;
    QString cupom() const;
    // The title values "DATA" and "CLIENTE" as they stand (set again when the title prints).
    QString dataValue() const;
    QString clienteValue() const;

    // The sale as the last print read it.
    const reprint::SaleReprint& sale() const { return m_sale; }

private:
    bool loadSale();

    QSqlDatabase m_db;
    std::shared_ptr<report::TableRows> m_rows;
    reprint::SaleReprint m_sale;
    report::Element* m_data = nullptr;
    report::Element* m_caixa = nullptr;
    report::Element* m_cupom = nullptr;
    report::Element* m_cliente = nullptr;
};
