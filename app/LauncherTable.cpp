#include "app/LauncherTable.h"

#include "core/data/UnitTabela.h"

namespace {
using K = AccessKind;
using A = LaunchAction;

const QString kPrincipal = QStringLiteral("Principal");
const QString kRel1 = QStringLiteral("Relatórios 1");
const QString kRel2 = QStringLiteral("Relatórios 2");
const QString kFunc = QStringLiteral("Funcionarios");
const QString kCad = QStringLiteral("Cadastros");
const QString kEst = QStringLiteral("Estoque");
const QString kPagar = QStringLiteral("C. Pagar");
const QString kReceber = QStringLiteral("C. Receber");
const QString kConfig = QStringLiteral("Configuração");
const QString kSair = QStringLiteral("Sair");

LauncherDef L(const char* name, const QString& caption, const QString& tab, const QString& group,
              const char* windowClass, AccessRule access, const char* icon, const QString& tip,
              LaunchAction action = A::OpenWindow)
{
    return LauncherDef{QString::fromLatin1(name), caption, tab, group, QString::fromLatin1(windowClass),
                       access, action, QString::fromLatin1(icon), tip};
}

constexpr AccessRule open{K::Open, 0};
constexpr AccessRule manager{K::ManagerOnly, 0};
constexpr AccessRule managerOrReauth{K::ManagerOrReauthManager, 0};
constexpr AccessRule reauth{K::AlwaysReauthManager, 0};
constexpr AccessRule bit(int b) { return {K::ManagerOrBit, b}; }
// The product registry: the user's own bit 4, or someone holding it signs in (no manager pass).
constexpr AccessRule productRight{K::OwnBitOrReauthBit, 4};

LauncherDef leave(const char* name, const QString& caption, const QString& tab, const QString& group)
{
    return L(name, caption, tab, group, "", open, "exit", "Fecha o sistema.", A::Leave);
}

std::vector<LauncherDef> build()
{
    const QString vendas = "Vendas";
    const QString relatorios1 = "Relatorios";
    const QString relatorios2 = "Relatórios";
    const QString func = "Controle Funcionarios";
    const QString cad = "Cadastros";
    const QString est = "Estoque";
    const QString pagar = "Contas a Pagar";
    const QString receber = "Contas a Receber";
    const QString config = "Configurações";
    return {
        // Principal
        L("BtnServicosVendas", "Serviços Vendas", kPrincipal, vendas, "TFormBalcao", open, "sale",
          "Abre a venda no balcão: comandas, serviços e produtos.", A::CounterSale),
        L("BtnAgendaServicos", "Agenda de Serviços", kPrincipal, vendas, "TfrmAgenda", open, "agenda",
          "Abre a agenda de serviços dos profissionais."),
        L("BtnAbrirFecharCaixa", "Abrir / Fechar mov. Caixa", kPrincipal, vendas, "TFormAbrFec", bit(1), "cash",
          "Abre ou fecha o movimento do caixa."),
        L("BtnCadastroProdutos", "Cadastro Produtos", kPrincipal, vendas, "TFormProd", productRight, "product",
          "Cadastro de produtos e serviços."),
        L("BtnCadastroClientes", "Cadastro Clientes", kPrincipal, vendas, "TFormCliente", open, "client",
          "Cadastro de clientes."),
        L("BtnImprimirMovCaixa", "Imprimir Mov Caixa", kPrincipal, vendas, "TFormFecha", bit(2), "print",
          "Imprime o fechamento do movimento do caixa."),
        L("BtnMovimentaEstoque", "Movimenta Estoque (Ent/Sai)", kPrincipal, vendas, "TFormMovEst", bit(32), "stock",
          "Entrada e saída manual de estoque."),
        L("BtnControleDespesas", "Controle de Despesas", kPrincipal, vendas, "TFormDesp", manager, "expense",
          "Despesas do dia, com o caixa aberto.", A::DailyExpenses),
        L("BtnAlterarLancamento", "Alterar Lançamento", kPrincipal, vendas, "TFormAltLan", bit(1), "edit",
          "Altera os lançamentos de estoque."),
        leave("BtnSairPrincipal", "Sair do Sistema", kPrincipal, kSair),

        // Relatórios 1
        L("BtnEncerramentoDia", "Encerramento do dia", kRel1, relatorios1, "TFormFecha", bit(1), "print",
          "Relatório de encerramento do caixa."),
        L("BtnFaturamentoPeriodo", "Faturamento por Período", kRel1, relatorios1, "TFormFecMes", open, "report",
          "Faturamento por faixa de caixas."),
        L("BtnSaidaPorCliente", "Saida por cliente", kRel1, relatorios1, "TFormFicCli", open, "report",
          "Movimento de produtos por cliente."),
        L("BtnVendaDia", "Venda do Dia", kRel1, relatorios1, "TFormVenDia", bit(2), "report",
          "Vendas do dia."),
        L("BtnComissaoServicos", "Comissão por Serviços", kRel1, relatorios1, "TFormComissao", manager, "money",
          "Comissões dos profissionais."),
        L("BtnRelatorioDespesas", "Relatório Despesas", kRel1, relatorios1, "TFormRelDesp", open, "expense",
          "Relatório de despesas."),
        L("BtnTabelaVendas", "Tabela de Vendas", kRel1, relatorios1, "TFormVenda", open, "list",
          "Tabela de preços de venda."),
        L("BtnAniversariante", "Aniversariante do dia", kRel1, relatorios1, "TFormAniv", open, "birthday",
          "Clientes que fazem aniversário."),
        L("BtnClientesSumidos", "Clientes Sumidos", kRel1, relatorios1, "TFormRetornam", open, "client",
          "Clientes que deixaram de vir."),
        L("BtnProgramarRetorno", "Programar retorno Cliente", kRel1, relatorios1, "TFormVisHisto", open, "agenda",
          "Retornos programados dos clientes."),
        // Launch operations that the older Windows installations' ribbon did not carry get a
        // place on their area's tab.
        L("BtnApuracaoClasse", "Apuração por Classe", kRel1, relatorios1, "TFormApura", manager, "chart",
          "Resultado das vendas por classe de produto."),
        leave("BtnSairRelatorios1", "Sair do Sistema", kRel1, kSair),

        // Relatórios 2
        L("BtnListagemClientes", "Listagem Clientes", kRel2, relatorios2, "TFormRelCli", open, "list",
          "Listagem de clientes."),
        L("BtnSaidaFornecedor", "Rel. saida p/Fornecedor", kRel2, relatorios2, "TFormRelFor", open, "supplier",
          "Listagem de fornecedores."),
        L("BtnGerarEmails", "Gerar endereço e-mails", kRel2, relatorios2, "TFormEmails", open, "mail",
          "Lista de endereços de e-mail dos clientes."),
        L("BtnEtiquetaCodBarra", "Etiqueta Cod Barra", kRel2, relatorios2, "TFormEtiqueta", open, "barcode",
          "Etiquetas com código de barras."),
        L("BtnMalaDireta", "Mala Direta (Etiquetas)", kRel2, relatorios2, "TFormMalaDir", open, "mail",
          "Etiquetas de endereço dos clientes."),
        L("BtnEtiquetasRetorno", "Etiquetas de Retorno", kRel2, relatorios2, "TFormHistEtiq", open, "barcode",
          "Etiquetas dos clientes com retorno programado."),
        L("BtnEmailsRetorno", "E-mails de Retorno", kRel2, relatorios2, "TFormHistemail", open, "mail",
          "E-mails dos clientes com retorno programado."),
        leave("BtnSairRelatorios2", "Sair Sistema", kRel2, QString()),

        // Funcionarios
        L("BtnCadastroProfissionais", "Cadastro de Profissionais", kFunc, func, "TFormVendedor", managerOrReauth,
          "staff", "Cadastro dos profissionais."),
        L("BtnControleVales", "Controle de vales", kFunc, func, "TFormDebCreFunc", managerOrReauth, "money",
          "Débitos e créditos dos profissionais."),
        L("BtnFichaMovimentoFunc", "Ficha de movimento", kFunc, func, "TFormValeFic", managerOrReauth, "report",
          "Ficha de movimento dos profissionais."),
        L("BtnCodigosServico", "Códigos de Serviço", kFunc, func, "TFormCouver", reauth, "list",
          "Códigos de serviço das comissões."),
        leave("BtnSairFuncionarios", "Sair Sistema", kFunc, kSair),

        // Cadastros
        L("BtnGraficos", "Gráficos", kCad, cad, "TFormGraficos", open, "chart", "Gráficos de vendas."),
        L("BtnCadastroEmpresa", "Cadastro da empresa", kCad, cad, "TFormEmpresa", open, "company",
          "Dados da empresa."),
        // The catalogue's second button is open to every user; only "Cadastro Produtos" asks bit 4.
        L("BtnCadastroProdutos2", "Cadastro produtos", kCad, cad, "TFormProd", open, "product",
          "Cadastro de produtos e serviços."),
        L("BtnCadastroClientes2", "Cadastro Clientes", kCad, cad, "TFormCliente", open, "client",
          "Cadastro de clientes."),
        L("BtnCadastroFornecedor", "Cadastro Fornecedor", kCad, cad, "TFormForne", managerOrReauth, "supplier",
          "Cadastro de fornecedores."),
        L("BtnGrupoCategorias", "Grupo  Categorias", kCad, cad, "TFormTipos", manager, "list",
          "Grupos e categorias de produtos."),
        L("BtnFormaPagamento", "Forma de Pagamento", kCad, cad, "TFormFPaga", open, "money",
          "Formas de pagamento."),
        L("BtnComposicaoServicos", "Composição de Serviços", kCad, cad, "TfrmComposicoes", open, "product",
          "Composições de serviços."),
        L("BtnManutencaoSenhas", "Manutenção de Senhas", kCad, cad, "TFormManSen", managerOrReauth, "key",
          "Usuários, senhas e permissões."),
        leave("BtnSairCadastros", "Sair Sistema", kCad, kSair),

        // Estoque
        L("BtnImprimirEstoque", "Imprimir Estoque", kEst, est, "TFormImpRap", bit(32), "print",
          "Valor do estoque."),
        L("BtnMovEstoque", "Mov Estoque (Ent/Sai)", kEst, est, "TFormMovEst", bit(32), "stock",
          "Entrada e saída manual de estoque."),
        L("BtnFichaMovimentoEst", "Ficha de Movimento", kEst, est, "TFormFicMov2", bit(32), "report",
          "Ficha de movimento do produto."),
        L("BtnListagemProdutos", "Listagem dos Produtos", kEst, est, "TFormListGeral", open, "list",
          "Listagem dos produtos."),
        L("BtnRelatorioEntrada", "Relatorio de Entrada", kEst, est, "TFormEntrada", bit(32), "report",
          "Entradas de estoque."),
        L("BtnRelatorioSaida", "Relatorio de Saida", kEst, est, "TFormRelSai", bit(32), "report",
          "Saídas de estoque."),
        L("BtnAtualizaPrecos", "Atualiza Preços", kEst, est, "TFormAtuPreco", open, "money",
          "Atualiza preços de venda ou custos por percentual."),
        L("BtnEtiquetasSimples", "Etiquetas Simples", kEst, est, "TFormEtiqsimples", open, "barcode",
          "Etiquetas simples com preço e código de barras."),
        L("BtnEstoqueMinimo", "Estoque Mínimo", kEst, est, "TFormEstMin", manager, "stock",
          "Produtos abaixo do estoque mínimo."),
        leave("BtnSairEstoque", "Sair Sistema", kEst, kSair),

        // C. Pagar
        L("BtnCadastroTitulos", "Cadastro Titulos", kPagar, pagar, "TFormCadDupX", bit(16), "money",
          "Títulos a pagar."),
        L("BtnFichaMovimentoPagar", "Ficha de movimento", kPagar, pagar, "TFormFicMovX", open, "report",
          "Ficha de movimento do fornecedor."),
        L("BtnTitulosBaixados", "Titulos Baixados", kPagar, pagar, "TFormRelBaixaX", open, "report",
          "Títulos pagos no período."),
        L("BtnTitulosPeriodo", "Titulos por Periodo", kPagar, pagar, "TFormRelPeriodoX", open, "report",
          "Títulos a vencer no período."),
        L("BtnTitulosEmitidos", "Titulos Emitidos", kPagar, pagar, "TFormRelEmiX", open, "report",
          "Títulos emitidos no período."),
        L("BtnTitulosFornecedor", "Titulos p/fornecedor", kPagar, pagar, "TFormRelPorCliX", open, "supplier",
          "Títulos por fornecedor."),
        leave("BtnSairPagar", "Sair Sistema", kPagar, kSair),

        // C. Receber
        L("BtnControleReceber", "Controle C. Receber", kReceber, receber, "TFormCadDup", bit(8), "money",
          "Títulos a receber e conta corrente dos clientes."),
        L("BtnDebitosClientes", "Listagem Debitos Clientes", kReceber, receber, "TFormRelBaixa", bit(8), "report",
          "Clientes com débito."),
        L("BtnContaCorrenteClientes", "Listagem C/C Clientes", kReceber, receber, "TFormRelEmi", bit(8), "report",
          "Extrato da conta corrente do cliente."),
        L("BtnTipoPagamento", "Listagem por tipo pagamento", kReceber, receber, "TFormRelPag", open, "report",
          "Contas a receber por forma de pagamento."),
        L("BtnControleCheques", "Controle de Cheques", kReceber, receber, "TFormContChe", open, "money",
          "Cheques recebidos: consulta e impressão."),
        L("BtnTiposBaixa", "Tipos de Baixa", kReceber, receber, "TFormTipBaixa", reauth, "list",
          "Tipos de baixa dos títulos a receber."),
        L("BtnFichaMovimentoCliente", "Ficha de Movimento Cliente", kReceber, receber, "TFormFicMovRec", reauth,
          "report", "Ficha de movimento do cliente."),
        L("BtnTitulosPeriodoReceber", "Titulos por Periodo", kReceber, receber, "TFormRelPeriodo", reauth, "report",
          "Títulos a receber por período de vencimento."),
        L("BtnTitulosCliente", "Titulos por Cliente", kReceber, receber, "TFormRelPorCli", reauth, "client",
          "Títulos a receber por cliente."),
        leave("BtnSairReceber", "Sair Sistema", kReceber, kSair),

        // Configuração
        L("BtnConfiguraRede", "Configura Rede (IP Servidor)", kConfig, config, "TFormSetupRede", bit(8), "network",
          "Endereço do servidor do banco de dados."),
        L("BtnImagemCentral", "Altera Imagem Central do Sistema", kConfig, config, "", open, "picture",
          "Escolhe a imagem central do sistema.", A::ChangeCentralPicture),
        L("BtnInicializarArquivos", "Inicializar Arquivos", kConfig, config, "TFormLimpa", managerOrReauth, "erase",
          "Apaga os movimentos escolhidos."),
        L("BtnCancelarVendas", "Cancelar Vendas", kConfig, config, "TFormCancel", reauth, "cancel",
          "Cancela uma venda."),
        L("BtnBackupRestore", " Backup Restore", kConfig, config, "", open, "backup",
          "Cópia de segurança e restauração da base de dados.", A::BackupNotice),
        L("BtnConfiguracaoDesign", "Configuração design", kConfig, config, "TFormDesign", open, "design",
          "Cores e imagens do sistema."),
        L("BtnTrocarUsuario", "Trocar Usuário (Logon)", kConfig, config, "", open, "key",
          "Entra com outro usuário.", A::Relogin),
        L("BtnConfiguraImpressora", "Configura Impressora", kConfig, config, "TFormSetupImp", open, "print",
          "Impressora dos relatórios e cupons."),
        L("BtnLocalBanco", "Local do Banco de Dados", kConfig, config, "TFormRede", manager, "network",
          "Onde fica o banco de dados do programa."),
        L("BtnAjuda", "Ajuda", kConfig, config, "TFormAjuda", open, "list", "Ajuda do programa."),
        leave("BtnSairConfiguracao", "Sair do Sistema", kConfig, kSair),

        // Operations no ribbon control carries.
        L("ActRelogin", "Logon", "", "", "", open, "", "", A::Relogin),
        L("ActSetupImp", "Configura Impressora", "", "", "TFormSetupImp", open, "", ""),
        L("ActSetupImp2", "Configura Impressora", "", "", "TFormSetupImp", open, "", ""),
        L("ActApura", "Apuração por Classe", "", "", "TFormApura", manager, "", ""),
        L("ActRede", "Local do Banco de Dados", "", "", "TFormRede", manager, "", ""),
        L("ActEstMin", "Estoque Mínimo", "", "", "TFormEstMin", manager, "", ""),
        L("ActMalaDireta", "Mala Direta (Etiquetas)", "", "", "TFormMalaDir", open, "", ""),
        L("ActVisualizarArquivo", "Visualizar Arquivo", "", "", "TFormVisHisto", open, "", ""),
        L("ActGerarEtiquetas", "Gerar Etiquetas", "", "", "TFormHistEtiq", open, "", ""),
        L("ActGerarEmails", "Gerar Emails", "", "", "TFormHistemail", open, "", ""),
        L("ActTipBaixa", "Tipos de Baixa", "", "", "TFormTipBaixa", reauth, "", ""),
        L("ActFicMovRec", "Ficha de Movimento Cliente", "", "", "TFormFicMovRec", reauth, "", ""),
        L("ActRelPeriodo", "Titulos por Periodo", "", "", "TFormRelPeriodo", reauth, "", ""),
        L("ActRelPorCli", "Titulos por Cliente", "", "", "TFormRelPorCli", reauth, "", ""),
        L("ActCancel", "Cancelar Vendas", "", "", "TFormCancel", reauth, "", ""),
        L("ActComissao", "Comissão", "", "", "TFormComissao", reauth, "", ""),
        L("ActCouver", "Códigos de Serviço", "", "", "TFormCouver", reauth, "", ""),
        L("ActAtuPreco", "Atualiza Preços", "", "", "TFormAtuPreco", open, "", ""),
        L("ActAjuda", "Ajuda", "", "", "TFormAjuda", open, "", ""),
        L("ActAjuda2", "Ajuda", "", "", "TFormAjuda", open, "", ""),
        L("ActContChe", "Controle de Cheques", "", "", "TFormContChe", open, "", ""),
        L("ActBalcao", "Vendas Balcão", "", "", "TFormBalcao", open, "", "", A::CounterSale),
        L("ActBalcao2", "Vendas Balcão", "", "", "TFormBalcao", open, "", "", A::CounterSale),
        L("ActSair", "Sair", "", "", "", open, "", "", A::Leave),
    };
}
}

const std::vector<LauncherDef>& Launchers()
{
    static const std::vector<LauncherDef> all = build();
    return all;
}

const std::vector<RibbonTabDef>& RibbonTabs()
{
    static const std::vector<RibbonTabDef> tabs = {
        {"TabPrincipal", kPrincipal, {{"Vendas"}, {kSair}}},
        {"TabRelatorios1", kRel1, {{"Relatorios"}, {kSair}}},
        {"TabRelatorios2", kRel2, {{"Relatórios"}, {QString()}}},
        {"TabFuncionarios", kFunc, {{"Controle Funcionarios"}, {kSair}}},
        {"TabCadastros", kCad, {{"Cadastros"}, {kSair}}},
        {"TabEstoque", kEst, {{"Estoque"}, {kSair}}},
        // Two further groups of this tab hold nothing.
        {"TabPagar", kPagar, {{"Contas a Pagar"}, {QString()}, {QString()}, {kSair}}},
        {"TabReceber", kReceber, {{"Contas a Receber"}, {kSair}}},
        {"TabConfiguracao", kConfig, {{"Configurações"}, {kSair}}},
    };
    return tabs;
}

const LauncherDef* FindLauncher(const QString& objectName)
{
    for (const LauncherDef& d : Launchers())
        if (d.objectName == objectName)
            return &d;
    return nullptr;
}

std::vector<const LauncherDef*> GroupLaunchers(const QString& tab, const QString& group)
{
    std::vector<const LauncherDef*> r;
    for (const LauncherDef& d : Launchers())
        if (!d.tab.isEmpty() && d.tab == tab && d.group == group)
            r.push_back(&d);
    return r;
}

bool LauncherNeedsWindow(const LauncherDef& def)
{
    return def.action == LaunchAction::OpenWindow || def.action == LaunchAction::CounterSale ||
           def.action == LaunchAction::DailyExpenses;
}

bool CashRegisterOpen()
{
    Dataset& t = Tabela->TabContCaixa;
    t.open();
    struct CloseAfter {
        Dataset& d;
        ~CloseAfter() { d.close(); }
    } closeAfter{t};
    return !t.isEmpty() && t.asInt("CAIXA") != 0;
}
