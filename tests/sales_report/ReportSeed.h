#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// Rows of the cash closing and reprint tests, written as the checkout and the receivables
// write them.
namespace seed {

// Empties every table the reports read and lists four payment methods, in this table
// order: 01 DINHEIRO, 02 CHEQUE, 03 CARTAO, 04 A PRAZO.
void ResetRegisterTables();

void AddMethod(int cd, const QString& name, const QString& bx = "S");
void OpenedRegister(int caixa, QDate date, double opening);
// A title of a sale closed in register caixa.
void AddTitle(const QString& duplicata, int caixa, double valor, double juros = 0);
// A receivable settled in register caixaBaixa.
void AddSettled(const QString& duplicata, int caixaBaixa, QDate due, double valor, double valor3, double juros);
void AddLedger(int caixa, int tipo, double valor);
void AddExpense(int caixa, const QString& history, double valor);
// A stock exit; nfiscal 0 writes no control number.
void AddExit(int caixa, int nfiscal, const QString& comanda, const QString& code, const QString& history,
             int vendedor, double saida, double valor, QDate date = QDate(2026, 3, 1), int cliente = 7);
void AddProduct(const QString& code, const QString& name);
void AddClient(int code, const QString& name);
void AddInvoice(int nota, int caixa, QDate date, const QString& cliente, int codCliente, double valor);

// Register 12 opened on 01/03/26 with 100: titles 01 (50 + 2 of interest) and 03 (30),
// two receivables settled there, discounts and expenses; and register 13 beside it.
void SeedRegister12();

// The text of a PDF file as pdftotext -layout reads it.
QString PdfText(const QString& pdfPath);
// Lines of a text with runs of blanks squeezed to one and trimmed.
QStringList Squeezed(const QString& text);

}  // namespace seed
