#pragma once
#include <QString>

// The server address of a workstation: the first line of "varar/SetupRede.Ini", read by
// the connection at start-up (ResolveServerAddress).
QString NetworkSetupFilePath();

// What the field shows before the user types the address's last part.
inline const QString kServerAddressStub = QStringLiteral("127.0.0.");

// The field's text when the window opens: the file's first line as stored when it is not
// blank, else the stub (also for a missing or empty file).
QString InitialServerAddress(const QString& filePath = NetworkSetupFilePath());

// Why the address typed cannot be written (empty when it can): the start-up drops an
// address shorter than 8 characters or not starting with a digit, and the stub itself
// names no server.
QString CheckServerAddress(const QString& typed);

struct ServerAddressSave {
    enum class Status {
        Saved,    // written: the program must end so the next start connects with it
        Refused,  // not usable; nothing written
        Failed,   // the file could not be written
    };
    Status status = Status::Refused;
    QString message;   // the text to show the user in every case
    QString written;   // the line written (trimmed)
    bool restartRequired() const { return status == Status::Saved; }
};

// Checks the address and rewrites the file with one line, the address trimmed.
ServerAddressSave SaveServerAddress(const QString& typed, const QString& filePath = NetworkSetupFilePath());
