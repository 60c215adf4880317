// Starts the embedded interpreter from the ship folder for tests of the codec conversions,
// the way the script thread will: the lock is released afterwards so any thread may take it.
#pragma once
#include <gtest/gtest.h>

class PythonEnvironment : public testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
};
