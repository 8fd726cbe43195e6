#include "core/data/UnitTabela.h"

#include "core/text/Money.h"
#include "core/data/Sql.h"
#include "core/text/NumberFormat.h"
#include "core/text/TextPad.h"

#include <map>
#include <memory>

TTabela* Tabela = nullptr;

QString ClientNameOrUndeclared(const QVariant& clientCode)
{
    try {
        bool ok = false;
        const int code = clientCode.toString().trimmed().toInt(&ok);
        const QVariant name = ScalarSql("SELECT FIRST 1 NOME FROM CLIENTES WHERE CODIGO = ? ORDER BY ID",
                                        {ok ? code : 0});
        if (name.isValid())
            return name.toString();
    } catch (const DatabaseError&) {
    }
    return QStringLiteral("Nao Declarado");
}

namespace {
// A display field that reads a name from another table by code. Values are cached until
// the dataset changes, so a grid repainting does not query again; no dataset moves.
void addLookup(Dataset& ds, const QString& name, const QString& keyField, const QString& sql)
{
    auto cache = std::make_shared<std::map<QString, QVariant>>();
    ds.addListener([cache] { cache->clear(); });
    ds.addCalculatedField(name, [cache, keyField, sql](const Dataset& d, int row) -> QVariant {
        const QVariant key = d.value(row, keyField);
        if (key.isNull())
            return QVariant();
        const QString k = key.toString();
        auto it = cache->find(k);
        if (it != cache->end())
            return it->second;
        QVariant v;
        try {
            v = ScalarSql(sql, {key});
        } catch (const DatabaseError&) {
        }
        (*cache)[k] = v;
        return v;
    });
}
}

TTabela::TTabela()
{
    Tabela = this;

    for (auto [ds, fields] : std::vector<std::pair<Dataset*, QStringList>>{
             {&TabDespesas, {"VALOR"}},
             {&TabTipos, {"VALOR"}},
             {&TabVendedor, {"ALUGUEL", "SALARIO"}},
             {&TabFatura, {"VALOR"}},
             {&TabVales, {"DEBITO", "CREDITO"}},
             {&TabServico, {"VALOR"}},
             {&TabCouver, {"VALOR", "VALOR2"}},
             {&TabMesa, {"VALOR", "tot"}},
             {&TabCabMesa, {"VALOR"}},
             {&TabPagFic, {"VALOR"}},
             {&TabRecFic, {"VALOR"}},
             {&TabKitMaster, {"VALOT"}},
             {&TabProd, {"VALOR", "CUSTO"}},
             {&TabEstFic, {"VALOR"}},
             {&TabRecArq, {"VALOR", "JUROS", "VALOR1", "VALOR2", "VALOR3"}},
             {&TabForma, {"VALOR", "VALOR1", "VALOR2"}}})
        for (const QString& f : fields)
            ds->setDisplayMask(f, "0.00");

    TabMesa.addCalculatedField("tot", [](const Dataset& d, int row) -> QVariant {
        const std::optional<Money> line = ProductOf(d.value(row, "QUANT").toDouble(), d.value(row, "VALOR").toDouble());
        return line ? QVariant(line->toDouble()) : QVariant(OutOfRangeMark());
    });
    TabMesa.addCalculatedField("CODIGONOME", [](const Dataset& d, int row) -> QVariant {
        return PadRight(d.value(row, "CODIGO").toString(), 14) + " " + d.value(row, "NOMEP").toString();
    });

    TabCabMesa.addCalculatedField("Estado", [](const Dataset& d, int row) -> QVariant {
        return d.value(row, "STATUS").toInt() != 0 ? QStringLiteral("Fechada") : QStringLiteral("Aberta");
    });
    TabCabMesa.addCalculatedField("EDelivery", [](const Dataset& d, int row) -> QVariant {
        return d.value(row, "DELIVERY").toDouble() != 0 ? QStringLiteral("Delivery") : QString();
    });
    {
        auto cache = std::make_shared<std::map<QString, QString>>();
        TabCabMesa.addListener([cache] { cache->clear(); });
        TabCabMesa.addCalculatedField("NomeCliente", [cache](const Dataset& d, int row) -> QVariant {
            const QString k = d.value(row, "CLIENTE").toString();
            auto it = cache->find(k);
            if (it == cache->end())
                it = cache->emplace(k, ClientNameOrUndeclared(k)).first;
            return it->second;
        });
    }
    addLookup(TabCabMesa, "Nome", "VENDEDOR", "SELECT FIRST 1 NOME FROM VENDEDOR WHERE CODIGO = ? ORDER BY CODIGO");

    TabProd.addCalculatedField("Valor2", [](const Dataset& d, int row) -> QVariant {
        return FormatFloat("0.00", d.value(row, "VALOR").toDouble()).trimmed();
    });
    addLookup(TabProd, "NomeCusto", "CLASSE", "SELECT FIRST 1 NOME FROM TIPOS WHERE CODIGO = ? ORDER BY CODIGO");
    addLookup(TabKitProd, "NOME", "CODPROD", "SELECT FIRST 1 NOME FROM PRODUTOS WHERE CODIGO = ? ORDER BY ID");

    TabServico.addCalculatedField("LIBERADO", [](const Dataset& d, int row) -> QVariant {
        return d.value(row, "TIPO").toInt() == 1 ? QStringLiteral("SIM") : QStringLiteral("NAO");
    });
}

TTabela::~TTabela()
{
    if (Tabela == this)
        Tabela = nullptr;
}

std::vector<Dataset*> TTabela::all()
{
    return {&TabSenha,  &TabEmpresa,   &TabCliente,  &TabForne,    &TabDespesas, &TabTipos,     &TabTipBaixa,
            &TabVendedor, &TabFatura,  &TabVales,    &TabServico,  &TabCouver,   &TabContData,  &TabContCaixa,
            &TabMesa,   &TabCabMesa,   &TabPagFic,   &TabRecFic,   &TabKitProd,  &TabKitMaster, &TabProd,
            &TabEstFic, &TabRecArq,    &TabPagArq,   &TabCheques,  &TabForma,    &TabHistorico};
}

void TTabela::closeAll()
{
    for (Dataset* d : all())
        d->close();
}
