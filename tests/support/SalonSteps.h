#pragma once
// The steps of a salon's day as a user takes them in the real windows, shared by the tests
// that run a day through the main window: signing in, registering the catalogue, the
// professionals and the clients, opening the register, selling at the counter and closing
// comandas, printing the cash closing and closing the register. Each step checks what the
// user sees on the way; what a test checks of the rows written stays in the test.
#include "app/MainStartup.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLineEdit;
class QWidget;
class TFormBalcao;
class TFormFecCom;
class TFormPrincipal;
class TFormRecDin;

namespace salonsteps {

// Before the day: the given tables emptied, the company's last control number and the
// register counter set, the product groups "CABELO" (1) and "SERVICOS" (2), and receipts
// shown instead of printed. After it: the settings file gone and nothing left open.
void PrepareSalon(const QStringList& tables, int lastControl, int lastRegister);
void CleanUpSalon();
void AddUser(const QString& name, const QString& password, bool master, int key);
void AddPaymentMethod(const QString& name, const QString& kind, int code);

// Makes a window the active one, as a click on it does.
void activate(QWidget* w);
// Types into a field and leaves it with Enter, as the user does.
void type(QLineEdit* field, const QString& text);

// The program's login answered; what the start-up then does.
AfterLogin LogIn(TFormPrincipal& main, const QString& user, const QString& password);

struct NewProduct {
    const char *code, *group, *name, *price, *commission;
};
struct NewPerson {
    const char *code, *name;
    const char* professional = "";  // a client's professional
};
// Each registered in its window, opened from the ribbon: a code not on file yet is created
// and "Confirme" saves it.
void RegisterProducts(TFormPrincipal& main, const std::vector<NewProduct>& products);
void RegisterProfessionals(TFormPrincipal& main, const std::vector<NewPerson>& people);
void RegisterClients(TFormPrincipal& main, const std::vector<NewPerson>& people);

// The register opened for that day with its float (the window proposes today).
void OpenRegister(TFormPrincipal& main, const QDate& day, const QString& opening);
// The open register `number` ("0000031") closed.
void CloseRegister(TFormPrincipal& main, const QString& number);

// At the counter: a new comanda ("N") for the client and professional found by name in
// the searches.
void OpenComanda(TFormBalcao* b, const QString& client, const QString& professional);
// A line in two halves, so that a test can look at the price the code brought: the
// comanda, professional and code, then the quantity, the price as it stands and no return.
void EnterItem(TFormBalcao* b, const QString& comanda, const QString& professional, const QString& code);
void FinishLine(TFormBalcao* b, const QString& quantity);
void AddLine(TFormBalcao* b, const QString& comanda, const QString& professional, const QString& code,
             const QString& quantity);

// What a test looks at on the way through "Fechar Pagamento": the receipt of the comanda
// before its number is typed, the checkout as it opens and once the amounts are typed.
struct CheckoutChecks {
    std::function<void(TFormRecDin*)> receipt;
    std::function<void(TFormFecCom*)> opened;
    std::function<void(TFormFecCom*)> typed;
};
// "Fechar Pagamento" for a comanda, the amounts typed against the three methods; true when
// the sale was closed.
bool CloseComanda(TFormBalcao* b, const QString& comanda, const QStringList& amounts,
                  const CheckoutChecks& checks = {});

// Steps armed for the window the next action opens: who signs in where the operation asks,
// and the cash closing report of register `number` ("31") printed.
void WhenSignInAsked(const QString& user, const QString& password);
void WhenCashReportAsked(const QString& number);

}  // namespace salonsteps
