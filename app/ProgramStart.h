#pragma once

// Runs the whole program: the single-instance guard, the connection (with the
// connection-failure window), the tables module and the main window. Returns the exit code.
int RunProgram(int argc, char** argv);
