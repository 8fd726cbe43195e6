// The cheque control on the shared cheques dataset: filters, corrections, deletions and
// the printed list.
#include "ResultsSeed.h"

#include "core/data/UnitTabela.h"
#include "sales/Cheques.h"
#include "core/report/CompanyHeading.h"
#include "sales/UnitImpCheque.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace resultsfx;
using namespace cheques;

namespace {

class ChequesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSalon();
        const QString sql = "INSERT INTO CHEQUES (ID, BANCO, CONTA, CHEQUE, CODCLI, NOMEEMITENTE, EMISSAO, VENCIMENTO, "
                            "BAIXA, VALOR, JUROS, CAIXA, TERMINAL) VALUES (?, ?, ?, ?, ?, ?, '2026-03-02', ?, ?, ?, ?, 12, ?)";
        const QVariant open(QMetaType::fromType<QDate>());
        ExecSql(sql, {1, 341, 1234, 100, 7, "ANA SOUZA", QDate(2026, 3, 10), open, 150.1, 0, 124});
        ExecSql(sql, {2, 237, 555, 200, 8, "BRUNO D'ÁVILA", QDate(2026, 3, 12), QDate(2026, 3, 12), 80.2, 1.5, 125});
        ExecSql(sql, {3, 341, 1234, 101, 7, "ANA SOUZA", QDate(2026, 3, 15), QDate(2026, 3, 15), 0.1, 0.2, 126});
        ExecSql(sql, {4, 1, 99, 300, 9, "CARLOS", QDate(2026, 4, 1), open, 19.6, 0, 127});
        Tabela->TabCheques.close();
        control.open();
    }
    void TearDown() override
    {
        control.close();
        Tabela->TabCheques.close();
    }

    std::vector<int> shownIds()
    {
        std::vector<int> ids;
        const Dataset& ds = control.dataset();
        for (int i = 0; i < ds.recordCount(); ++i)
            ids.push_back(ds.value(i, "ID").toInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    bool locate(int id) { return control.dataset().locate("ID", id); }

    ChequeControl control{Tabela->TabCheques};
};

// Refuses changes and deletions of cheque 3 while it lives.
struct ChequeLock {
    ChequeLock()
    {
        ExecSql("CREATE EXCEPTION E_CHEQUE_LOCKED 'cheque em uso'");
        ExecSql("CREATE TRIGGER T_CHEQUE_NODEL FOR CHEQUES BEFORE DELETE AS BEGIN "
                "IF (OLD.ID = 3) THEN EXCEPTION E_CHEQUE_LOCKED; END");
        ExecSql("CREATE TRIGGER T_CHEQUE_NOUPD FOR CHEQUES BEFORE UPDATE AS BEGIN "
                "IF (OLD.ID = 3) THEN EXCEPTION E_CHEQUE_LOCKED; END");
    }
    ~ChequeLock()
    {
        ExecSql("DROP TRIGGER T_CHEQUE_NODEL");
        ExecSql("DROP TRIGGER T_CHEQUE_NOUPD");
        ExecSql("DROP EXCEPTION E_CHEQUE_LOCKED");
    }
};

}

TEST_F(ChequesTest, FiltersByEachOption)
{
    EXPECT_EQ(control.dataset().value(0, "CODCLI").toInt(), 7);  // ordered by client code
    struct Case {
        FilterOption option;
        const char* search;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {FilterOption::ClientCode, "7", {1, 3}},   {FilterOption::BankCode, "341", {1, 3}},
        {FilterOption::BankCode, " 001 ", {4}},    {FilterOption::ChequeNumber, "200", {2}},
        {FilterOption::SettledOnly, "", {2, 3}},   {FilterOption::OpenOnly, "", {1, 4}},
        {FilterOption::ClientCode, "99", {}},      {FilterOption::None, "", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(control.applyFilter(c.option, c.search), "") << c.search;
        EXPECT_EQ(shownIds(), c.ids) << static_cast<int>(c.option) << " " << c.search;
    }

    // A search that is no number (or no whole client code) changes nothing.
    ASSERT_EQ(control.applyFilter(FilterOption::ClientCode, "8"), "");
    for (const char* bad : {"", "abc", "7,5"})
        EXPECT_EQ(control.applyFilter(FilterOption::ClientCode, bad), kMsgSearchNotNumber) << bad;
    EXPECT_EQ(control.applyFilter(FilterOption::ChequeNumber, "1O0"), kMsgSearchNotNumber);
    EXPECT_EQ(shownIds(), std::vector<int>({2}));
}

TEST_F(ChequesTest, CorrectionsAreWrittenOrRefusedWithAMessage)
{
    ASSERT_TRUE(locate(1));
    ChequeFields f = control.current();
    EXPECT_EQ(f.banco, "341");
    EXPECT_EQ(f.vencimento, "10/03/26");
    EXPECT_EQ(f.baixa, "");
    EXPECT_EQ(f.valor, "150,10");

    f.vencimento = "20/03/26";
    f.baixa = "21/03/26";
    f.valor = "151,255";
    f.juros = "";
    f.emitente = "ANA SOUZA LIMA";
    EXPECT_EQ(control.saveCurrent(f), "");
    EXPECT_EQ(Rows("SELECT VENCIMENTO, BAIXA, VALOR, JUROS, NOMEEMITENTE FROM CHEQUES WHERE ID = 1"),
              RowList({"2026-03-20|2026-03-21|151.260|null|ANA SOUZA LIMA"}));

    // A field that does not read leaves the cheque as it is on file.
    const RowList before = Rows("SELECT * FROM CHEQUES ORDER BY ID");
    ChequeFields bad = control.current();
    bad.vencimento = "31/02/26";
    EXPECT_EQ(control.saveCurrent(bad), "|     Valor inválido no campo Vencimento     |");
    bad = control.current();
    bad.valor = "12x";
    EXPECT_EQ(control.saveCurrent(bad), "|     Valor inválido no campo Valor     |");
    EXPECT_EQ(Rows("SELECT * FROM CHEQUES ORDER BY ID"), before);

    // The database's refusals are reported, not swallowed.
    ChequeLock lock;
    ASSERT_TRUE(locate(3));
    ChequeFields three = control.current();
    three.juros = "9";
    EXPECT_TRUE(control.saveCurrent(three).startsWith("Não foi possível gravar o cheque."));
    EXPECT_EQ(control.current().juros, "0,20");
    EXPECT_TRUE(control.removeCurrent().startsWith("Não foi possível excluir o cheque."));
    EXPECT_EQ(Rows("SELECT * FROM CHEQUES ORDER BY ID"), before);
    ASSERT_TRUE(locate(4));
    EXPECT_EQ(control.removeCurrent(), "");
    EXPECT_EQ(Rows("SELECT ID FROM CHEQUES ORDER BY ID"), RowList({"1", "2", "3"}));
}

TEST_F(ChequesTest, SettledChequesGoTogetherOrNotAtAll)
{
    {
        ChequeLock lock;
        EXPECT_THROW(control.removeSettled(), DatabaseError);
        EXPECT_EQ(Rows("SELECT ID FROM CHEQUES ORDER BY ID"), RowList({"1", "2", "3", "4"}));
    }
    control.showSettledOnly();
    EXPECT_EQ(shownIds(), std::vector<int>({2, 3}));
    EXPECT_EQ(control.removeSettled(), 2);
    control.clearFilter();
    EXPECT_EQ(shownIds(), std::vector<int>({1, 4}));
    EXPECT_EQ(control.removeSettled(), 0);
}

TEST_F(ChequesTest, PrintedListSumsTheChequesAsFiltered)
{
    ASSERT_EQ(control.applyFilter(FilterOption::SettledOnly, ""), "");
    TFormImpCheque layout(control.dataset(), ReadCompanyHeading());
    const RowList expected = {
        "D: 237|555|200|12/03/26|8|BRUNO D'ÁVILA|80,20|1,50",
        "D: 341|1234|101|15/03/26|7|ANA SOUZA|0,10|0,20",
        "S: 80,30|1,70",
    };
    RowList bands = Bands(layout);
    std::sort(bands.begin(), bands.end() - 1);
    EXPECT_EQ(bands, expected);
    EXPECT_EQ(Bands(layout).back(), expected.back());
    EXPECT_NE(Bands(layout, true)[0].find("CONTROLE DE CHEQUES / CLIENTES"), std::string::npos);
}

TEST_F(ChequesTest, PrintedListMarksAChequeStoredBeyondTheRange)
{
    control.close();
    Tabela->TabCheques.close();
    ExecSql("UPDATE CHEQUES SET VALOR = 1e20 WHERE ID = 2");
    control.open();
    ASSERT_EQ(control.applyFilter(FilterOption::SettledOnly, ""), "");
    TFormImpCheque layout(control.dataset(), ReadCompanyHeading());
    RowList bands = Bands(layout);
    std::sort(bands.begin(), bands.end() - 1);
    EXPECT_EQ(bands, (RowList{
                         "D: 237|555|200|12/03/26|8|BRUNO D'ÁVILA|fora do limite|1,50",
                         "D: 341|1234|101|15/03/26|7|ANA SOUZA|0,10|0,20",
                         "S: 0,10|1,70",
                     }));
}
