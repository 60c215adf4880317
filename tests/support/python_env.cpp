/*
 * Starts an isolated interpreter that looks for modules in just two places under the ship folder,
 * then releases its lock. The thread state saved at the end of the set-up is what the teardown
 * needs to take the lock back.
 */
#include "tests/support/python_env.hpp"
#include "core/abi/python34.hpp"
#include "tests/support/wine_paths.hpp"
#include <cstdio>
#include <cstdlib>

namespace {
PyThreadState* savedState = nullptr;
}

void PythonEnvironment::SetUp() {
  PyConfig config;
  PyConfig_InitIsolatedConfig(&config);
  // Without this flag the interpreter would compute its own search path and the two entries
  // appended below would not decide it.
  config.module_search_paths_set = 1;
  std::wstring dir = ShipDir();
  PyWideStringList_Append(&config.module_search_paths, (dir + L"\\python34.zip").c_str());
  PyWideStringList_Append(&config.module_search_paths, (dir + L"\\lib").c_str());
  config.install_signal_handlers = 0;
  PyStatus status = Py_InitializeFromConfig(&config);
  PyConfig_Clear(&config);
  if (PyStatus_Exception(status)) {
    // A failed environment would only skip the tests: end the program as a failure instead.
    std::fprintf(stderr, "cannot start the interpreter: %s\n", status.err_msg ? status.err_msg : "");
    std::exit(1);
  }
  savedState = PyEval_SaveThread();
}

void PythonEnvironment::TearDown() {
  if (savedState) PyEval_RestoreThread(savedState);
  savedState = nullptr;
}
