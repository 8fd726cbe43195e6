#pragma once
#include <QString>

// Why a connection failed, as the user is told beside "Erro ao Conectar com o servidor".
enum class ConnectionFailure { None, MissingDatabase, WrongPassword, Unreachable, Other };

// Reads the case from the database client's message (its text is the only place that tells).
ConnectionFailure ClassifyConnectionError(const QString& databaseError);

// The case in the user's words, in Portuguese; empty for None.
QString ConnectionFailureText(ConnectionFailure failure);
// The settings file that holds the password, as this workstation reads it: whole, with its
// folder.
QString SettingsFileShown();
// What the user can mend for the case, in Portuguese (where the refused password is kept);
// empty when the connection-failure window's own advice is all there is.
QString ConnectionFailureAdvice(ConnectionFailure failure);

// What an action is told while the server refuses the user and password of the settings (the
// password was changed on the server and this workstation's file still holds the old one): the
// connection-failure window's words, never that the server does not answer, since it does.
QString LoginRefusedText();
