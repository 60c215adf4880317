// Program entry: everything happens in the start-up of app/startup.cpp.
#include "app/startup.hpp"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
  return RunApplication(instance, showCommand);
}
