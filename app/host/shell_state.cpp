// The one ShellState of the process, built before WinMain.
#include "app/host/shell_state.hpp"

ShellState shellState;

ShellState::ShellState() {}

ShellState::~ShellState() = default;
