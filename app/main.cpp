// Program entry: one instance per workstation, the connection, the tables module, the
// schema upgrade and the main window.
#include "app/ProgramStart.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv);
}
