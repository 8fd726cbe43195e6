#pragma once
#include <functional>

// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C) end the program cleanly: at the
// next turn of the event loop, whatever window is open, every database connection's open
// transaction is rolled back and the connection closed, `beforeExit` runs, and the process
// ends with status 128 + the signal's number.
//
// The database client library sets handlers of its own for some of these signals when it
// first connects; call this again after each connection so the program's handling holds.
void InstallTerminationSignals(std::function<void()> beforeExit = {});
