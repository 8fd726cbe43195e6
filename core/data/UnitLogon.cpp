#include "core/data/UnitLogon.h"

#include "core/data/ConnectionSettings.h"
#include "core/data/Paths.h"
#include "core/data/Sql.h"

#include <QSqlError>

TLOGON* LOGON = nullptr;

namespace {
// Query name → canonical query, compared in upper case.
const QHash<QString, QString>& queryNames()
{
    static const QHash<QString, QString> names = {
        {"ATUALIZA", "Atualiza"},   {"ATUALIZA2", "Atualiza2"}, {"ATUALIZA3", "Atualiza3"},
        {"PESQUISA", "Pesquisa"},   {"EMPRESA", "Empresa"},     {"PRODUTOS", "Produtos"},
        {"TIPOS", "Tipos"},         {"CLIENTES", "Clientes"},   {"ESTFIC", "EstFic"},
        {"RECARQ", "RecArq"},       {"VENDEDOR", "Vendedor"},   {"FORNECEDOR", "Fornecedor"},
        {"CONTCAIXA", "ContCaixa"}, {"CONTDATA", "ContData"},   {"PAGARQ", "PagArq"},
        {"CABMESA", "CabMesa"},     {"MESA", "Mesa"},           {"KITPROD", "KitProd"},
        {"KITMASTER", "KitMaster"}, {"FATURA", "Fatura"},       {"DESPESAS", "Despesas"},
        {"NAVEGAR", "Navegar"},     {"SERVICO", "SERVICO"},     {"HISTORICO", "Historico"},
        {"FORMAPAGA", "FormaPaga"}, {"ENTREGADOR", "ENTREGADOR"}, {"ENTREGA", "ENTREGA"},
        {"DELIVERE", "DELIVERE"},   {"COMPRAS", "COMPRAS"},     {"COMPPED", "COMPPED"},
        {"CAIXA", "CAIXA"},
    };
    return names;
}
}

TLOGON::TLOGON()
{
    LOGON = this;
}

TLOGON::~TLOGON()
{
    m_queries.clear();
    if (LOGON == this)
        LOGON = nullptr;
}

QSqlDatabase TLOGON::Logon() const
{
    return AppDatabase();
}

TLOGON::ConnectResult TLOGON::ConnectTo(const QString& databaseName)
{
    ConnectResult r;
    r.databaseName = databaseName;
    m_queries.clear();
    const ConnectionSettings s = ConnectionSettings::load();
    QSqlDatabase db = QSqlDatabase::contains(QSqlDatabase::defaultConnection)
                          ? QSqlDatabase::database(QSqlDatabase::defaultConnection, false)
                          : QSqlDatabase::addDatabase("QIBASE");
    if (db.isOpen())
        db.close();
    db.setDatabaseName(databaseName);
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
    r.connected = db.open();
    if (!r.connected) {
        r.error = db.lastError().text();
        r.failure = ClassifyConnectionError(db.lastError().databaseText() + ' ' + r.error);
        if (r.failure == ConnectionFailure::None)
            r.failure = ConnectionFailure::Other;
    }
    return r;
}

TLOGON::ConnectResult TLOGON::Connect(const FailureHandler& onServerFailure)
{
    const ConnectionSettings s = ConnectionSettings::load();
    ServerAddress = ResolveServerAddress(MorlestPath("c:\\Morlest\\varar\\SetupRede.Ini"));
    ConnectResult r = ConnectTo(BuildDatabaseName(ServerAddress, s.serverDatabasePath, LocalDatabasePath()));
    if (r.connected || ServerAddress.isEmpty())
        return r;
    const FailureChoice choice =
        onServerFailure ? onServerFailure("IP do servidor : " + ServerAddress, r.failure) : FailureChoice::Abort;
    if (choice == FailureChoice::Abort) {
        r.aborted = true;
        return r;
    }
    return ConnectTo(LocalDatabasePath());
}

QString TLOGON::ResolveQueryName(const QString& queryName)
{
    return queryNames().value(queryName.toUpper(), QStringLiteral("Atualiza"));
}

QSqlQuery& TLOGON::Query(const QString& queryName)
{
    const QString name = ResolveQueryName(queryName);
    const QSqlDatabase db = Logon();
    // A query made before the connection was opened again keeps the old connection's handle:
    // each is made anew in place, so a reference a caller holds stays valid.
    if (m_generation != ConnectionGeneration()) {
        m_generation = ConnectionGeneration();
        for (const std::shared_ptr<QSqlQuery>& q : std::as_const(m_queries))
            *q = QSqlQuery(db);
    }
    auto it = m_queries.find(name);
    if (it == m_queries.end())
        it = m_queries.insert(name, std::make_shared<QSqlQuery>(db));
    return **it;
}

QString TLOGON::QueryText(const QString& queryName) const
{
    return m_texts.value(ResolveQueryName(queryName));
}

QSqlQuery& TLOGON::RunNamedQuery(const QString& queryName, const QString& sql, const QString& mode,
                                 const QVariantList& params)
{
    const QString name = ResolveQueryName(queryName);
    QSqlQuery& q = Query(name);
    q.finish();
    q.clear();
    m_texts[name] = sql;
    const QString m = mode.toUpper();
    if (m != "OPEN" && m != "EXEC")
        return q;
    ThrowIfClosed(Logon(), sql);
    if (!q.prepare(sql))
        throw DatabaseError("Erro no comando SQL: " + q.lastError().text() + "\n" + sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        throw DatabaseError("Erro no banco de dados: " + q.lastError().text() + "\n" + sql);
    if (m == "OPEN")
        q.first();
    return q;
}
