#include "core/data/DatabaseCreator.h"

#include "core/data/PasswordHash.h"
#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"
#include "core/data/Sql.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>

#include <ibase.h>

static void initSchemaResource()
{
    Q_INIT_RESOURCE(dbschema);
}

namespace {
QString firstAccessLine(int index, const QString& defaultValue)
{
    SettingsFile f(FirstAccessSettingsPath());
    f.load();
    const QString v = f.line(index).trimmed();
    return v.isEmpty() ? defaultValue : v;
}
}

QString FirstAccessSettingsPath() { return MorlestPath("c:\\Morlest\\varar\\PrimeiroAcesso.INI"); }
QString FirstAccessUser() { return firstAccessLine(0, QStringLiteral("MORLEST")); }
QString FirstAccessPassword() { return firstAccessLine(1, QStringLiteral("5807")); }

QStringList SchemaStatements(const QString& resourceName)
{
    initSchemaResource();
    QFile f(":/db/" + resourceName);
    if (!f.open(QIODevice::ReadOnly))
        throw DatabaseError("Script do banco não encontrado: " + resourceName);
    QString text;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        const QString t = line.trimmed();
        if (t.startsWith("--"))
            continue;
        text += line + '\n';
    }
    QStringList out;
    for (const QString& s : text.split(';')) {
        if (!s.trimmed().isEmpty())
            out << s.trimmed();
    }
    return out;
}

namespace {
QString quoted(const QString& s)
{
    QString t = s;
    t.replace('\'', "''");
    return '\'' + t + '\'';
}

void createEmptyDatabase(const QString& path, const QString& user, const QString& password)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const QByteArray sql = ("CREATE DATABASE " + quoted(path) + " USER " + quoted(user) + " PASSWORD " +
                            quoted(password) + " PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8")
                               .toUtf8();
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr)) {
        char buf[512];
        const ISC_STATUS* pv = status;
        QString msg;
        while (fb_interpret(buf, sizeof buf, &pv))
            msg += QString::fromLocal8Bit(buf) + ' ';
        throw DatabaseError("Não foi possível criar o banco de dados " + path + ": " + msg.trimmed());
    }
    isc_detach_database(status, &db);
}
}

void CreateDatabase(const QString& path, const QString& user, const QString& password,
                    const std::function<void(QSqlDatabase)>& build)
{
    createEmptyDatabase(path, user, password);
    const OwnConnection c("salon-create", path, user, password);
    if (!c.isOpen())
        throw DatabaseError("Não foi possível abrir o banco criado " + path + ": " + c.db().lastError().text());
    build(c.db());
}

void CreateSuppliedDatabase(const QString& path, const QString& user, const QString& password)
{
    CreateDatabase(path, user, password, [](QSqlDatabase db) {
        // Tables first, committed, so the indexes and the first rows can use them.
        for (const char* script : {"schema.sql", "indexes.sql"})
            for (const QString& s : SchemaStatements(script))
                ExecSql(s, {}, db);
        Transaction tx(db);
        for (const QString& s : SchemaStatements("firstrows.sql"))
            ExecSql(s, {}, db);
        ExecSql("INSERT INTO MORLEST (ID, NOME, SENHA, MASTER, RECEBER, ESTOQUE, PAGAR, CHAVE) "
                "VALUES (?, ?, ?, 'S', 'S', 'S', 'S', 63)",
                {NextGeneratorId("MORLEST", "GeraID", db), FirstAccessUser(), HashPassword(FirstAccessPassword())},
                db);
        tx.commit();
    });
}
