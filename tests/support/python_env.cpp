#include "tests/support/python_env.hpp"
#include "core/python34.hpp"
#include "tests/support/wine_paths.hpp"

namespace {
PyThreadState* savedState = nullptr;
}

void PythonEnvironment::SetUp() {
  PyConfig config;
  PyConfig_InitIsolatedConfig(&config);
  config.module_search_paths_set = 1;
  std::wstring dir = ShipDir();
  PyWideStringList_Append(&config.module_search_paths, (dir + L"\\python34.zip").c_str());
  PyWideStringList_Append(&config.module_search_paths, (dir + L"\\lib").c_str());
  config.install_signal_handlers = 0;
  PyStatus status = Py_InitializeFromConfig(&config);
  PyConfig_Clear(&config);
  ASSERT_FALSE(PyStatus_Exception(status)) << (status.err_msg ? status.err_msg : "");
  savedState = PyEval_SaveThread();
}

void PythonEnvironment::TearDown() {
  if (savedState) PyEval_RestoreThread(savedState);
  savedState = nullptr;
}
