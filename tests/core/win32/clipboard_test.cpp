// Clipboard text and file lists, round trips through the real clipboard.
#include "core/win32/clipboard.hpp"
#include "tests/support/test_context.hpp"
#include <gtest/gtest.h>
#include <shlobj.h>
#include <cstring>
#include <thread>

namespace {
// Test programs run in parallel on one desktop and share its clipboard.
class Clipboard : public testing::Test {
 protected:
  // The named mutex is shared between processes, so one test program at a time uses the clipboard.
  // An abandoned mutex still belongs to the waiter, so a program that died holding it does not
  // fail the tests that follow.
  void SetUp() override {
    TestContext();
    lock = CreateMutexW(nullptr, FALSE, L"MorviPPTestsClipboard");
    ASSERT_NE(lock, nullptr);
    DWORD got = WaitForSingleObject(lock, 60000);
    ASSERT_TRUE(got == WAIT_OBJECT_0 || got == WAIT_ABANDONED);
    owned = true;
  }
  // Runs even when an assertion in SetUp failed, so it releases the mutex only if the wait
  // succeeded and closes the handle only if there is one.
  void TearDown() override {
    if (owned) ReleaseMutex(lock);
    if (lock) CloseHandle(lock);
  }
  // Places raw bytes under format, as another program might.
  static bool PlaceRaw(UINT format, const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // On success the system owns the block, so it must not be freed here.
    bool placed = SetClipboardData(format, block) != nullptr;
    CloseClipboard();
    return placed;
  }
  HANDLE lock = nullptr;
  bool owned = false;
};

// The raw bytes of the characters, embedded zeros included, with no terminator added; callers
// spell out the zeros they want.
std::string Bytes(const std::wstring& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}
}  // namespace

TEST_F(Clipboard, TextRoundTrips) {
  struct Case {
    std::wstring text, expected;
  };
  // The last case is built with an explicit length to keep its inner zero. Clipboard text ends at
  // the first zero, so only a comes back.
  for (const Case& c : {Case{L"", L""}, Case{L"abc", L"abc"}, Case{L"line\r\nnext", L"line\r\nnext"},
                        Case{L"\u00e9\U0001F600", L"\u00e9\U0001F600"}, Case{std::wstring(L"a\0b", 3), L"a"}}) {
    ASSERT_TRUE(SetClipboardText(c.text));
    EXPECT_EQ(GetClipboardText(), c.expected);
  }
}

TEST_F(Clipboard, TextWithoutTerminatorIsReadWithinItsBlock) {
  const wchar_t chars[3] = {L'a', L'b', L'c'};
  ASSERT_TRUE(PlaceRaw(CF_UNICODETEXT, chars, sizeof(chars)));
  // The system may end the block with a zero itself; nothing beyond the block is read.
  std::wstring text = GetClipboardText();
  EXPECT_LE(text.size(), 3u);
  // Comparing with a prefix of the length actually read accepts a text whose last character gave
  // way to the system's zero.
  EXPECT_EQ(text, std::wstring(L"abc").substr(0, text.size()));
}

TEST_F(Clipboard, PictureGivesNoTextAndNoFiles) {
  BITMAPINFOHEADER picture = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB};
  // Room for the header and one pixel of 32 bits, which is all that a picture of 1 by 1 needs.
  char dib[sizeof(picture) + 4] = {};
  std::memcpy(dib, &picture, sizeof(picture));
  ASSERT_TRUE(PlaceRaw(CF_DIB, dib, sizeof(dib)));
  EXPECT_EQ(GetClipboardText(), L"");
  EXPECT_TRUE(GetClipboardFiles().empty());
}

TEST_F(Clipboard, BusyClipboardRefusesWritesAndGivesNothing) {
  ASSERT_TRUE(SetClipboardText(L"before"));
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // The clipboard is held by a second thread because an opening from the test's own thread would
  // not stand in its way. The waits are bounded so that a failure cannot hang the run.
  std::thread holder([&] {
    bool held = OpenClipboard(nullptr);
    SetEvent(opened);
    WaitForSingleObject(release, 10000);
    // Only the thread that opened the clipboard can close it, so this happens here and not in the
    // test body.
    if (held) CloseClipboard();
  });
  ASSERT_EQ(WaitForSingleObject(opened, 10000), WAIT_OBJECT_0);
  EXPECT_FALSE(SetClipboardText(L"during"));
  EXPECT_FALSE(SetClipboardFiles({L"C:\\a.txt"}));
  EXPECT_EQ(GetClipboardText(), L"");
  SetEvent(release);
  holder.join();
  // The refused writes must not have emptied the clipboard: the text set before is still there.
  EXPECT_EQ(GetClipboardText(), L"before");
  CloseHandle(opened);
  CloseHandle(release);
}

TEST_F(Clipboard, FileListsRoundTrip) {
  std::wstring longPath = L"C:\\" + std::wstring(300, L'd') + L"\\file.txt";  // 313 characters
  struct Case {
    std::vector<std::wstring> paths;
  };
  // Covers several paths with a space and a non-ASCII letter, an empty list, and a path beyond the
  // 260 characters of MAX_PATH, which a fixed buffer of that size would cut.
  for (const Case& c : {Case{{L"C:\\a\\b.txt", L"D:\\c d\\\u00e9.txt"}}, Case{{}}, Case{{longPath}}}) {
    ASSERT_TRUE(SetClipboardFiles(c.paths));
    EXPECT_EQ(GetClipboardFiles(), c.paths);
    EXPECT_EQ(GetClipboardText(), L"");
  }
}

// The block is a 20-byte header, each name with its terminator, and four zero bytes at the end.
// For ab and c that is 20 + 6 + 4 + 4 = 34 bytes; an empty list leaves 24.
TEST(DropFiles, BlockLayout) {
  std::string block = BuildDropFilesBlock({L"ab", L"c"});
  ASSERT_EQ(block.size(), 24u + (2 * 2 + 2) + (2 * 1 + 2));
  DROPFILES header;
  std::memcpy(&header, block.data(), sizeof(header));
  EXPECT_EQ(header.pFiles, 20u);
  EXPECT_EQ(header.pt.x, 0);
  EXPECT_EQ(header.pt.y, 0);
  EXPECT_EQ(header.fNC, FALSE);
  EXPECT_EQ(header.fWide, TRUE);
  EXPECT_EQ(block.substr(20), Bytes(std::wstring(L"ab\0c\0\0", 6)) + std::string(2, '\0'));
  EXPECT_EQ(BuildDropFilesBlock({}).size(), 24u);
}

TEST(DropFiles, MalformedBlocksAreReadWithinTheirSize) {
  // Builds a block whose header may disagree with the names behind it. The names are passed with
  // explicit lengths, since their zeros are part of the data.
  auto Block = [](DWORD offset, BOOL wide, const std::string& names) {
    DROPFILES header = {};
    header.pFiles = offset;
    header.fWide = wide;
    return std::string(reinterpret_cast<const char*>(&header), sizeof(header)) + names;
  };
  struct Case {
    const char* name;
    std::string block;
    std::vector<std::wstring> expected;
  };
  // A name counts only if its terminator lies within the block, so bcd is dropped while a list
  // lacking just its final zero keeps both names. An odd last byte is no whole wide character and
  // is ignored.
  std::vector<Case> cases = {
      {"well_formed", Block(20, TRUE, Bytes(std::wstring(L"a\0b\0\0", 5))), {L"a", L"b"}},
      {"shorter_than_header", std::string(10, '\0'), {}},
      {"offset_beyond_block", Block(5000, TRUE, Bytes(std::wstring(L"a\0\0", 3))), {}},
      {"last_name_unterminated", Block(20, TRUE, Bytes(std::wstring(L"a\0bcd", 5))), {L"a"}},
      {"list_unterminated", Block(20, TRUE, Bytes(std::wstring(L"a\0b\0", 4))), {L"a", L"b"}},
      {"odd_size", Block(20, TRUE, Bytes(std::wstring(L"a\0", 2)) + "x"), {L"a"}},
      {"ansi_names", Block(20, FALSE, std::string("x.txt\0y\0\0", 9)), {L"x.txt", L"y"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDropFilesBlock(c.block.data(), c.block.size()), c.expected) << c.name;
  }
  EXPECT_TRUE(ParseDropFilesBlock(nullptr, 100).empty());
}

TEST(DropFiles, HandleGivesWholePathsInOrder) {
  std::wstring longPath = L"C:\\" + std::wstring(300, L'e') + L"\\x.txt";  // 310 characters
  std::vector<std::wstring> paths = {L"C:\\first.txt", longPath, L"C:\\third.txt"};
  std::string block = BuildDropFilesBlock(paths);
  HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE, block.size());
  std::memcpy(GlobalLock(drop), block.data(), block.size());
  GlobalUnlock(drop);
  EXPECT_EQ(GetHDROPFiles(static_cast<HDROP>(drop)), paths);
  // The test still owns the handle here, so GetHDROPFiles must only read it and not release it.
  GlobalFree(drop);
}
