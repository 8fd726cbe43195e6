#include "admin/NetworkSetup.h"

#include "core/data/Paths.h"
#include "core/data/SettingsFile.h"

QString NetworkSetupFilePath()
{
    return MorlestPath(QStringLiteral("c:\\Morlest\\varar\\SetupRede.Ini"));
}

QString InitialServerAddress(const QString& filePath)
{
    SettingsFile f(filePath);
    if (f.load() && !f.line(0).trimmed().isEmpty())
        return f.line(0);
    return kServerAddressStub;
}

QString CheckServerAddress(const QString& typed)
{
    const QString address = typed.trimmed();
    if (address == kServerAddressStub)
        return QStringLiteral("Informe o endereço IP completo do servidor.\r\nEx: 192.168.0.10");
    if (address.size() < 8 || !address.at(0).isDigit())
        return QStringLiteral("Endereço IP inválido: \"") + address +
               QStringLiteral("\"\r\nO endereço deve começar por um número e ter ao menos 8 caracteres."
                              "\r\nEx: 192.168.0.10");
    return {};
}

ServerAddressSave SaveServerAddress(const QString& typed, const QString& filePath)
{
    ServerAddressSave result;
    result.message = CheckServerAddress(typed);
    if (!result.message.isEmpty()) {
        result.status = ServerAddressSave::Status::Refused;
        return result;
    }
    const QString address = typed.trimmed();
    QString error;
    if (!SettingsFile::writeLines(filePath, {address}, &error)) {
        result.status = ServerAddressSave::Status::Failed;
        result.message = QStringLiteral("Não foi possível gravar o IP do servidor em\r\n") + filePath +
                         QStringLiteral("\r\n") + error;
        return result;
    }
    result.status = ServerAddressSave::Status::Saved;
    result.written = address;
    result.message = QStringLiteral("** IP do Servidor Gravado com sucesso...\r\n"
                                    "** O sistema precisa ser reiniciado para reconhecer o novo IP");
    return result;
}
