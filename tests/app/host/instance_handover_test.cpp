// The hand-over request between instances: its bytes and the paths it may carry.
#include "app/host/instance_handover.hpp"
#include <gtest/gtest.h>

TEST(OpenFileRequest, RoundTripsAndRefusesWhatIsNoPlainFilePath) {
  std::string bytes = EncodeOpenFileRequest(L"C:\\dir\\a.txt", 12, 5);
  // The path has 12 characters and a terminating zero, so 13 of two bytes each; with the 8 other
  // bytes that makes 34.
  EXPECT_EQ(8 + 2 * 13u, bytes.size());
  std::wstring path;
  int line = 0, column = 0;
  ASSERT_TRUE(DecodeOpenFileRequest(bytes.data(), bytes.size(), path, line, column));
  EXPECT_EQ(L"C:\\dir\\a.txt", path);
  EXPECT_EQ(12, line);
  EXPECT_EQ(5, column);
  EXPECT_FALSE(DecodeOpenFileRequest(bytes.data(), bytes.size() - 2, path, line, column));  // no terminator
  // Nine bytes leave one beyond those 8, less than a single character.
  EXPECT_FALSE(DecodeOpenFileRequest(bytes.data(), 9, path, line, column));
  // A drive path and a server share pass. Device prefixes, relative and drive-relative paths, a
  // stream suffix, a quote, a line break and a URL are among the refused.
  const struct {
    const wchar_t* path;
    bool ok;
  } paths[] = {
      {L"C:\\a.txt", true},
      {L"\\\\server\\share\\a.txt", true},
      {L"&in:", false},
      {L"\\\\.\\COM1", false},
      {L"\\\\?\\C:\\a.txt", false},
      {L"a.txt", false},
      {L"", false},
      {L"C:\\a.txt:stream", false},
      {L"C:\\a\"b.txt", false},
      {L"C:\\a\nb.txt", false},
      {L"C:relative.txt", false},
      {L"file:///C:/a.txt", false},
  };
  for (const auto& p : paths) EXPECT_EQ(p.ok, IsPlainAbsolutePath(p.path)) << p.path;
}
