#include "app/host/shell_state.hpp"

ShellState shellState;

ShellState::ShellState()
    : encodingList{static_cast<int>(GetACP()), static_cast<int>(GetOEMCP()), 65001, 65002, 1200, 1202, 1201, 1203},
      consoleInputQueue{L"import morvix", L"from morvix import window"} {}

ShellState::~ShellState() = default;
