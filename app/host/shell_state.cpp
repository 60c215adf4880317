#include "app/host/shell_state.hpp"
#include "core/files/inifile.hpp"

ShellState shellState;

// The two stores live for the whole process; extension DLLs keep pointers to them.
ShellState::ShellState()
    : config(new IniFile),
      translations(new IniFile),
      encodingList{static_cast<int>(GetACP()), static_cast<int>(GetOEMCP()), 65001, 65002, 1200, 1202, 1201, 1203} {}

ShellState::~ShellState() = default;
