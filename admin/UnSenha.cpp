#include "admin/UnSenha.h"

#include "core/ui/ColumnLimit.h"

#include "admin/LoginCheck.h"
#include "admin/UnitAjuAcesso.h"
#include "core/data/Session.h"
#include "core/data/UnitLogon.h"
#include "core/ui/InputFilters.h"
#include "core/ui/Pictures.h"
#include "core/ui/SpeedButtonColor1.h"
#include "core/ui/UiFonts.h"
#include "core/ui/WindowShape.h"
#include "core/ui/uMensagem.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kWidth = 297;
constexpr int kHeight = 493;

QLabel* caption(const QString& text, QWidget* parent, int y)
{
    auto* l = new QLabel(text, parent);
    l->setFont(ArialFont(17, true));
    l->setStyleSheet("color: black; background: transparent;");
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->move(20, y);
    l->adjustSize();
    return l;
}

// EMPRESA.SCL3 as the login window reads it; the picture is optional, so a failed read
// keeps the one the main window chose.
int loginPictureChoice()
{
    try {
        QSqlQuery& q = LOGON->RunNamedQuery("empresa", "select * from empresa", "open");
        const int scl3 = q.isValid() ? q.value("SCL3").toInt() : Session().LoginPicture;
        q.finish();
        return scl3;
    } catch (const std::exception&) {
    }
    return Session().LoginPicture;
}

}

TFormProtecao::TFormProtecao(QWidget* parent) : TSalonDialog(parent)
{
    setObjectName("FormProtecao");
    setWindowTitle(".: Velkia :.");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kWidth + 2, kHeight + 2);
    setStyleSheet("QDialog#FormProtecao { border: 1px solid black; }");
    BeginLogin(Session());

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setGeometry(1, 1, kWidth, kHeight);
    m_picture = LoginPictureResource(loginPictureChoice());

    QLabel* nameCaption = caption("USÚARIO", this, 316);
    nameCaption->setObjectName("Label1");
    QLabel* passwordCaption = caption("SENHA", this, 370);
    passwordCaption->setObjectName("Label2");
    EditNome = new QLineEdit(this);
    EditNome->setObjectName("EditNome");
    EditNome->setGeometry(20, 337, kWidth - 40, 28);
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName("EditSenha");
    EditSenha->setGeometry(20, 391, kWidth - 40, 28);
    EditSenha->setEchoMode(QLineEdit::Password);
    LimitToColumn(EditNome, "MORLEST", "NOME");
    LimitToColumn(EditSenha, "MORLEST", "SENHA");
    for (QLineEdit* e : {EditNome, EditSenha}) {
        e->setFont(ArialFont(17, true));
        InstallUpperCaseFilter(e);
    }
    // Each caption sits right on its field: the font the system gives for Arial decides its height.
    nameCaption->move(nameCaption->x(), EditNome->y() - nameCaption->height());
    passwordCaption->move(passwordCaption->x(), EditSenha->y() - passwordCaption->height());

    // The buttons sit on a plain strip: the foot of the picture does not show between them.
    auto* strip = new QWidget(this);
    strip->setObjectName("PanelBotoes");
    strip->setGeometry(1, kHeight - 55, kWidth, 55);
    strip->setStyleSheet("QWidget#PanelBotoes { background: white; }");
    strip->setAttribute(Qt::WA_StyledBackground);

    SpeedButtonColor1 = new TSpeedButtonColor1("Sair", this);
    SpeedButtonColor1->setObjectName("SpeedButtonColor1");
    SpeedButtonColor1->setGeometry(8, kHeight - 47, 137, 39);
    SpeedButtonColor2 = new TSpeedButtonColor1("Confirme", this);
    SpeedButtonColor2->setObjectName("SpeedButtonColor2");
    SpeedButtonColor2->setGeometry(kWidth - 145, kHeight - 47, 137, 39);
    for (TSpeedButtonColor1* b : {SpeedButtonColor1, SpeedButtonColor2})
        b->setFont(ArialFont(19, true));

    connect(EditNome, &QLineEdit::returnPressed, EditSenha, [this] { EditSenha->setFocus(); });
    connect(EditSenha, &QLineEdit::returnPressed, SpeedButtonColor2, &QAbstractButton::click);
    connect(SpeedButtonColor2, &QAbstractButton::clicked, this, &TFormProtecao::confirm);
    connect(SpeedButtonColor1, &QAbstractButton::clicked, this, [this] {
        m_result.quit = true;
        reject();
    });
    showPicture();
    EditNome->setFocus();
}

void TFormProtecao::showPicture()
{
    const QPixmap p = LoadPicture(m_picture);
    if (p.isNull())
        Image1->clear();
    else
        Image1->setPixmap(p.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFormProtecao::showEvent(QShowEvent* event)
{
    for (TSpeedButtonColor1* b : {SpeedButtonColor1, SpeedButtonColor2})
        ApplyButtonScheme(b, Session());
    RoundCorners(this, 25);
    QDialog::showEvent(event);
}

void TFormProtecao::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    RoundCorners(this, 25);
}

void TFormProtecao::confirm()
{
    LoginStep step;
    try {
        step = ConfirmLogin(EditNome->text(), EditSenha->text(), Session());
    } catch (const DatabaseError& e) {
        ShowMessageForm("ATENÇÃO", e.text(), "1", "1", this);
        return;
    }
    if (step.outcome == LoginOutcome::LoggedIn) {
        m_result.LoggedUserName = step.user.name;
        m_result.LoggedUserMaster = step.user.master;
        m_result.rights = step.user.rights;
        accept();
        return;
    }
    ShowMessageForm("ATENÇÃO", "Usuário ou Senha -> Está Incorreta", "1", "", this);
    EditNome->setFocus();
    if (step.outcome == LoginOutcome::AttemptsExhausted) {
        QApplication::beep();
        ShowMessageForm("ATENÇÃO", "Número de tentativas esgotadas.", "1", "", this);
        m_result.attemptsExhausted = true;
        reject();
    }
}

void TFormProtecao::ShowFirstAccessHelp()
{
    TFormAjuAcesso help(this);
    help.exec();
}

LoginResult RunLoginWindow(QWidget* parent)
{
    TFormProtecao form(parent);
    form.exec();
    return form.result();
}
