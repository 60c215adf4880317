// The handlers that turn an uncaught exception or a crash signal into the "Fatal error"
// message and exit code 3.
#pragma once

[[noreturn]] void OnFatalError();
void OnCrashSignal(int signal);
// Installed unless a debugger is attached.
void InstallCrashHandlers();
