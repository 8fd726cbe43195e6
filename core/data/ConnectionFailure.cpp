#include "core/data/ConnectionFailure.h"

#include "core/data/ConnectionSettings.h"
#include "core/data/Sql.h"

#include <QFileInfo>

ConnectionFailure ClassifyConnectionError(const QString& databaseError)
{
    const auto has = [&](const char* text) { return databaseError.contains(QLatin1String(text), Qt::CaseInsensitive); };
    if (databaseError.trimmed().isEmpty())
        return ConnectionFailure::None;
    if (has("user name and password are not defined"))
        return ConnectionFailure::WrongPassword;
    if (IsServerUnreachable(databaseError))
        return ConnectionFailure::Unreachable;
    if (has("I/O error during \"open\"") || has("Error while trying to open file"))
        return ConnectionFailure::MissingDatabase;
    return ConnectionFailure::Other;
}

QString ConnectionFailureText(ConnectionFailure failure)
{
    switch (failure) {
    case ConnectionFailure::None:
        return {};
    case ConnectionFailure::MissingDatabase:
        return QStringLiteral("Arquivo do banco de dados não encontrado");
    case ConnectionFailure::WrongPassword:
        return QStringLiteral("Usuário ou senha do banco recusados");
    case ConnectionFailure::Unreachable:
        return QStringLiteral("O servidor não respondeu");
    case ConnectionFailure::Other:
        break;
    }
    return QStringLiteral("O banco de dados não pôde ser aberto");
}

QString SettingsFileShown()
{
    // The file this workstation reads, whole: its folder may be any settings folder, and
    // "varar" is written as it is on disk.
    return QFileInfo(ConnectionSettings::filePath()).absoluteFilePath();
}

QString ConnectionFailureAdvice(ConnectionFailure failure)
{
    // The server answered and refused: the network is fine, the settings' password is not.
    if (failure == ConnectionFailure::WrongPassword)
        return QStringLiteral("A senha fica na linha 2 de %1: copie a do servidor.").arg(SettingsFileShown());
    return {};
}

QString LoginRefusedText()
{
    return ConnectionFailureText(ConnectionFailure::WrongPassword) +
           QStringLiteral(". A operação não foi concluída. ") + ConnectionFailureAdvice(ConnectionFailure::WrongPassword) +
           QStringLiteral(" O programa lê o arquivo de novo na próxima ação.");
}
