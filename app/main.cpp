// Program entry: everything happens in the start-up of app/startup.cpp; the scripting layer
// gives it the script thread.
#include "app/script/interpreter/py_start.hpp"
#include "app/shell/startup.hpp"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  InstallScriptHooks();
  SetScriptThreadStarter(StartScriptThread);
  return RunApplication(instance, showCommand);
}
