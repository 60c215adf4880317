// The test harness pins what makes runs repeatable: the code pages and the standard input.
#include <gtest/gtest.h>
#include <windows.h>

TEST(Harness, PinsCodePagesAndStandardInput) {
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_EQ(GetOEMCP(), 437u);
  // Standard input is /dev/null, never an open pipe that would block a reader.
  EXPECT_EQ(GetFileType(GetStdHandle(STD_INPUT_HANDLE)), static_cast<DWORD>(FILE_TYPE_CHAR));
}
