// The console's two low-level operations behind the module functions sysPrint and sysRead.
// Until the console window exists, output goes to the standard error handle (when there is
// one) and input comes from the console input queue of the shell state.
#pragma once
#include <string>

void ConsolePrint(const std::wstring& text, bool speak);
// The next queued console line, waiting for one; "" (end of input) when the console input
// has not been set up.
std::wstring ConsoleReadLine();
