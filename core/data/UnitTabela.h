#pragma once
#include "core/data/Dataset.h"

#include <QDate>
#include <vector>

// A row of the staging table in which reports build their lines.
struct BalanceteRow {
    QString Duplicata;
    int Codigo = 0;
    QString Cliente;
    QDate Emissao, Vencimento, baixa;
    double Valor = 0, Juros = 0, Custo = 0;
    double Ent = 0, Sai = 0, Saida = 0, Entrada = 0;
    QDate DATA;
    QString Historico;
    double Anterior = 0;
    QString Nome, Classe, Unidade, Tipo;
    double Minimo = 0;
};

// The tables data module: one dataset per table (all but AGENDAMENTO), each opened by the
// window that uses it. Inserts take their ID from the table's generator at once.
class TTabela {
public:
    TTabela();
    ~TTabela();

    Dataset TabSenha{"MORLEST", "MORLEST"};
    Dataset TabEmpresa{"EMPRESA"};
    Dataset TabCliente{"CLIENTES", "CLIENTES"};
    Dataset TabForne{"FORNECEDOR", "FORNECEDOR"};
    Dataset TabDespesas{"DESPLOJA", "DESPLOJA", "CAIXA"};
    Dataset TabTipos{"TIPOS", "TIPOS", "CODIGO"};
    Dataset TabTipBaixa{"TIPBAIXA", "TIPBAIXA", "CODIGO"};
    Dataset TabVendedor{"VENDEDOR", "VENDEDOR", "CODIGO"};
    Dataset TabFatura{"FATURA", "FATURA", "NOTA"};
    Dataset TabVales{"VALES", "VALES", "CODIGO"};
    Dataset TabServico{"SERVICO", "SERVICO", "CAIXA"};
    Dataset TabCouver{"COUVER", "COUVER", "CODIGO"};
    Dataset TabContData{"CONTDATA", "CONTDATA", "CAIXA"};
    Dataset TabContCaixa{"CONTCAIXA", "CONTCAIXA", "CAIXA"};
    Dataset TabMesa{"MESA", "MESA", "MESA"};
    Dataset TabCabMesa{"CABMESA", "CABMESA"};
    Dataset TabPagFic{"PAGFIC", "PAGFIC", "CODIGO"};
    Dataset TabRecFic{"RECFIC", "RECFIC", "CODIGO"};
    Dataset TabKitProd{"KITPROD", "KITPROD", "CODIGO"};
    Dataset TabKitMaster{"KITMASTER", "KITMASTER", "CODIGO"};
    Dataset TabProd{"PRODUTOS", "PRODUTOS"};
    Dataset TabEstFic{"ESTFIC", "ESTFIC", "CODIGO"};
    Dataset TabRecArq{"RECARQ", "RECARQ", "DUPLICATA"};
    Dataset TabPagArq{"PAGARQ", "PAGARQ", "DUPLICATA"};
    Dataset TabCheques{"CHEQUES", "CHEQUES", {}, "QGeraID"};
    Dataset TabForma{"FORMAPAGA"};
    Dataset TabHistorico{"HISTORICO", "HISTORICO"};

    std::vector<BalanceteRow> TabBalancete;

    // Every dataset, for closing them all (data reset, tests).
    std::vector<Dataset*> all();
    void closeAll();
};

// The program's single instance of the tables module.
extern TTabela* Tabela;

// Name of the client with that code, or "Nao Declarado"; its own read, so no dataset moves.
QString ClientNameOrUndeclared(const QVariant& clientCode);
