// The console output's bounded append on a real edit control: the text never passes the bound,
// the oldest lines go first (from a line's start), a selection of the user's stays on its text
// and a caret at the end follows what is appended.
#include "app/script/console/console_output.hpp"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {
std::wstring Text(HWND edit) {
  std::wstring text(GetWindowTextLengthW(edit) + 1, L'\0');
  text.resize(GetWindowTextW(edit, &text[0], static_cast<int>(text.size())));
  return text;
}

std::pair<int, int> Selection(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

// count numbered lines of 10 characters ("0000001\r\n" is 9, plus one letter).
std::wstring Lines(int first, int count, wchar_t letter) {
  std::wstring text;
  for (int n = first; n < first + count; n++) {
    wchar_t line[16];
    swprintf(line, 16, L"%c%07d\r\n", letter, n);
    text += line;
  }
  return text;
}

const int kKept = kConsoleKeptCharacters;

TEST(ConsoleOutput, AppendsWithinTheBoundDroppingTheOldestLinesFirst) {
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 300, 200, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(edit);
  SendMessageW(edit, EM_LIMITTEXT, 0x4000000, 0);
  struct Case {
    const char* name;
    int oldLines;          // of 10 characters, letter a
    int newLines;          // letter b
    int partial;           // characters of a line without its end appended after the new lines
    int selStart, selEnd;  // -1: the caret at the end
    std::wstring kept;     // the expected text
    std::pair<int, int> selection;
  };
  const int full = kKept / 10, after = kKept * 3 / 4 / 10;
  const Case cases[] = {
      {"fits", 5, 3, 0, 12, 15, Lines(0, 5, L'a') + Lines(0, 3, L'b'), {12, 15}},
      {"fits_caret_follows", 5, 3, 0, -1, -1, Lines(0, 5, L'a') + Lines(0, 3, L'b'), {80, 80}},
      {"exactly_the_bound", full - 3, 3, 0, -1, -1, Lines(0, full - 3, L'a') + Lines(0, 3, L'b'), {kKept, kKept}},
      // One line more than the bound: down to three quarters, whole lines of the old text first.
      {"old_lines_dropped",
       full - 3,
       4,
       0,
       60000,
       60010,
       Lines(full - 3 - (after - 4), after - 4, L'a') + Lines(0, 4, L'b'),
       {60000 - (kKept - 3 * 10 - (after - 4) * 10), 60010 - (kKept - 3 * 10 - (after - 4) * 10)}},
      {"selection_dropped_with_its_text",
       full - 3,
       4,
       0,
       5,
       15,
       Lines(full - 3 - (after - 4), after - 4, L'a') + Lines(0, 4, L'b'),
       {0, 0}},
      // New text that alone fills three quarters: its last lines, from a line's start.
      {"new_text_alone", 10, full + 50, 0, -1, -1, Lines(full + 50 - after, after, L'b'), {after * 10, after * 10}},
      {"new_text_alone_with_a_partial_line",
       10,
       full + 50,
       4,
       -1,
       -1,
       Lines(full + 50 - after + 1, after - 1, L'b') + L"tail",
       {after * 10 - 6, after * 10 - 6}},
  };
  for (const Case& c : cases) {
    SetWindowTextW(edit, Lines(0, c.oldLines, L'a').c_str());
    int length = GetWindowTextLengthW(edit);
    if (c.selStart < 0)
      SendMessageW(edit, EM_SETSEL, length, length);
    else
      SendMessageW(edit, EM_SETSEL, c.selStart, c.selEnd);
    std::wstring added = Lines(0, c.newLines, L'b') + std::wstring(L"tail").substr(0, c.partial);
    AppendBoundedOutput(edit, added);
    std::wstring text = Text(edit);
    EXPECT_LE(text.size(), static_cast<size_t>(kKept)) << c.name;
    EXPECT_EQ(text.size(), c.kept.size()) << c.name;
    EXPECT_TRUE(text == c.kept) << c.name;
    EXPECT_EQ(Selection(edit), c.selection) << c.name;
  }
  DestroyWindow(edit);
}
}  // namespace
