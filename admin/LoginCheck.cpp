#include "admin/LoginCheck.h"

#include "core/data/Session.h"
#include "core/data/Sql.h"

void LoadCompanyIdentity(SalonSession& s)
{
    QSqlQuery q = ExecSql("SELECT EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL, FAX, FISCAL FROM EMPRESA");
    const bool row = q.next();
    auto text = [&](int i) { return row ? q.value(i).toString() : QString(); };
    s.CompanyName = text(0);
    s.CompanyAddress = text(1);
    s.CompanyCity = text(2);
    s.CompanyState = text(3);
    s.CompanyCnpj = text(4);
    s.CompanyIe = text(5);
    s.CompanyFax = text(6);
    s.CompanyFiscal = text(7);
}

void BeginLogin(SalonSession& s) { s.LoginAttemptCount = 0; }

LoginStep ConfirmLogin(const QString& typedName, const QString& typedPassword, SalonSession& s)
{
    LoadCompanyIdentity(s);
    LoginStep step;
    if (const std::optional<UserRecord> user = AuthenticateUser(typedName, typedPassword)) {
        step.outcome = LoginOutcome::LoggedIn;
        step.user = *user;
        s.RightsMask = user->rights;
        s.CurrentUserRights = user->rights;
        return step;
    }
    ++s.LoginAttemptCount;
    step.outcome = s.LoginAttemptCount > kAllowedLoginFailures ? LoginOutcome::AttemptsExhausted : LoginOutcome::Refused;
    return step;
}
