#include "ResultsSeed.h"

#include "core/report/ReportDocument.h"
#include "sales/ComandaClose.h"

#include <stdexcept>

namespace resultsfx {

void ResetSalon()
{
    for (const char* t : {"CLIENTES", "VENDEDOR", "PRODUTOS", "KITMASTER", "KITPROD", "ESTFIC", "CABMESA", "MESA",
                          "FORMAPAGA", "FATURA", "SERVICO", "RECARQ", "CHEQUES", "HISTORICO"})
        ExecSql(QString("DELETE FROM ") + t);
    ExecSql("UPDATE EMPRESA SET NUMERADOR = 123, EMPRESA = 'SALAO BELA', ENDERECO = 'RUA DAS FLORES, 10', "
            "CIDADE = 'CAMPINAS', ESTADO = 'SP', CNPJ = '12.345.678/0001-90'");
    const QString method = "INSERT INTO FORMAPAGA (ID, NOME, VALOR, BX, CD) VALUES (GEN_ID(FORMAPAGA,1), ?, 0, ?, ?)";
    ExecSql(method, {"DINHEIRO", "S", 1});
    ExecSql(method, {"CARTAO DE CREDITO", "C", 2});
    ExecSql(method, {"A PRAZO", "N", 3});
    ExecSql(method, {"CHEQUE", "S", 5});
    const QString client = "INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTES,1), ?, ?)";
    ExecSql(client, {7, "ANA SOUZA"});
    ExecSql(client, {8, "BRUNO D'ÁVILA"});
    const QString pro = "INSERT INTO VENDEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(VENDEDOR,1), ?, ?)";
    ExecSql(pro, {5, "CARLA"});
    ExecSql(pro, {6, "DIEGO"});
    const QString product = "INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, PESO, CUSTO, CLASSE, VALOR) "
                            "VALUES (GEN_ID(PRODUTOS,1), ?, ?, 100, 10, ?, ?, ?)";
    ExecSql(product, {"P1", "SHAMPOO", 10.0, 1, 25.0});
    ExecSql(product, {"P2", "CONDICIONADOR", 4.5, 2, 12.0});
    ExecSql(product, {"P3", "GRAMPO", 0.3, 1, 0.1});
}

int CloseSale(int cash, QDate date, int professional, int client, const std::vector<SaleLine>& lines,
              const std::vector<Payment>& payments, double paidBefore)
{
    ExecSql("UPDATE CONTCAIXA SET CAIXA = ?", {cash});
    const int comanda = ScalarSql("SELECT COALESCE(MAX(MESA), 0) + 1 FROM CABMESA").toInt() + 40;
    ExecSql("INSERT INTO CABMESA (ID, MESA, VENDEDOR, CLIENTE, VALOR) VALUES (GEN_ID(CABMESA,1), ?, ?, ?, ?)",
            {comanda, professional, client, paidBefore});
    for (const SaleLine& l : lines)
        ExecSql("INSERT INTO MESA (ID, MESA, CODIGO, NOMEP, QUANT, VALOR, FUNC) "
                "VALUES (GEN_ID(MESA,1), ?, ?, ?, ?, ?, ?)",
                {comanda, l.code, "ITEM " + l.code, l.quantity, l.unitValue, professional});
    checkout::CloseRequest r;
    r.comanda = comanda;
    r.clientCodeText = QString::number(client);
    for (size_t i = 0; i < payments.size() && i < r.payments.size(); ++i)
        r.payments[i] = {payments[i].method, payments[i].amount};
    r.discountText = "0";
    r.feeText = "0";
    r.openCashDate = date.toString("dd/MM/yy");
    r.today = date;
    const checkout::CloseResult res = checkout::CloseComanda(r);
    if (res.status != checkout::CloseResult::Status::Closed)
        throw std::runtime_error("the seed sale did not close: " + res.message.toStdString());
    return res.control;
}

void AddTitle(const QString& duplicata, int cash, QDate issued, double value, QDate due, QDate settled,
              int professional)
{
    const QVariant noDate(QMetaType::fromType<QDate>());
    ExecSql("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, CAIXA, "
            "VENDEDOR) VALUES (GEN_ID(RECARQ,1), ?, 7, 'ANA SOUZA', ?, ?, ?, ?, 0, ?, ?)",
            {duplicata, issued, due.isValid() ? QVariant(due) : QVariant(issued),
             settled.isValid() ? QVariant(settled) : noDate, value, cash,
             professional ? QVariant(professional) : QVariant(QMetaType::fromType<int>())});
}

RowList Rows(const QString& sql, const QVariantList& params)
{
    return testdb::RowStrings(sql, params);
}

RowList Bands(report::Layout& layout, bool withHeaders)
{
    using report::BandKind;
    const report::Document doc = report::Render(layout);
    RowList out;
    int seq = -1;
    QString line;
    bool keep = false;
    bool firstText = true;
    auto flush = [&] {
        if (keep && seq >= 0)
            out.push_back(line.toStdString());
    };
    for (const report::RenderedPage& page : doc.pages)
        for (const report::PlacedItem& it : page.items) {
            if (it.bandSeq != seq) {
                flush();
                seq = it.bandSeq;
                const char* letters = "THCGDsssFSP";
                const char letter = letters[static_cast<int>(it.band)];
                keep = withHeaders || (it.band != BandKind::PageHeader && it.band != BandKind::ColumnHeader);
                line = QString(QChar(letter)) + ":";
                firstText = true;
            }
            if (it.kind == report::PlacedItem::Kind::Text && !it.text.trimmed().isEmpty())
            {
                line += (firstText ? " " : "|") + it.text.trimmed();
                firstText = false;
            }
        }
    flush();
    return out;
}

}
