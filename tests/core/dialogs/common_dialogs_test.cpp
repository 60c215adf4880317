// The system's open/save, font, colour and folder dialogs behind the library's wrappers,
// driven for real.
#include "core/dialogs/dialogs.hpp"
#include "core/win32/window_text.hpp"
#include "tests/support/dialog_driver.hpp"
#include "tests/support/test_context.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

namespace {
// Controls of the system's explorer-style file dialog.
constexpr int kFileNameBox = 0x47C;  // cmb13
constexpr int kFilterBox = 0x470;    // cmb1
// Colour dialog edits.
constexpr int kRedEdit = 0x2C2, kGreenEdit = 0x2C3, kBlueEdit = 0x2C4;

// The name box can be a combo box with an edit inside. The text goes to that edit when there is
// one, otherwise to the control itself.
void SetFileName(HWND dialog, const std::wstring& name) {
  HWND edit = FindDescendant(dialog, kFileNameBox, L"Edit");
  SendMessageW(edit ? edit : GetDlgItem(dialog, kFileNameBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// Types name and confirms, as a user would.
void ChooseFile(HWND dialog, const std::wstring& name) {
  SetFileName(dialog, name);
  Press(dialog, IDOK);
}

// Gives each test a scratch folder holding b.txt and c.txt. A failed assertion in SetUp keeps the
// test body from running, so no dialog opens without its files.
class FileDialogs : public testing::Test {
 protected:
  void SetUp() override {
    TestContext();
    folder = ScratchDir();
    ASSERT_TRUE(WriteBytes(folder + L"\\b.txt", "b"));
    ASSERT_TRUE(WriteBytes(folder + L"\\c.txt", "c"));
  }
  std::wstring folder;
};
}  // namespace

TEST(FileDialogText, FilterListsAndAnswers) {
  // Each bar becomes a NUL and four NULs close the list: 18 characters plus 4 make 22. The length
  // is passed because a plain literal would end at its first NUL.
  EXPECT_EQ(FileDialogFilterList(L"Text|*.txt|All|*.*"), std::wstring(L"Text\0*.txt\0All\0*.*\0\0\0\0", 22));
  EXPECT_EQ(FileDialogFilterList(L""), std::wstring(4, L'\0'));
  struct Case {
    // Holds NULs inside, so it is a string with an explicit length rather than a pointer.
    std::wstring buffer;
    const wchar_t* answer;
  };
  for (const Case& c : {Case{std::wstring(L"D:\\a\0b.txt\0c.txt\0\0", 19), L"D:\\a|b.txt|c.txt"},
                        Case{std::wstring(L"D:\\a\\b.txt\0\0", 12), L"D:\\a\\b.txt"},
                        Case{std::wstring(L"\0\0", 2), L""}, Case{std::wstring(L"abc", 3), L"abc"}}) {
    // A folder followed by names is joined with bars, and a single path comes back unchanged. The
    // size bounds the reading: "abc" has no NUL within its 3 characters and is still returned
    // whole.
    EXPECT_EQ(FileDialogAnswer(c.buffer.data(), c.buffer.size()), c.answer);
  }
}

TEST_F(FileDialogs, OpenOneFile) {
  // Set up before the call, because FileDialog returns only after the dialog is closed and nothing
  // after it could press a button.
  DialogDriver driver({{L"Open a file", [&](HWND d) { ChooseFile(d, folder + L"\\b.txt"); }}});
  std::wstring answer = FileDialog(nullptr, FILE_DIALOG_OPEN, L"", L"Open a file", L"", nullptr);
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(answer, folder + L"\\b.txt");
}

TEST_F(FileDialogs, OpenSeveralFiles) {
  DialogDriver driver({{L"Open files", [&](HWND d) {
                          ChooseFile(d, folder);  // into the folder first
                          // Gives the dialog time to enter the folder; the bare names typed next
                          // are looked up there.
                          Sleep(500);
                          ChooseFile(d, L"\"b.txt\" \"c.txt\"");
                        }}});
  std::wstring answer = FileDialog(nullptr, FILE_DIALOG_OPEN_MULTIPLE, L"", L"Open files", L"Text|*.txt", nullptr);
  ASSERT_TRUE(driver.Finish());
  // The folder comes first and the names follow without it, so a caller has to join them to get
  // paths.
  EXPECT_EQ(answer, folder + L"|b.txt|c.txt");
}

TEST_F(FileDialogs, OneFileOfAMultipleSelectionIsItsPath) {
  DialogDriver driver({{L"Open files", [&](HWND d) { ChooseFile(d, folder + L"\\c.txt"); }}});
  std::wstring answer = FileDialog(nullptr, FILE_DIALOG_OPEN_MULTIPLE, L"", L"Open files", L"", nullptr);
  ASSERT_TRUE(driver.Finish());
  // No bar and no separate folder here: code that splits a multiple answer must also accept one
  // complete path.
  EXPECT_EQ(answer, folder + L"\\c.txt");
}

TEST_F(FileDialogs, SaveUnderANewName) {
  // SetUp does not create new.txt, so no question about overwriting gets in the way.
  DialogDriver driver({{L"Save as", [&](HWND d) { ChooseFile(d, folder + L"\\new.txt"); }}});
  std::wstring answer = FileDialog(nullptr, FILE_DIALOG_SAVE, L"", L"Save as", L"Text|*.txt", nullptr);
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(answer, folder + L"\\new.txt");
}

TEST_F(FileDialogs, FilterIndexGoesInAndComesBack) {
  int shownFilter = -1;
  DialogDriver driver({{L"Pick", [&](HWND d) {
                          HWND filters = GetDlgItem(d, kFilterBox);
                          // The list counts from 0 and filterIndex from 1, so 2 going in shows as
                          // 1 here.
                          shownFilter = static_cast<int>(SendMessageW(filters, CB_GETCURSEL, 0, 0));
                          // What a pick from the drop-down list notifies.
                          SendMessageW(filters, CB_SETCURSEL, 0, 0);
                          // CB_SETCURSEL changes the selection without notifying the parent, so
                          // the dialog would not learn of the new filter unless these were sent.
                          for (WORD code : {CBN_SELCHANGE, CBN_SELENDOK})
                            SendMessageW(d, WM_COMMAND, MAKEWPARAM(kFilterBox, code),
                                         reinterpret_cast<LPARAM>(filters));
                          ChooseFile(d, folder + L"\\b.txt");
                        }}});
  int filterIndex = 2;
  std::wstring answer = FileDialog(nullptr, FILE_DIALOG_OPEN, L"", L"Pick", L"Text|*.txt|All|*.*", &filterIndex);
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(shownFilter, 1) << "the second filter is shown first";
  // Entry 0 of the list comes back as 1, in the same variable that carried the 2 in.
  EXPECT_EQ(filterIndex, 1);
  EXPECT_EQ(answer, folder + L"\\b.txt");
}

TEST_F(FileDialogs, CancelGivesNothingAndKeepsTheFilterIndex) {
  std::wstring shownName;
  DialogDriver driver({{L"Pick", [&](HWND d) {
                          // Read before the button is pressed, while the edit still exists.
                          shownName = TextOf(FindDescendant(d, kFileNameBox, L"Edit"));
                          Press(d, IDCANCEL);
                        }}});
  int filterIndex = 2;
  std::wstring answer =
      FileDialog(nullptr, FILE_DIALOG_OPEN, L"start.txt", L"Pick", L"Text|*.txt|All|*.*", &filterIndex);
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(answer, L"");
  // A cancelled dialog leaves the caller's index as it was, so it can be kept for the next call.
  EXPECT_EQ(filterIndex, 2);
  EXPECT_EQ(shownName, L"start.txt");
}

TEST_F(FileDialogs, LongInitialNameStartsCutToTheBuffer) {
  std::wstring shownName;
  DialogDriver driver({{L"Pick", [&](HWND d) {
                          shownName = TextOf(FindDescendant(d, kFileNameBox, L"Edit"));
                          Press(d, IDCANCEL);
                        }}});
  FileDialog(nullptr, FILE_DIALOG_SAVE, std::wstring(600, L'n'), L"Pick", L"", nullptr);
  ASSERT_TRUE(driver.Finish());
  // Of 600 characters 510 arrive. The name is shortened without an error and the dialog still
  // opens.
  EXPECT_EQ(shownName, std::wstring(510, L'n'));
}

TEST(FontDialog, ConfirmWritesTheChoiceAndCancelKeepsTheFont) {
  TestContext();
  struct Case {
    int button;
    bool expected;
  };
  for (Case c : {Case{IDOK, true}, Case{IDCANCEL, false}}) {
    // The face name starts empty, so a name found afterwards can only have come from the dialog.
    LOGFONTW font = {};
    font.lfHeight = -13;
    DialogDriver driver({{L"", [&](HWND d) { Press(d, c.button); }}});
    bool confirmed = FontDialog(nullptr, font);
    ASSERT_TRUE(driver.Finish());
    // The result is what tells OK from Cancel; on Cancel the caller's font keeps its empty face
    // name.
    EXPECT_EQ(confirmed, c.expected);
    if (c.expected)
      EXPECT_NE(font.lfFaceName[0], 0) << "the dialog's font";
    else
      EXPECT_EQ(font.lfFaceName[0], 0);
  }
}

TEST(ColorDialog, ChosenColourOrTheInitialOne) {
  TestContext();
  struct Case {
    const char* name;
    bool setColour;
    int button;
    COLORREF expected;
  };
  // The cancel case types a new colour first, which shows that typed values are dropped and not
  // merely absent.
  for (Case c : {Case{"ok_unchanged", false, IDOK, RGB(10, 20, 30)}, Case{"cancel", true, IDCANCEL, RGB(10, 20, 30)},
                 Case{"ok_chosen", true, IDOK, RGB(200, 100, 50)}}) {
    DialogDriver driver({{L"", [&](HWND d) {
                            if (c.setColour) {
                              SetDlgItemTextW(d, kRedEdit, L"200");
                              SetDlgItemTextW(d, kGreenEdit, L"100");
                              SetDlgItemTextW(d, kBlueEdit, L"50");
                            }
                            Press(d, c.button);
                          }}});
    // The answer is only a colour: OK without a change and Cancel both give RGB(10, 20, 30), so a
    // caller cannot tell them apart.
    COLORREF answer = ColorDialog(nullptr, RGB(10, 20, 30));
    ASSERT_TRUE(driver.Finish()) << c.name;
    EXPECT_EQ(answer, c.expected) << c.name;
  }
}

TEST(FolderDialog, ChosenFolderOrNothing) {
  TestContext();
  // On the drive's root, not in the temporary folder: every test's scratch folder comes and
  // goes there, and the tree's walk down to an initial folder inside it then at times stops on
  // the way.
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  // The first three characters of the path are the drive's root, such as "C:\". Process id and
  // tick count keep the names of separate runs apart.
  std::wstring folder = std::wstring(temp, 3) + L"morvi-folder-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                        std::to_wstring(GetTickCount());
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  // Removes the folder on every way out of the test, including an assertion that returns early. It
  // holds a reference, so it must be declared after the folder name and be destroyed before it.
  // RemoveDirectoryW deletes only an empty folder.
  struct Removal {
    const std::wstring& folder;
    ~Removal() { RemoveDirectoryW(folder.c_str()); }
  } removal{folder};
  struct Case {
    int button;
    std::wstring expected;
  };
  for (const Case& c : {Case{IDOK, folder}, Case{IDCANCEL, L""}}) {
    // Set by the driver's step and read after Finish. If the wait fails, the button is still
    // pressed, so the dialog closes and the test can report it.
    bool shown = false;
    DialogDriver driver({{L"", [&](HWND d) {
                            // Pressed once the status line, which shows each selection's path,
                            // shows the initial folder: a fixed pause may press too early.
                            shown = WaitForDescendantText(d, folder);
                            Press(d, c.button);
                          }}});
    std::wstring answer = FolderDialog(nullptr, folder, L"Pick a folder", L"", false);
    ASSERT_TRUE(driver.Finish());
    EXPECT_TRUE(shown) << "the initial folder is selected";
    // Cancel gives an empty string, not the initial folder, unlike ColorDialog, which returns its
    // initial colour.
    EXPECT_EQ(answer, c.expected);
  }
}
