// The clipboard functions of morvix in the real program, checked against the clipboard as
// other programs see it. The program tests run alone, so nothing else uses the clipboard.
#include "core/text/strings.hpp"
#include "core/win32/clipboard.hpp"
#include "tests/support/script_run.hpp"
#include <gtest/gtest.h>

namespace {
// Only a picture (a 1x1 device-independent bitmap) on the clipboard.
bool PlacePicture() {
  // One pixel of 32 bits makes a row of 4 bytes, already a multiple of four, so the block is the
  // header plus 4 bytes with no padding.
  BITMAPINFOHEADER header = {sizeof header, 1, 1, 1, 32, BI_RGB};
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof header + 4);
  if (!block) return false;
  char* bytes = static_cast<char*>(GlobalLock(block));
  memcpy(bytes, &header, sizeof header);
  memset(bytes + sizeof header, 0, 4);
  GlobalUnlock(block);
  // The block still belongs to this function here, as only a successful SetClipboardData hands it
  // to the system, so it is freed before false is returned.
  if (!OpenClipboard(nullptr)) return GlobalFree(block), false;
  EmptyClipboard();
  bool placed = SetClipboardData(CF_DIB, block) != nullptr;
  CloseClipboard();
  return placed;
}
}  // namespace

TEST(ScriptClipboard, TextGoesBothWaysUpToItsFirstZero) {
  ScriptRun run(L"MvClip");
  ASSERT_TRUE(
      run.Start("out(morvix.setClipboardText('caf\\u00e9 \\u65e5\\r\\nline'))\n"
                "out(morvix.getClipboardText())\n"
                "wait('placed')\n"
                "out(morvix.getClipboardText())\n"
                "morvix.setClipboardText('ab\\0cd')\n"
                "out(morvix.getClipboardText())\n"
                "morvix.setClipboardText(5)\n"
                "out(morvix.getClipboardText())\n"
                "morvix.setClipboardText('')\n"
                "out(morvix.getClipboardText())\n"
                "wait('picture')\n"
                "out(morvix.getClipboardText())\n"
                "attempt(lambda: morvix.setClipboardText())\n"
                "attempt(lambda: morvix.getClipboardText('x'))\n"));
  EXPECT_EQ(run.Answer(1), "None");
  EXPECT_EQ(run.Answer(2), "'caf\xC3\xA9 \xE6\x97\xA5\\r\\nline'");
  // The script is held in wait('placed'), so its later calls cannot replace the text before this
  // read.
  EXPECT_EQ(GetClipboardText(), L"caf\u00E9 \u65E5\r\nline") << "other programs read what the script set";
  ASSERT_TRUE(SetClipboardText(L"from the test"));
  run.Signal("placed");
  EXPECT_EQ(run.Answer(3), "'from the test'");
  // Python reads \0 as a zero character, so 'ab\0cd' has five characters and the text ends after
  // the first two.
  EXPECT_EQ(run.Answer(4), "'ab'");
  EXPECT_EQ(run.Answer(5), "'5'");
  EXPECT_EQ(run.Answer(6), "''");
  // An answer of '' alone would not tell an empty text from no text, since the picture below gives
  // '' too.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << "the empty text is a text";
  EXPECT_EQ(GetClipboardText(), L"");
  ASSERT_TRUE(PlacePicture());
  run.Signal("picture");
  EXPECT_EQ(run.Answer(7), "''");
  // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
  // message free.
  EXPECT_EQ(run.Answer(8).rfind("TypeError: ", 0), 0u) << run.Answer(8);
  EXPECT_EQ(run.Answer(9).rfind("TypeError: ", 0), 0u) << run.Answer(9);
  EXPECT_EQ(run.program.Close(), 0);
}
