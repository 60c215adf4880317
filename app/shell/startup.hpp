// Start-up, the message loop and the exit of the program.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

int RunApplication(HINSTANCE instance, int showCommand);

// The switches start-up reads from the command line (the first argument is the program).
struct CommandLineSwitches {
  bool headless = false;
  bool nacked = false;
  bool hasConfigFile = false;
  std::wstring configFile;
  std::vector<std::wstring> files;  // file arguments as given, suffixes included
};
CommandLineSwitches ParseCommandLine(const std::vector<std::wstring>& args);
// True for an argument that is a switch ("/" or "-" first) and never a file.
bool IsSwitchArgument(const std::wstring& arg);

// Where the script thread is started; the scripting layer installs its starter. Until then
// start-up runs no script thread.
typedef void (*ScriptThreadStarter)();
void SetScriptThreadStarter(ScriptThreadStarter starter);

class Page;
#include <memory>
// The accelerator tables of the current page's groups, in the order the page keeps them.
std::vector<HACCEL*> PageGroupAcceleratorTables(const std::shared_ptr<Page>& page);
