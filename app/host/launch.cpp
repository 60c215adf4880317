// The program's path, folder, name and command line as start-up found them.
#include "app/host/launch.hpp"

namespace {
// Written by start-up on the UI thread before any other thread runs.
struct Launch {
  std::wstring fullPath, dir, name;
  std::vector<std::wstring> args;
};

Launch& TheLaunch() {
  static Launch launch;
  return launch;
}
}  // namespace

void SetAppPaths(const std::wstring& fullPath) {
  Launch& launch = TheLaunch();
  launch.fullPath = fullPath;
  size_t slash = fullPath.find_last_of(L'\\');
  launch.dir = slash == std::wstring::npos ? std::wstring() : fullPath.substr(0, slash);
  std::wstring file = slash == std::wstring::npos ? fullPath : fullPath.substr(slash + 1);
  launch.name = file.substr(0, file.find_last_of(L'.'));
}

const std::wstring& AppFullPath() { return TheLaunch().fullPath; }
const std::wstring& AppDir() { return TheLaunch().dir; }
const std::wstring& AppName() { return TheLaunch().name; }

void SetCommandLineArgs(const std::vector<std::wstring>& args) { TheLaunch().args = args; }
const std::vector<std::wstring>& CommandLineArgs() { return TheLaunch().args; }
