#pragma once
#include "core/report/Report.h"

#include <memory>

// The client and supplier listings share one page: a heading with the company and the
// date, and each row on three lines (code, name, address / city, state, zip, CNPJ, state
// registration / telephone, WhatsApp). The two lists differ in their titles and in which
// column is the telephone.
struct RegistryListTexts {
    QString title;        // "Listegem de Clientes"
    QString nameHeading;  // "NOME DO CLIENTE"
    QString phoneField;   // under "TELEFONE"
    QString whatsField;   // under "WhatsApp"
};

void BuildRegistryList(report::Layout& layout, const RegistryListTexts& texts, const QString& company,
                       std::shared_ptr<const report::RowSource> rows);
