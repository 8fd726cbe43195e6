#pragma once
#include "core/ui/AppKeyHandler.h"
#include "sales/Comanda.h"

#include "core/ui/SalonDialog.h"
#include <QPointer>
#include <functional>
#include <memory>

class DatasetModel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QTimer;

namespace ui {
class Ribbon;
}

// What the return scheduling window gets for a line that asked for the client's return.
struct ReturnRequest {
    QString date;          // today, "dd/mm/yy"
    QString service;       // the name shown for the line
    QString professional;  // the professional's name
    int clientCode = 0;
    QString clientName;
};

// The windows the counter sale opens, each created, shown modally and freed. They are
// functions so that windows of other modules (the agenda, the client history, the return
// scheduling) can be plugged in by the program without this module calling them, and so
// that tests can put stand-ins in their place. A command whose window is not plugged in
// stays disabled.
struct CounterLinks {
    std::function<QString(QWidget*)> clientSearch;        // client code chosen ("" for none)
    std::function<QString(QWidget*)> professionalSearch;  // professional code chosen
    std::function<QString(QWidget*)> productSearch;       // SelectedProductCode
    std::function<void(QWidget*)> compositionPicker;      // leaves Tabela->TabKitMaster on the choice
    std::function<void(QWidget*)> comandaToReceive;       // leaves Tabela->TabCabMesa on the comanda
    std::function<void(QWidget*)> checkout;               // closes the comanda in Session().SelectedCode
    // Deletes the current comanda of Tabela->TabCabMesa after its own confirmation.
    std::function<void(QWidget*, const QString& servico, const QString& atendente, const QString& cliente,
                       const QString& valor)>
        deleteComanda;
    std::function<void(QWidget*)> cashRegister;           // open / close the cash register
    std::function<void(QWidget*)> cashReport;             // cash closing report
    std::function<void(QWidget*)> receiptReprint;
    std::function<void(QWidget*)> ticketSettings;
    std::function<void(QWidget*)> agenda;
    std::function<void(QWidget*)> clientPeriod;           // product movement by client
    std::function<void(QWidget*, const ReturnRequest&)> scheduleReturn;
};

// The links every new counter-sale window starts from: the sales windows and the lookups
// are filled in; the program plugs in the others as they exist.
CounterLinks& CounterWindowLinks();

// "Velkia - Controle de Vendas e Serviços": the counter sale. Comandas are opened by number
// (or "N" for the next one) and filled with lines; "Fechar Pagamento" hands one to the
// checkout. The logic lives in sales/Comanda.h; this window binds its fields to it.
class TFormBalcao : public TSalonDialog {
    Q_OBJECT
public:
    explicit TFormBalcao(QWidget* parent = nullptr, CounterLinks links = CounterWindowLinks());
    ~TFormBalcao() override;

    enum class TitleForm { A, B, C };

    // Field handlers (run by the focus moving between the fields; tests may call them).
    void Edit1Enter();
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Enter();
    void Edit3Exit();
    void Edit4Enter();
    void Edit8Exit();
    void BitBtn2Click();   // "&OK [F4]": adds the line
    void DBGrid2CellClick(int row);
    void DBGrid1DblClick();
    void SpeedButton4Click(); // Alt+A: reload
    void AtualizaClick();     // shows the current comanda
    void HistoricoClick();    // last-services panel

    // Ribbon commands.
    void dxBarLargeButton163Click(); // "Agenda de Serviços"
    void dxBarLargeButton59Click();  // "Pesquisa Produto"
    void dxBarLargeButton64Click();  // "Trocar Cliente"
    void dxBarLargeButton66Click();  // "Excluir Serviço"
    void dxBarLargeButton152Click(); // "Trocar Atendente"
    void dxBarLargeButton261Click(); // "Excluir Lançamento"
    void dxBarLargeButton263Click(); // "Pesquisa Composição"
    void dxBarLargeButton262Click(); // "Cliente p/periodo"
    void dxBarLargeButton272Click(); // "Abrir / Fechar mov. Caixa"
    void dxBarLargeButton273Click(); // "Imprimir Mov Caixa"
    void dxBarLargeButton274Click(); // "Reimprimir Cupom"
    void dxBarLargeButton276Click(); // "Configuração do Cupom"
    void dxBarLargeButton275Click(); // "Sair de Vendas"
    void BitBtn1Click();             // "Fechar Pagamento"

    // The register as the window knows it (also Session().OpenCashNumber / OpenCashDate).
    const comanda::CashState& cash() const { return m_cash; }
    QToolButton* ribbonButton(const QString& objectName) const;

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit8 = nullptr;
    QPushButton* BitBtn2 = nullptr;       // "&OK [F4]"
    QPushButton* BitBtn1 = nullptr;       // "Fechar Pagamento"
    QPushButton* SpeedButton4 = nullptr;  // "&Atualizar", outside the visible area
    QTableView* DBGrid2 = nullptr;        // comandas
    QTableView* DBGrid1 = nullptr;        // lines of the current comanda
    QLabel* LabelNome = nullptr;          // name label ("Nome do Serviço")
    QLabel* LabelTitulo = nullptr;        // lines title
    QLabel* LabelEmpresa = nullptr;
    QLabel* LabelEstadoCaixa = nullptr;   // "-- >  Caixa Aberto  <--"
    QLabel* LabelCaixa = nullptr;         // "Caixa N. 0000012  05/03/26"
    QLabel* LabelTotal = nullptr;
    QLabel* LabelServicosNaoLidos = nullptr; // over the comanda list while it could not be read
    QPlainTextEdit* DBMemo1 = nullptr;    // "Controle de Clientes": the client's notes
    QPlainTextEdit* MemoHistorico = nullptr; // "Quem Atendeu o cliente p/ultimo"
    ui::Ribbon* Ribbon = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void build();
    void buildRibbon();
    void readCash();
    bool cashClosed() const; // read, and closed
    void setCash(const comanda::CashState& cash);
    void openDatasets();
    void closeDatasets();
    void reloadComandas();
    QString comandaOrder() const;
    void filterLines(int number);
    void showTotal();
    void showTitle(TitleForm form);
    void showComanda(TitleForm form);
    void syncGrids();
    void clearHistory();
    void openNewComanda(int number);
    void settleItem(const comanda::Item& item);
    void runCashCommand(int bit, const std::function<void(QWidget*)>& window);
    QString message(const QString& text, const QString& mode = "1", const QString& style = "");
    void databaseError(const QString& what, const DatabaseError& e);
    void enterHandler(QWidget* w);
    void exitHandler(QWidget* w);
    int currentNumber() const;

    CounterLinks m_links;
    comanda::CashState m_cash;
    bool m_cashKnown = false;      // m_cash was read (a failed read leaves it unknown, not closed)
    DatasetModel* m_comandaModel = nullptr;
    DatasetModel* m_lineModel = nullptr;
    std::unique_ptr<ScopedAppKeyHandler> m_keys;
    QPointer<QWidget> m_focused;   // the field whose enter handler ran last
    QString m_settledCode;         // the code last found (typed or chosen in a search)
    bool m_autoNumber = false;     // the number field was "N"
    bool m_sortedByNumber = false; // "N" has sorted the comanda list by number
    bool m_syncing = false;
    bool m_closing = false;
    QWidget* m_card = nullptr;
    QList<QWidget*> m_roundPanels;
};

// Launcher: creates the counter sale, shows it modally and frees it.
void OpenFormBalcao(QWidget* parent);
