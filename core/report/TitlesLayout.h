#pragma once
#include "core/report/Report.h"

#include <memory>

// Titles (receivable or payable) staged in the report staging table, grouped by one of
// their dates: one line per title (title, code, name, the three dates, value, interest,
// type), "TOTAL DO DIA" after each date and "TOTAL GERAL" at the end. Amounts are added in
// cents; the day totals restart after each day, every total after the summary, so a print
// started from the preview counts from zero. Letter, portrait.
namespace report {

struct TitlesLayoutSpec {
    QString heading;        // the title line, "Contas a Pagar - Relatório de Baixa"
    QString nameCaption;    // the name column's heading, "FORNECEDOR" or "CLIENTE"
    QString groupField;     // the staged date the lines are grouped on, "Baixa"
    QString groupCaption;   // "DATA DA BAIXA"
};

class TitlesLayout : public Layout {
public:
    TitlesLayout(const TitlesLayoutSpec& spec, std::shared_ptr<const RowSource> rows);

    Element* companyCaption = nullptr;  // the company's name, after "EMPRESA"
    Element* periodLine = nullptr;      // "dd/mm/yy A dd/mm/yy", after "PERIODO"
};

// The text a staged date prints: the date, or "  /  /" when there is none.
QString TitleDateText(const Row& row, const QString& field);

}  // namespace report
