/*
 * Checks what a save writes to disk, when it must refuse and leave the file alone, how changes
 * made by others are noticed, and how closing a page asks about unsaved text. Most save tests
 * start from Edited, which loads a small file and then replaces the text, so the bytes on disk
 * tell at once whether a save took place. The page's encoding and line ending decide those bytes,
 * its flags and its event handlers can stop or redirect a save, and Close builds on the same save
 * when the user chooses it.
 */
#include "tests/support/dialog_driver.hpp"
#include "tests/support/page_fixture.hpp"
#include "core/text/encoding.hpp"
#include "core/text/strings.hpp"
#include <vector>

class PageSave : public PageTest {
 protected:
  // A page loaded from a fresh file, then edited.
  PagePtr Edited(const std::wstring& name, const std::string& bytes) {
    PagePtr page = NewPage();
    // The load guesses the encoding and line ending, and the later save uses them: a file of "x\n"
    // makes the text "edited\r\n" come out as "edited\n".
    EXPECT_EQ(page->LoadFile(Fixture(name, bytes), true), 1);
    page->SetText(L"edited\r\n");
    page->SetModified(true);
    return page;
  }
};

TEST_F(PageSave, Utf16WithMarkAndLf) {
  PagePtr page = NewPage();
  page->SetText(L"a\r\nb");
  page->encoding = 1202;
  page->lineEnding = LE_LF;
  std::wstring path = dir + L"\\new.txt";
  page->file = path;
  ASSERT_TRUE(page->SaveFile(L""));
  // The length is given because the bytes contain NULs: two for the mark and two for each of a, LF
  // and b make 8. The literal is split because "\xFE" followed by an a would be read as one longer
  // hex escape.
  EXPECT_EQ(Hex(ReadBytes(path)), Hex(std::string("\xFF\xFE"
                                                  "a\0\n\0b\0",
                                                  8)));
  EXPECT_NE(page->fileTime, 0u);
}

TEST_F(PageSave, ALargeUtf8DocumentIsSavedByteForByte) {
  // Megabytes take the path that reads the zone into memory of its own and converts it there.
  std::string line(1000, 'a');
  // Adds characters of 2, 3 and 4 bytes, the last a surrogate pair in the zone. A line is 1014
  // bytes, so 6000 of them make about 6 MB.
  line += "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80 end\n";
  std::string bytes;
  for (int i = 0; i < 6000; i++) bytes += line;
  PagePtr page = NewPage();
  std::wstring path = Fixture(L"large.txt", bytes);
  ASSERT_EQ(page->LoadFile(path, true), 1);
  ASSERT_EQ(page->encoding, ENC_UTF8);
  page->ReplaceTextRange(0, 0, L"\x4E2D", false);
  ASSERT_TRUE(page->SaveFile(L""));
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
  EXPECT_TRUE(ReadBytes(path) == "\xE4\xB8\xAD" + bytes);
  page->SetEncoding(ENC_UTF8_BOM);
  ASSERT_TRUE(page->SaveFile(L""));
  EXPECT_TRUE(ReadBytes(path) == "\xEF\xBB\xBF\xE4\xB8\xAD" + bytes);
}

TEST_F(PageSave, AReadOnlyOrLockedFileStaysIntact) {
  const std::string original = "original text\r\n";
  {
    PagePtr page = Edited(L"ro.txt", original);
    SetFileAttributesW(page->file.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(page->SaveFile(L""));
    EXPECT_TRUE(page->IsModified());
    // The attribute is cleared again because Windows does not delete a read-only file.
    SetFileAttributesW(page->file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(page->file), original);
  }
  {
    PagePtr page = Edited(L"locked.txt", original);
    // A share mode of 0 keeps every other open for reading or writing out while this handle lives.
    // It must be closed before ReadBytes looks at the file below.
    HANDLE lock = CreateFileW(page->file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(page->SaveFile(L""));
    EXPECT_TRUE(page->IsModified());
    CloseHandle(lock);
    EXPECT_EQ(ReadBytes(page->file), original);
    // The new file written for the save is not left behind. (Wine's ReplaceFileW leaves a
    // temporary file of its own when it fails; Windows does not.)
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((page->file + L".*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << WideToUtf8(found.cFileName);
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
  }
}

// The conversion has to succeed as a whole before the file is touched. A lone surrogate can be
// written as UTF-16 but has no valid UTF-32 form, so the second case fails on its text and the
// first on its code page.
TEST_F(PageSave, AConversionThatFailsWritesNothing) {
  struct Case {
    const char* name;
    int encoding;
    std::wstring text;
  } cases[] = {
      {"code page that does not exist", 54321, L"some text"},
      {"lone surrogate in utf-32", 12002, std::wstring(L"a") + L'\xD800'},
  };
  const std::string original = "keep me\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PagePtr page = Edited(L"conv.txt", original);
    page->SetText(c.text);
    page->SetModified(true);
    page->encoding = c.encoding;  // as the program may write it directly
    EXPECT_FALSE(page->SaveFile(L""));
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(ReadBytes(page->file), original);
  }
}

TEST_F(PageSave, SaveEventReplacesTheTextAndBeforeSaveThePath) {
  PagePtr page = Edited(L"s.txt", "x\n");
  page->lineEnding = LE_LF;
  std::wstring other = dir + L"\\other.txt";
  // The handler's text is what gets written, still in the page's line ending: the brackets end up
  // around "edited" and a single LF.
  page->save.connect([](PagePtr, const std::wstring& t) { return TextResult(L"[" + t + L"]"); });
  page->beforeSave.connect([&](PagePtr, const std::wstring&) { return TextResult(other); });
  ASSERT_TRUE(page->SaveFile(L""));
  // The page now belongs to the path the handler gave, and the file it was loaded from keeps its
  // old bytes.
  EXPECT_EQ(page->file, other);
  EXPECT_EQ(page->name, L"s.txt");  // the name stays
  EXPECT_EQ(ReadBytes(other), "[edited\n]");
  EXPECT_EQ(ReadBytes(dir + L"\\s.txt"), "x\n");
}

// A save's handlers cannot save or close the page meanwhile, and a zone gone by the time the
// text is taken (its window destroyed) writes nothing: the file keeps its old text.
TEST_F(PageSave, NothingSavesOrClosesThePageInsideItsSave) {
  PagePtr page = Edited(L"n.txt", "x\n");
  // Both start as true, so the checks pass only if the handler ran and was refused.
  bool nestedSaved = true, closed = true;
  page->beforeSave.connect([&](PagePtr p, const std::wstring&) {
    nestedSaved = p->SaveFile(L"") || p->Save(false);
    closed = p->Close();
    // An empty result replaces nothing, and the outer save goes on with the page's own path.
    return TextResult();
  });
  ASSERT_TRUE(page->SaveFile(L""));
  EXPECT_FALSE(nestedSaved);
  EXPECT_FALSE(closed);
  EXPECT_EQ(ReadBytes(page->file), "edited\n");
  EXPECT_TRUE(page->Close()) << "saved, and no save under way any more";

  PagePtr gone = Edited(L"g.txt", "old\n");
  gone->beforeSave.connect([](PagePtr p, const std::wstring&) {
    // The window is destroyed after the save has begun but before its text is read. Taking the
    // missing text for an empty one would wipe the file.
    DestroyWindow(p->zone);
    return TextResult();
  });
  EXPECT_FALSE(gone->SaveFile(L""));
  EXPECT_EQ(ReadBytes(gone->file), "old\n");
}

TEST_F(PageSave, RefusedSaves) {
  PagePtr page = Edited(L"r.txt", "x");
  page->flags |= PF_NO_SAVE;
  EXPECT_FALSE(page->SaveFile(L""));
  // PF_NO_SAVE holds even when another path is given.
  EXPECT_FALSE(page->SaveFile(dir + L"\\elsewhere.txt"));
  // Assigned and not added, so PF_NO_SAVE is gone and this refusal comes from PF_UNTITLED alone.
  // An untitled page can be saved once a path is given, as the next test does.
  page->flags = PF_UNTITLED;
  EXPECT_FALSE(page->SaveFile(L""));
  EXPECT_EQ(ReadBytes(page->file), "x");
}

TEST_F(PageSave, SaveAsTakesTheNewNameAndItsEditorConfig) {
  Fixture(L"cfg\\.editorconfig", "root = true\n[*.txt]\nend_of_line = CR\ncharset = utf-8-bom\n");
  PagePtr page = Edited(L"plain.txt", "a\r\n  b\r\n  c\r\n");
  ASSERT_EQ(page->indentationMode, 2);
  page->flags |= PF_UNTITLED;
  page->SetReadOnly(true);
  std::vector<int> codes;
  page->attrChange.connect([&](PagePtr, int code, morvi_any) { codes.push_back(code); });
  std::wstring target = dir + L"\\cfg\\named.txt";
  ASSERT_TRUE(page->SaveFile(target));
  // The order matters to listeners: the new name is told first, then the attributes that the
  // .editorconfig beside the new file brings. Indentation is not set there, so it keeps the
  // guessed 2 and sends no event.
  EXPECT_EQ(codes, (std::vector<int>{PA_NAME, PA_LINE_ENDING, PA_ENCODING}));
  EXPECT_EQ(page->name, L"named.txt");
  EXPECT_FALSE(page->flags & PF_UNTITLED);
  EXPECT_FALSE(page->IsReadOnly());
  // The zone's window style is checked too, since the user could not type if only the page's own
  // flag were cleared.
  EXPECT_FALSE(GetWindowLongW(page->zone, GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(page->indentationMode, 2);
  EXPECT_EQ(ReadBytes(target),
            "\xEF\xBB\xBF"
            "edited\r");
  // Without an .editorconfig the page keeps its attributes.
  codes.clear();
  ASSERT_TRUE(page->SaveFile(dir + L"\\again.txt"));
  EXPECT_EQ(codes, std::vector<int>{PA_NAME});
}

TEST_F(PageSave, SaveFiresAfterSave) {
  PagePtr page = Edited(L"as.txt", "x");
  int fired = 0;
  page->afterSave.connect([&](PagePtr) { ++fired; });
  EXPECT_TRUE(page->Save(false));
  EXPECT_EQ(fired, 1);
  page->flags |= PF_NO_SAVE;
  EXPECT_FALSE(page->Save(false));
  // The count stays at 1: a refused save must not announce itself as done.
  EXPECT_EQ(fired, 1);
}

TEST_F(PageSave, ChangesOnDiskAreToldByTheFilesOwnTime) {
  PagePtr page = NewPage();
  EXPECT_FALSE(page->CheckFileModification());  // no file
  std::wstring path = Fixture(L"m.txt", "one");
  page->file = path;
  // Naming a file is not enough, as no time has been recorded to compare with.
  EXPECT_FALSE(page->CheckFileModification());  // never loaded
  ASSERT_EQ(page->LoadFile(L"", true), 1);
  EXPECT_FALSE(page->CheckFileModification());
  // Another program writes the file, even with a time before the load.
  WriteBytes(path, "two");
  HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // An older time must count as a change as well, so the check has to look for a different time
  // and not just a later one.
  FILETIME old = {0x12345678, 0x01D00000};
  SetFileTime(h, nullptr, nullptr, &old);
  CloseHandle(h);
  EXPECT_TRUE(page->CheckFileModification());
  ASSERT_TRUE(page->SaveFile(L""));
  EXPECT_FALSE(page->CheckFileModification());
  // A rewrite within the time's resolution: the same time, another size.
  FILETIME saved = {};
  h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  GetFileTime(h, nullptr, nullptr, &saved);
  CloseHandle(h);
  WriteBytes(path, "three");
  h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Puts back the time the save left, so only the size differs: the page saved "one", 3 bytes, and
  // the file now holds "three", 5 bytes.
  SetFileTime(h, nullptr, nullptr, &saved);
  CloseHandle(h);
  EXPECT_TRUE(page->CheckFileModification());
  DeleteFileW(path.c_str());
  // A deleted file is not reported as modified.
  EXPECT_FALSE(page->CheckFileModification());
}

class PageClose : public PageTest {};

TEST_F(PageClose, UnmodifiedPagesCloseWithoutAQuestion) {
  PagePtr page = NewPage();
  int closed = 0;
  page->afterClose.connect([&](PagePtr) { ++closed; });
  // One handler returning false is enough to stop the close, and afterClose must then stay silent.
  auto veto = page->queryClose.connect([](PagePtr) { return false; });
  EXPECT_FALSE(page->Close());
  EXPECT_EQ(closed, 0);
  veto.disconnect();
  EXPECT_TRUE(page->Close());
  EXPECT_EQ(closed, 1);
}

TEST_F(PageClose, TheQuestionDecides) {
  struct Case {
    const char* name;
    int button;  // 1000 + index, or IDCANCEL
    bool result;
    bool saved;
  } cases[] = {
      {"Don't save", 1001, true, false},
      {"Cancel", IDCANCEL, false, false},
      {"Save", 1000, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PagePtr page = NewPage();
    // Written anew for each case, because the case that saves changes the file.
    std::wstring path = Fixture(L"q.txt", "before");
    ASSERT_EQ(page->LoadFile(path, true), 1);
    page->SetText(L"after");
    page->SetModified(true);
    int closed = 0;
    page->afterClose.connect([&](PagePtr) { ++closed; });
    std::wstring mainText;
    DialogDriver driver({{L"q.txt", [&](HWND dialog) {
                            // Cancelling is done by closing the window, which must count as
                            // Cancel: the page stays open and the file keeps "before".
                            if (c.button == IDCANCEL)
                              PostMessageW(dialog, WM_CLOSE, 0, 0);
                            else
                              Press(dialog, c.button);
                          }}});
    EXPECT_EQ(page->Close(), c.result);
    EXPECT_TRUE(driver.Finish());
    EXPECT_EQ(closed, c.result ? 1 : 0);
    EXPECT_EQ(ReadBytes(path), c.saved ? "after" : "before");
  }
}
