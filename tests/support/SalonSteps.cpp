#include "support/SalonSteps.h"

#include "admin/UnSenha.h"
#include "app/UnitPrincipal.h"
#include "clients/UnitCliente.h"
#include "clients/UnitVendedor.h"
#include "core/data/PasswordHash.h"
#include "core/data/Session.h"
#include "core/data/Sql.h"
#include "core/data/UnitTabela.h"
#include "core/text/Dates.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UnitAcessos.h"
#include "core/ui/UnitBusca.h"
#include "core/ui/UnitBuscaVerd.h"
#include "sales/TicketSettings.h"
#include "sales/UnitAbrFec.h"
#include "sales/UnitBalcao.h"
#include "sales/UnitFecCom.h"
#include "sales/UnitFecha.h"
#include "sales/UnitRecDin.h"
#include "stock/UnitProd.h"
#include "support/ModalDriver.h"
#include "support/TestDatabase.h"
#include "support/WindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <type_traits>

using testmodal::WhenModal;
using wintest::child;
using wintest::click;

namespace salonsteps {

void PrepareSalon(const QStringList& tables, int lastControl, int lastRegister)
{
    Tabela->closeAll();
    Session() = SalonSession{};
    testdb::ClearTables(tables);
    ExecSql("UPDATE EMPRESA SET EMPRESA = 'SALAO FLOR DE LIS', ENDERECO = 'RUA DAS ROSAS, 12', "
            "CIDADE = 'CAMPINAS', ESTADO = 'SP', NUMERADOR = ?",
            {lastControl});
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0, NUMEDADOR = ?", {lastRegister});
    ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (GEN_ID(TIPOS,1), 1, 'CABELO')");
    ExecSql("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (GEN_ID(TIPOS,1), 2, 'SERVICOS')");
    // The receipts and the cash report are shown, never sent to a printer.
    TicketSettings s;
    s.setLine(TicketSettings::Printer, "Visualizar");
    ASSERT_TRUE(s.save());
}

void CleanUpSalon()
{
    Tabela->closeAll();
    QFile::remove(TicketSettings::filePath());
    ExecSql("UPDATE CONTCAIXA SET CAIXA = 0");
    Session() = SalonSession{};
}

void AddUser(const QString& name, const QString& password, bool master, int key)
{
    ExecSql("INSERT INTO MORLEST (ID, NOME, SENHA, MASTER, CHAVE) VALUES (GEN_ID(MORLEST,1), ?, ?, ?, ?)",
            {name, HashPassword(password), master ? "S" : "N", key});
}

void AddPaymentMethod(const QString& name, const QString& kind, int code)
{
    ExecSql("INSERT INTO FORMAPAGA (ID, NOME, VALOR, BX, CD) VALUES (GEN_ID(FORMAPAGA,1), ?, 0, ?, ?)",
            {name, kind, code});
}

void activate(QWidget* w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

void type(QLineEdit* field, const QString& text)
{
    // The counter's fields act on focus moves, which only an active window has.
    if (QApplication::activeWindow() != field->window())
        activate(field->window());
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

namespace {

// The login and the access check are answered alike: the user, the password, the button.
void signIn(QWidget* w, QLineEdit* name, QLineEdit* secret, QAbstractButton* confirm, const QString& user,
            const QString& password)
{
    activate(w);
    type(name, user);
    secret->setFocus();
    QTest::keyClicks(secret, password);
    QTest::mouseClick(confirm, Qt::LeftButton);
}

}  // namespace

AfterLogin LogIn(TFormPrincipal& main, const QString& user, const QString& password)
{
    WhenModal<TFormProtecao>([user, password](TFormProtecao* login) {
        signIn(login, login->EditNome, login->EditSenha, login->SpeedButtonColor2, user, password);
    });
    return main.Startup();
}

void RegisterProducts(TFormPrincipal& main, const std::vector<NewProduct>& products)
{
    WhenModal<TFormProd>([products](TFormProd* w) {
        activate(w);
        for (const NewProduct& p : products) {
            click(w, "SpeedButtonColor11");
            auto* code = child<QLineEdit>(w, "Edit1");
            code->selectAll();
            QTest::keyClicks(code, p.code);
            QTest::keyClick(code, Qt::Key_Return);
            auto* group = child<QComboBox>(w, "ComboBox1");
            EXPECT_TRUE(group->hasFocus());
            group->setCurrentIndex(group->findText(p.group));
            QTest::keyClick(group, Qt::Key_Return);
            auto* name = child<QLineEdit>(w, "Edit2");
            QTest::keyClicks(name, p.name);
            QTest::keyClick(name, Qt::Key_Return);
            QTest::keyClicks(child<QLineEdit>(w, "Edit3"), "un");
            click(w, "RadioButtonVendas");
            type(child<QLineEdit>(w, "Edit5"), p.price);
            auto* commission = child<QLineEdit>(w, "Edit6");
            EXPECT_TRUE(commission->hasFocus());
            QTest::keyClicks(commission, p.commission);
            QTest::keyClick(commission, Qt::Key_Return); // confirms
        }
        w->close();
    });
    main.RunLauncher("BtnCadastroProdutos");
}

namespace {

// Professionals and clients are registered alike: the code, the name, "Confirme".
template <typename Window>
void RegisterPeople(TFormPrincipal& main, const char* launcher, const std::vector<NewPerson>& people)
{
    WhenModal<Window>([people](Window* w) {
        activate(w);
        for (const NewPerson& p : people) {
            type(w->Edit1, p.code);
            EXPECT_TRUE(w->DBEdits[0]->hasFocus());
            QTest::keyClicks(w->DBEdits[0], p.name);
            if constexpr (std::is_same_v<Window, TFormCliente>)
                QTest::keyClicks(w->DBEdits[10], p.professional);
            click(w, "SpeedButtonColor14");
        }
        w->close();
    });
    main.RunLauncher(launcher);
}

}  // namespace

void RegisterProfessionals(TFormPrincipal& main, const std::vector<NewPerson>& people)
{
    RegisterPeople<TFormVendedor>(main, "BtnCadastroProfissionais", people);
}

void RegisterClients(TFormPrincipal& main, const std::vector<NewPerson>& people)
{
    RegisterPeople<TFormCliente>(main, "BtnCadastroClientes", people);
}

void OpenRegister(TFormPrincipal& main, const QDate& day, const QString& opening)
{
    WhenModal<TFormAbrFec>([day, opening](TFormAbrFec* w) {
        activate(w);
        EXPECT_EQ(w->stateText(), "Caixa Fechado");
        click(w, "SpeedButtonColor11");
        auto* date = child<QLineEdit>(w, "MaskEdit1");
        EXPECT_EQ(date->text(), FormatDate(QDate::currentDate()));
        date->setText("");
        date->setCursorPosition(0);
        QTest::keyClicks(date, day.toString("ddMMyy"));
        QTest::keyClick(date, Qt::Key_Return);
        auto* amount = child<QLineEdit>(w, "Edit3");
        EXPECT_TRUE(amount->hasFocus());
        QTest::keyClicks(amount, opening);
        QTest::keyClick(amount, Qt::Key_Return);
        if (w->isVisible())
            w->close();
    });
    main.RunLauncher("BtnAbrirFecharCaixa");
}

void CloseRegister(TFormPrincipal& main, const QString& number)
{
    WhenModal<TFormAbrFec>([number](TFormAbrFec* w) {
        activate(w);
        EXPECT_EQ(w->stateText(), "Caixa Aberto");
        EXPECT_EQ(w->numberText(), number);
        click(w, "SpeedButtonColor12");
        w->close();
    });
    main.RunLauncher("BtnAbrirFecharCaixa");
}

void OpenComanda(TFormBalcao* b, const QString& client, const QString& professional)
{
    WhenModal<TFormBusca>([client](TFormBusca* busca) {
        busca->searchField()->setText(client);
        busca->accept();
    });
    WhenModal<TFormBuscaVend>([professional](TFormBuscaVend* vend) {
        vend->searchField()->setText(professional);
        vend->accept();
    });
    type(b->Edit1, "N");
    activate(b); // the searches have closed
}

void EnterItem(TFormBalcao* b, const QString& comanda, const QString& professional, const QString& code)
{
    activate(b);
    type(b->Edit1, comanda);
    type(b->Edit2, professional);
    type(b->Edit3, code);
}

void FinishLine(TFormBalcao* b, const QString& quantity)
{
    type(b->Edit4, quantity);
    b->Edit5->setFocus();
    QTest::keyClick(b->Edit5, Qt::Key_Return);
    type(b->Edit8, "N");
}

void AddLine(TFormBalcao* b, const QString& comanda, const QString& professional, const QString& code,
             const QString& quantity)
{
    EnterItem(b, comanda, professional, code);
    FinishLine(b, quantity);
}

bool CloseComanda(TFormBalcao* b, const QString& comanda, const QStringList& amounts, const CheckoutChecks& checks)
{
    bool closed = false;
    WhenModal<TFormRecDin>([&closed, comanda, amounts, checks](TFormRecDin* rec) {
        if (checks.receipt)
            checks.receipt(rec);
        rec->Edit1->setText(comanda);
        WhenModal<TFormFecCom>([&closed, amounts, checks](TFormFecCom* f) {
            activate(f);
            if (checks.opened)
                checks.opened(f);
            QLineEdit* fields[] = {f->Edit3, f->Edit4, f->Edit5};
            for (int i = 0; i < 3; ++i) {
                fields[i]->setFocus(Qt::TabFocusReason);
                fields[i]->selectAll();
                QTest::keyClicks(fields[i], amounts.value(i));
            }
            if (checks.typed)
                checks.typed(f);
            f->Edit3->setFocus(Qt::TabFocusReason);
            f->BitBtn1->click();
            closed = f->saleClosed();
            if (f->isVisible())
                f->reject();
        });
        rec->SpeedButtonColor1Click();
    });
    b->BitBtn1->click();
    activate(b);
    return closed;
}

void WhenSignInAsked(const QString& user, const QString& password)
{
    WhenModal<TFormAcessos>([user, password](TFormAcessos* who) {
        signIn(who, who->EditNome, who->EditSenha, who->SpeedButtonColor1, user, password);
    });
}

void WhenCashReportAsked(const QString& number)
{
    WhenModal<TFormFecha>([number](TFormFecha* f) {
        activate(f);
        EXPECT_EQ(f->numberField()->text(), number);
        f->numberField()->setFocus();
        QTest::keyClick(f->numberField(), Qt::Key_Return);
        f->close();
    });
}

}  // namespace salonsteps
