/*
 * Writes the rows that the cash closing and reprint tests read, one insert per helper through
 * ExecSql with positional parameters, each id drawn from its table's own generator.
 * ResetRegisterTables empties the tables and adds the payment methods again, so it must run before
 * any other helper in a test. SeedRegister12 builds the shared register 12 fixture beside a
 * register 13 whose values must never show up in register 12's output. PdfText and Squeezed turn a
 * rendered PDF into trimmed, non-empty lines that the tests match whole.
 */
#include "ReportSeed.h"

#include "core/data/Sql.h"
#include "support/TestDatabase.h"

#include <QProcess>

namespace seed {

void ResetRegisterTables()
{
    testdb::ClearTables({"RECARQ", "SERVICO", "DESPLOJA", "CONTDATA", "ESTFIC", "FORMAPAGA", "PRODUTOS", "CLIENTES",
                         "FATURA", "CABMESA", "MESA", "VENDEDOR", "KITMASTER", "KITPROD"});
    // Method codes 1 to 4 are what the title prefixes "01" to "04" resolve to in the closing.
    AddMethod(1, "DINHEIRO");
    AddMethod(2, "CHEQUE");
    AddMethod(3, "CARTAO", "C");
    AddMethod(4, "A PRAZO", "N");
}

void AddMethod(int cd, const QString& name, const QString& bx)
{
    // VALOR starts at 0 on every method; one test overwrites it to check that the closing leaves
    // it alone.
    ExecSql("INSERT INTO FORMAPAGA (ID, NOME, VALOR, VALOR1, VALOR2, BX, CD) VALUES (GEN_ID(FORMAPAGA,1), ?, 0, 0, 0, ?, ?)",
            {name, bx, cd});
}

void OpenedRegister(int caixa, QDate date, double opening)
{
    ExecSql("INSERT INTO CONTDATA (ID, CAIXA, DATA, ABERTURA) VALUES (GEN_ID(CONTDATA,1), ?, ?, ?)",
            {caixa, date, opening});
}

void AddTitle(const QString& duplicata, int caixa, double valor, double juros)
{
    // Zero interest is stored as NULL, not 0; the expected 30,00 for title 03 shows that a NULL
    // JUROS adds nothing.
    ExecSql("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, CAIXA, VALOR, JUROS) "
            "VALUES (GEN_ID(RECARQ,1), ?, 7, 'ANA SOUZA', '2026-03-01', '2026-03-01', '2026-03-01', ?, ?, ?)",
            {duplicata, caixa, valor, juros == 0 ? QVariant() : QVariant(juros)});
}

void AddSettled(const QString& duplicata, int caixaBaixa, QDate due, double valor, double valor3, double juros)
{
    // The title was issued in register 5 (CAIXA) and settled in caixaBaixa; register 12's closing
    // lists the ones with CAIXABAIXA 12.
    ExecSql("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, CAIXA, CAIXABAIXA, VALOR, "
            "VALOR3, JUROS) VALUES (GEN_ID(RECARQ,1), ?, 8, 'BRUNO', '2026-01-10', ?, '2026-03-01', 5, ?, ?, ?, ?)",
            {duplicata, due, caixaBaixa, valor, valor3, juros});
}

void AddLedger(int caixa, int tipo, double valor)
{
    // Every ledger row shares the date and control number 101; only the register, type and value
    // vary.
    ExecSql("INSERT INTO SERVICO (ID, DATA, TIPO, VALOR, CONTROLE, CAIXA) VALUES (GEN_ID(SERVICO,1), '2026-03-01', ?, ?, "
            "101, ?)",
            {tipo, valor, caixa});
}

void AddExpense(int caixa, const QString& history, double valor)
{
    ExecSql("INSERT INTO DESPLOJA (ID, DATA, HISTORICO, VALOR, CAIXA) VALUES (GEN_ID(DESPLOJA,1), '2026-03-01', ?, ?, ?)",
            {history, valor, caixa});
}

void AddExit(int caixa, int nfiscal, const QString& comanda, const QString& code, const QString& history,
             int vendedor, double saida, double valor, QDate date, int cliente)
{
    // A control number of 0 is written as NULL; such rows stand for exits that are not sale lines.
    ExecSql("INSERT INTO ESTFIC (ID, DATA, HISTORICO, SAIDA, NFISCAL, VENDEDOR, VALOR, COMANDA, CAIXA, CLIENTE, CODIGO) "
            "VALUES (GEN_ID(ESTFIC,1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {date, history, saida, nfiscal == 0 ? QVariant() : QVariant(nfiscal), vendedor, valor, comanda, caixa,
             cliente, code});
}

void AddProduct(const QString& code, const QString& name)
{
    // Each product starts with 100 in stock.
    ExecSql("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL) VALUES (GEN_ID(PRODUTOS,1), ?, ?, 100)", {code, name});
}

void AddClient(int code, const QString& name)
{
    ExecSql("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES,1), ?, ?)", {code, name});
}

void AddInvoice(int nota, int caixa, QDate date, const QString& cliente, int codCliente, double valor)
{
    ExecSql("INSERT INTO FATURA (ID, NOTA, CAIXA, DATA, CLIENTE, CODCLIENTE, VALOR, VENDEDOR) "
            "VALUES (GEN_ID(FATURA,1), ?, ?, ?, ?, ?, ?, 5)",
            {nota, caixa, date, cliente, codCliente, valor});
}

void SeedRegister12()
{
    // Register 12 gets an opening of 100, titles of 52 and 30, two settlements, ledger rows of
    // type 6 (3) and type 2 (82), and expenses of 12,50 and 30. Register 13 gets 50, 999, 70, 9
    // and 25, values that no register 12 total contains.
    OpenedRegister(12, QDate(2026, 3, 1), 100);
    OpenedRegister(13, QDate(2026, 3, 2), 50);
    AddTitle("01-000101", 12, 50, 2);
    AddTitle("03-000102", 12, 30);
    AddTitle("01-000200", 13, 999);
    AddSettled("04-000090", 12, QDate(2026, 2, 15), 45, 40, 1);
    AddSettled("04-000091", 12, QDate(2026, 2, 20), 20, 0, 0.5);
    AddSettled("04-000092", 13, QDate(2026, 2, 21), 70, 0, 0);
    AddLedger(12, 6, 3);
    AddLedger(12, 2, 82);
    AddLedger(13, 6, 9);
    AddExpense(12, "LANCHE", 12.5);
    AddExpense(12, "MATERIAL DE LIMPEZA DA LOJA", 30);
    AddExpense(13, "TAXI", 25);
}

QString PdfText(const QString& pdfPath)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdfPath, "-"});
    // If pdftotext cannot start or does not finish within 30 s, the text is empty, and every later
    // contains check fails and prints the empty dump.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList Squeezed(const QString& text)
{
    QStringList out;
    for (const QString& line : text.split('\n')) {
        // simplified() trims each line and collapses every run of whitespace to one blank, so the
        // column spacing of the layout does not matter.
        const QString s = line.simplified();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

}  // namespace seed
