#pragma once
#include "core/data/UnitLogon.h"

// Runs the whole program: the single-instance guard, the connection (with the
// connection-failure window), the tables module and the main window. Returns the exit code.
int RunProgram(int argc, char** argv);

// The start-up's connection: on a server failure the connection-failure window says why (and,
// for a refused password, where it is kept) and asks whether to go on with the local database.
TLOGON::ConnectResult ConnectAtStart(TLOGON& logon);
