#include "sales/UnitImpProm2.h"

#include "core/report/ReportOutput.h"

#include <QColor>

TFormImpProm2::TFormImpProm2(const checkout::PromissoryNote& note)
{
    setPage(report::PageSize::Letter, report::Orientation::Portrait, {10, 10, 10, 10});
    setReportTitle(QStringLiteral("Nota Promissória"));
    const double w = bodyWidth();
    auto& d = detail(145);

    // Company block.
    d.text(0, 0, note.companyName).bold().size(12).name("CompanyName");
    d.text(0, 6, note.address);
    d.text(0, 11, note.city);
    d.text(60, 11, note.state);
    d.text(0, 16, note.cnpj);

    // The cream strip with the title and the amount.
    d.box(0, 24, w, 14).fill(QColor(255, 251, 214)).rounded(2);
    d.text(4, 27, "NOTA PROMISSÓRIA").bold().size(18);
    d.text(w - 60, 28, "R$").bold().size(14);
    d.text(w - 50, 28, 46, note.amountText()).bold().size(14).right().name("Amount");

    // The note's text.
    const QStringList lines = note.textLines();
    for (int i = 0; i < lines.size(); ++i)
        d.text(0, 44 + 10 * i, w, lines[i]).size(10).wrap(10).name(QString("Text%1").arg(i + 1));

    // Title box and client box.
    d.box(0, 88, 95, 30);
    const QStringList captions = {"Num. Duplicata", "Valor da Promissória", "Data da Emissao", "Data do Vencimento"};
    const QStringList values = {note.titleNumber, note.amountText(), note.issuedText(), note.dueText()};
    for (int i = 0; i < 4; ++i) {
        d.text(2, 90 + 7 * i, captions[i]).bold();
        d.text(50, 90 + 7 * i, 43, values[i]).right();
    }
    d.box(100, 88, w - 100, 30);
    const QStringList client = {note.clientName, note.clientCpf, note.clientAddress, note.clientCity};
    for (int i = 0; i < 4; ++i)
        d.text(102, 90 + 7 * i, w - 104, client[i]);

    // Guarantors.
    d.hline(0, 135, 85);
    d.text(0, 137, "Avalista 1:");
    d.hline(w - 86, 135, 86);
    d.text(w - 86, 137, "Avalista 2:");
}

void ShowPromissoryNote(const checkout::PromissoryNote& note, QWidget* parent)
{
    TFormImpProm2 form(note);
    report::Preview(form, parent);
}
