// The one ShellState of the process, built before WinMain.
#include "app/host/shell_state.hpp"

ShellState shellState;

ShellState::ShellState()
    : consoleInputQueue{L"import morvix", L"from morvix import window"} {}

ShellState::~ShellState() = default;
