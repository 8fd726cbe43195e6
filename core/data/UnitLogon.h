#pragma once
#include "core/data/ConnectionFailure.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

// The connection data module: the one connection of the program and its shared queries.
class TLOGON {
public:
    enum class FailureChoice { Abort, ConnectLocal };
    // Asked when the server cannot be reached; gets the address line and why (in the user's
    // words through ConnectionFailureText and ConnectionFailureAdvice), to show.
    using FailureHandler = std::function<FailureChoice(const QString& addressLine, ConnectionFailure failure)>;

    struct ConnectResult {
        bool connected = false;
        bool aborted = false;     // the user chose "Abortar"
        QString databaseName;     // the name last tried
        QString error;            // why it failed, as the database client said it (for logs)
        ConnectionFailure failure = ConnectionFailure::None;
    };

    TLOGON();
    ~TLOGON();

    // Builds the database name from "SetupRede.Ini" and connects; on a server failure asks
    // the handler and may retry the local path once.
    ConnectResult Connect(const FailureHandler& onServerFailure);
    // Connects straight to one database name (tests, tools).
    ConnectResult ConnectTo(const QString& databaseName);

    QSqlDatabase Logon() const;
    QString ServerAddress;

    // Runs sql on the shared query chosen by name (unknown names use "Atualiza"): "OPEN"
    // runs it and leaves it on its first row, "EXEC" executes it, any other mode only sets
    // the text. Values are bound in order to the "?" of the text. Throws DatabaseError.
    QSqlQuery& RunNamedQuery(const QString& queryName, const QString& sql, const QString& mode,
                             const QVariantList& params = {});

    // The shared query behind a name (the same choice as RunNamedQuery).
    QSqlQuery& Query(const QString& queryName);
    // The canonical query a name selects ("historico" → "Historico", unknown → "Atualiza").
    static QString ResolveQueryName(const QString& queryName);
    // The text last given to a query.
    QString QueryText(const QString& queryName) const;

private:
    QHash<QString, std::shared_ptr<QSqlQuery>> m_queries;
    int m_generation = 0; // ConnectionGeneration() the shared queries were made in
    QHash<QString, QString> m_texts;
};

// The program's single instance of the connection module.
extern TLOGON* LOGON;
