// Varlune.exe: the entry point hands everything to the program's start-up.
#include "app/shell/VarluneApplicationStart.h"
#include "app/shell/Win32ProgramSystem.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    varlune::shell::VarluneApplicationStart start;
    return varlune::shell::RunWindowsProgram(start);
}
