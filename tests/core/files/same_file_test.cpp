// One file under any of its names: the spellings a user, a file manager, a link or another
// instance give for one file, and the names that are other files.
#include "core/files/same_file.hpp"
#include "core/files/program_path.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>
#include <windows.h>

TEST(SameFile, EverySpellingOfOneFileIsThatFileAndNoOther) {
  // A folder whose name is no 8.3 name (so it has a short form) and holds a blank (so its URL
  // escapes it).
  const std::wstring root = ShortNamedScratchDir(), dir = root + L"\\Long Folder";
  ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((dir + L"\\sub").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((root + L"\\Elsewhere").c_str(), nullptr));
  const std::wstring file = dir + L"\\Twice.txt";
  ASSERT_TRUE(WriteBytes(file, "x"));
  ASSERT_TRUE(WriteBytes(dir + L"\\Other.txt", "y"));
  ASSERT_TRUE(WriteBytes(root + L"\\Elsewhere\\Twice.txt", "x"));
  const std::wstring link = root + L"\\Linked.txt";
  bool linked = CreateHardLinkW(link.c_str(), file.c_str(), nullptr) != FALSE;
  const std::wstring shortName = ShortPathName(file);
  // Wine gives a short form to a long folder name, as Windows does with short names enabled.
  ASSERT_FALSE(shortName.empty());
  ASSERT_NE(shortName, file);
  std::wstring url = L"file:///" + WithForwardSlashes(file);
  url.replace(url.find(L"Long Folder"), 11, L"Long%20Folder");

  wchar_t old[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, old);
  ASSERT_TRUE(SetCurrentDirectoryW(root.c_str()));
  struct Row {
    const char* what;
    std::wstring name;
    bool same;
  };
  const Row rows[] = {
      {"the name itself", file, true},
      {"in capitals", UpperCase(file), true},
      {"with forward slashes", WithForwardSlashes(file), true},
      {"through sub and ..", dir + L"\\sub\\..\\Twice.txt", true},
      {"through .", dir + L"\\.\\Twice.txt", true},
      {"doubled backslashes", root + L"\\\\Long Folder\\\\Twice.txt", true},
      {"a trailing dot", file + L".", true},
      {"its file URL", url, true},
      {"its short name", shortName, true},
      {"its short name in small letters", LowerCase(shortName), true},
      {"relative to the current folder", L"Long Folder\\Twice.txt", true},
      {"another file of the folder", dir + L"\\Other.txt", false},
      {"the same name in another folder", root + L"\\Elsewhere\\Twice.txt", false},
      {"a stream name", L"&in:", false},
      {"no name", L"", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SameFile(file, row.name), row.same) << row.what;
    EXPECT_EQ(SameFile(row.name, file), row.same) << row.what << " (asked the other way)";
  }
  SetCurrentDirectoryW(old);
  // A link is the same file by its identity alone.
  if (linked)
    EXPECT_TRUE(SameFile(link, file));
  else
    ADD_FAILURE() << "no hard link made; the identity row is unchecked";
  // A file not written yet has no identity: its spellings compare by the full path, its short
  // folder name in the long form.
  const std::wstring fresh = dir + L"\\New.txt";
  EXPECT_TRUE(SameFile(fresh, UpperCase(fresh)));
  EXPECT_TRUE(SameFile(fresh, ShortPathName(dir) + L"\\new.txt"));
  EXPECT_TRUE(SameFile(fresh, dir + L"\\sub\\..\\New.txt"));
  EXPECT_FALSE(SameFile(fresh, dir + L"\\New2.txt"));
  EXPECT_FALSE(SameFile(L"", L""));
}

TEST(SameFile, IdentityDecidesForNamesThatDiffer) {
  FileIdentity a{L"C:\\a.txt", true, 7, 42}, b{L"C:\\b.txt", true, 7, 42};
  EXPECT_TRUE(SameFile(a, b));
  b.volume = 8;
  EXPECT_FALSE(SameFile(a, b));
  // Without the identity of both, only the path.
  b = {L"c:\\A.TXT", false, 0, 0};
  EXPECT_TRUE(SameFile(a, b));
  b.path = L"C:\\b.txt";
  EXPECT_FALSE(SameFile(a, b));
  EXPECT_FALSE(SameFile(FileIdentity{}, FileIdentity{}));
}

TEST(StartupFolder, RelativeNamesAreTakenFromTheFolderGiven) {
  struct Row {
    const wchar_t *folder, *name, *path;
  };
  const Row rows[] = {
      {L"C:\\Work", L"tool.py", L"C:\\Work\\tool.py"},
      {L"C:\\", L"tool.py", L"C:\\tool.py"},
      {L"C:\\Work", L"sub\\tool.py", L"C:\\Work\\sub\\tool.py"},
      {L"C:\\Work", L"..\\tool.py", L"C:\\Work\\..\\tool.py"},
      {L"C:\\Work", L"D:\\x\\tool.py", L"D:\\x\\tool.py"},
      {L"C:\\Work", L"D:/x/tool.py", L"D:/x/tool.py"},
      {L"C:\\Work", L"\\\\server\\share\\tool.py", L"\\\\server\\share\\tool.py"},
      {L"C:\\Work", L"\\tool.py", L"C:\\tool.py"},
      {L"\\\\server\\share\\dir", L"\\tool.py", L"\\\\server\\share\\tool.py"},
      {L"C:\\Work", L"c:tool.py", L"C:\\Work\\tool.py"},
      {L"C:\\Work", L"D:tool.py", L"D:\\tool.py"},
      {L"C:\\Work", L"", L""},
      {L"", L"tool.py", L""},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PathFromFolder(row.folder, row.name), row.path) << row.folder << L" + " << row.name;
  // The folder the process started in stays what it was when the current folder changes.
  const std::wstring started = StartupFolder();
  EXPECT_FALSE(started.empty());
  wchar_t old[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, old);
  ASSERT_TRUE(SetCurrentDirectoryW(ScratchDir().c_str()));
  EXPECT_EQ(StartupFolder(), started);
  SetCurrentDirectoryW(old);
}
