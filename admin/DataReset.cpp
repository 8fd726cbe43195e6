#include "admin/DataReset.h"

#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"

const std::array<ResetGroup, kResetGroupCount>& ResetGroupsInOrder()
{
    static const std::array<ResetGroup, kResetGroupCount> order{
        ResetGroup::Products, ResetGroup::StockCard, ResetGroup::Receivables,
        ResetGroup::Payables, ResetGroup::Services,  ResetGroup::Cash,
    };
    return order;
}

QStringList ResetGroupTables(ResetGroup group)
{
    switch (group) {
    case ResetGroup::Products:
        return {"PRODUTOS", "ESTFIC", "TIPBAIXA", "KITMASTER", "KITPROD"};
    case ResetGroup::StockCard:
        return {"ESTFIC"};
    case ResetGroup::Receivables:
        return {"RECARQ", "RECFIC"};
    case ResetGroup::Payables:
        return {"PAGARQ", "PAGFIC"};
    case ResetGroup::Services:
        return {"SERVICO"};
    case ResetGroup::Cash:
        break;
    }
    return {"DESPLOJA", "FATURA", "VALES", "CONTDATA", "CONTCAIXA"};
}

QString NormaliseResetMark(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("S") || t == QLatin1String("N"))
        return text;
    return QStringLiteral("N");
}

bool IsResetMarked(const QString& text)
{
    return text == QLatin1String("S");
}

namespace {

const QString kZeroStock = QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = 0");
const QString kNewCashControl = QStringLiteral("INSERT INTO CONTCAIXA (ID, CAIXA, NUMEDADOR) VALUES (?, 0, 0)");

bool Processed(const ResetRequest& r, ResetGroup g)
{
    return r[g] && (g != ResetGroup::Products || r.productsConfirmed);
}

void CloseResetDatasets()
{
    if (!Tabela)
        return;
    TTabela& t = *Tabela;
    for (Dataset* d : {&t.TabProd, &t.TabEstFic, &t.TabRecArq, &t.TabRecFic, &t.TabCliente, &t.TabForne,
                       &t.TabEmpresa, &t.TabTipos, &t.TabDespesas, &t.TabVendedor, &t.TabTipBaixa, &t.TabServico,
                       &t.TabVales, &t.TabContData, &t.TabContCaixa, &t.TabKitMaster, &t.TabKitProd, &t.TabPagArq,
                       &t.TabPagFic, &t.TabFatura})
        d->close();
}

} // namespace

ResetResult RunDataReset(const ResetRequest& r, const ResetFaultHook& fault)
{
    ResetResult result;
    CloseResetDatasets();
    QStringList emptied;
    try {
        RunInTransaction([&] {
            emptied.clear();
            for (ResetGroup g : ResetGroupsInOrder()) {
                if (!Processed(r, g))
                    continue;
                // Table names come from the fixed lists above only.
                for (const QString& table : ResetGroupTables(g)) {
                    if (fault)
                        fault(table);
                    ExecSql(QStringLiteral("DELETE FROM ") + table);
                    emptied << table;
                }
                if (g == ResetGroup::StockCard)
                    ExecSql(kZeroStock);
                if (g == ResetGroup::Cash)
                    ExecSql(kNewCashControl, {NextGeneratorId(QStringLiteral("CONTCAIXA"))});
            }
        });
    } catch (const DatabaseError& e) {
        result.message = QStringLiteral("Não foi possível zerar os arquivos; nenhum arquivo foi alterado.\r\n") +
                         e.text();
        return result;
    }
    result.ok = true;
    result.tables = emptied;
    return result;
}
