// Test entry: GoogleTest with the embedded interpreter started once for the whole program.
#include "tests/support/python_env.hpp"
#include <gtest/gtest.h>

int wmain(int argc, wchar_t** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new PythonEnvironment);
  return RUN_ALL_TESTS();
}
