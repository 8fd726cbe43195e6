#pragma once
#include "core/data/Session.h"
#include "core/data/Sql.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace setupfx {

// The raw bytes of a file ("" when missing), to check lines exactly as written.
inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// While alive, every UPDATE or INSERT of a table fails in the database itself.
class FailingWrites {
public:
    explicit FailingWrites(const QString& table) : m_trigger("TEST_FAIL_" + table)
    {
        if (!ScalarSql("SELECT 1 FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'TEST_REFUSED'").isValid())
            ExecSql("CREATE EXCEPTION TEST_REFUSED 'gravação recusada pelo teste'");
        ExecSql("CREATE TRIGGER " + m_trigger + " FOR " + table +
                " BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION TEST_REFUSED; END");
    }
    ~FailingWrites()
    {
        try {
            ExecSql("DROP TRIGGER " + m_trigger);
        } catch (...) {
        }
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    QString m_trigger;
};

// The look and company identity of a session, for "nothing changed" checks.
inline QStringList SessionLook(const SalonSession& s)
{
    return {s.CorFormTop, s.CorForm,   s.CorCard,  s.CorBotao1,      s.CorBotao2,      s.CorBotao3,
            s.CorBotaoFont, s.ImageUso, QString::number(s.ColourScheme), QString::number(s.WindowPicture),
            QString::number(s.LoginPicture)};
}
inline QStringList SessionCompany(const SalonSession& s)
{
    return {s.CompanyName, s.CompanyAddress, s.CompanyCity, s.CompanyState, s.CompanyCnpj, s.CompanyIe, s.CompanyFax};
}

} // namespace setupfx
