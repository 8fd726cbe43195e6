#include "core/ui/UnitAcessos.h"

#include "core/ui/ColumnLimit.h"
#include "core/data/Session.h"
#include "core/data/UserAuth.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/uMensagem.h"

#include <QLabel>
#include <QLineEdit>

namespace {

RestrictedAccessAnswerer& answerer()
{
    static RestrictedAccessAnswerer a;
    return a;
}

QLabel* label(const QString& text, QWidget* parent, int x, int y, int pixels, bool bold)
{
    auto* l = new QLabel(text, parent);
    l->setFont(ArialFont(pixels, bold));
    l->move(x, y);
    l->adjustSize();
    return l;
}

}

TFormAcessos::TFormAcessos(QWidget* parent) : TThemedForm(parent)
{
    setObjectName("FormAcessos");
    setCaption("CONTROLE DE ACESSO");
    setWindowTitle("Operação Restrita");
    setFormSize(575, 312);
    setRoundedWindow(false);

    QWidget* c = card();
    QLabel* nameCaption = label("USÚARIO", c, 132, 4, 17, true);
    nameCaption->setObjectName("Label1");
    QLabel* passwordCaption = label("SENHA", c, 132, 60, 17, true);
    passwordCaption->setObjectName("Label2");

    EditNome = new QLineEdit(c);
    EditNome->setObjectName("EditNome");
    EditNome->setGeometry(132, 25, 250, 28);
    EditSenha = new QLineEdit(c);
    EditSenha->setObjectName("EditSenha");
    EditSenha->setGeometry(132, 81, 250, 28);
    EditSenha->setEchoMode(QLineEdit::Password);
    LimitToColumn(EditNome, "MORLEST", "NOME");
    LimitToColumn(EditSenha, "MORLEST", "SENHA");
    for (QLineEdit* e : {EditNome, EditSenha}) {
        e->setFont(ArialFont(17, true));
        installUpperCaseFilter(e);
    }
    // Each caption sits right on its field: the font the system gives for Arial decides its height.
    nameCaption->move(nameCaption->x(), EditNome->y() - nameCaption->height());
    passwordCaption->move(passwordCaption->x(), EditSenha->y() - passwordCaption->height());

    label("Informe um usúario com permissão para esse procedimento", c, 50, 117, 15, false)->setObjectName("Label3");

    SpeedButtonColor1 = new TSpeedButtonColor1("Confirme", c);
    SpeedButtonColor1->setObjectName("SpeedButtonColor1");
    SpeedButtonColor1->setFont(ArialFont(19, true));
    SpeedButtonColor1->setGeometry(177, 145, 160, 40);

    connect(EditNome, &QLineEdit::returnPressed, EditSenha, [this] { EditSenha->setFocus(); });
    connect(EditSenha, &QLineEdit::returnPressed, SpeedButtonColor1, &QAbstractButton::click);
    connect(SpeedButtonColor1, &QAbstractButton::clicked, this, &TFormAcessos::confirm);
    EditNome->setFocus();
}

void TFormAcessos::confirm()
{
    std::optional<UserRecord> user;
    try {
        user = ConfirmRestrictedSignIn(EditNome->text(), EditSenha->text(), Session());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", e.text(), "1", "1", this);
        return;
    }
    if (!user) {
        ShowMessageForm("ATENÇÃO", "Usuário ou Senha -> Está Incorreta", "1", "", this);
        EditNome->setFocus();
        return;
    }
    m_answer = {true, user->master, user->rights};
    accept();
}

Reauthentication AskRestrictedAccess(QWidget* parent)
{
    if (answerer()) {
        const RestrictedAccessAnswerer a = answerer();
        return a();
    }
    TFormAcessos form(parent);
    form.exec();
    return form.answer();
}

bool RunAccessCheck(const AccessRule& rule, QWidget* parent)
{
    SalonSession& s = Session();
    const bool pass = CheckAccess(rule, {s.CurrentUserMaster, s.CurrentUserRights}, [&] {
        s.AccessGranted = "N";
        s.RightsMask = 0;
        return AskRestrictedAccess(parent);
    });
    if (!pass)
        ShowMessageForm("ATENÇÃO", kAccessRefusedText, "1", "", parent);
    return pass;
}

RestrictedAccessAnswerer SetRestrictedAccessAnswerer(RestrictedAccessAnswerer a)
{
    RestrictedAccessAnswerer previous = std::move(answerer());
    answerer() = std::move(a);
    return previous;
}
