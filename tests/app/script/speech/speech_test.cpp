// Speech and braille output through the shipped Vocalink.dll: the calls reach the library and
// its log; without a usable library nothing is said and nothing fails.
#include "app/host/launch.hpp"
#include "app/script/speech/speech.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <windows.h>

namespace {
TEST(Speech, CallsReachTheLibraryAndItsLog) {
  std::wstring log = ScratchDir() + L"\\speech.log";
  SetEnvironmentVariableW(L"MORVI_VOCALINK_LOG", log.c_str());
  SetAppPaths(ShipDir() + L"\\Morvi++.exe");
  EXPECT_TRUE(SpeechSay(L"one\ttwo\r\nthree \\ four", false));
  EXPECT_TRUE(SpeechSay(L"now", true));
  EXPECT_NE(SpeechStop(), 0);
  BrailleDisplay(L"dots");
  EXPECT_EQ(ReadBytes(log),
            "speechSay\t0\tone\\ttwo\\r\\nthree \\\\ four\n"
            "speechSay\t1\tnow\n"
            "speechStop\t\t\n"
            "brailleDisplay\t\tdots\n");
}

TEST(Speech, WithoutTheLibraryNothingIsSaid) {
  SetAppPaths(ScratchDir() + L"\\Morvi++.exe");  // holds no Vocalink.dll
  EXPECT_FALSE(SpeechSay(L"lost", false));
  EXPECT_EQ(SpeechStop(), 0);
  BrailleDisplay(L"lost");
}
}  // namespace
