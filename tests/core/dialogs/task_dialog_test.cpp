// Task dialogs: finding the function (system, provider by full path, none) and MessageBox2
// driven for real.
#include "core/dialogs/task_dialog.hpp"
#include "tests/support/dialog_driver.hpp"
#include "tests/support/test_context.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

namespace {
// A folder holding a provider: a copy of the test extension, which exports TaskDialogIndirect.
std::wstring FolderWithProvider() {
  std::wstring folder = ScratchDir();
  // The copy takes the file name that TaskDialogProviderPath ends in, so the folder looks like one
  // that holds a real provider.
  CopyFileW((TestProgramFolder() + L"\\test_extension.dll").c_str(), (folder + L"\\xtaskdlg.dll").c_str(), FALSE);
  return folder;
}
}  // namespace

TEST(TaskDialogLookup, SystemFunctionFirst) {
  TaskDialogIndirectFunction system =
      reinterpret_cast<TaskDialogIndirectFunction>(GetProcAddress(LoadLibraryW(L"comctl32.dll"), "TaskDialogIndirect"));
  ASSERT_NE(system, nullptr);
  // A usable provider is offered as well, so the result shows which source comes first. Comparing
  // addresses works because loading a module that is already loaded yields the same module.
  EXPECT_EQ(FindTaskDialogFunction(L"comctl32.dll", FolderWithProvider() + L"\\xtaskdlg.dll"), system);
}

TEST(TaskDialogLookup, ProviderByFullPathWhenTheSystemHasNone) {
  TaskDialogIndirectFunction provider =
      FindTaskDialogFunction(L"no-such-controls.dll", FolderWithProvider() + L"\\xtaskdlg.dll");
  ASSERT_NE(provider, nullptr);
  int button = -1;
  // The test extension's function accepts null arguments and reports button 1001. That tells it
  // apart from the system's function, which refuses a null configuration.
  EXPECT_EQ(provider(nullptr, &button, nullptr, nullptr), S_OK);
  EXPECT_EQ(button, 1001);
}

TEST(TaskDialogLookup, NoProviderIsNotSearchedForInTheCurrentFolder) {
  std::wstring hostile = FolderWithProvider();
  wchar_t previous[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, previous);
  // The current folder now holds an xtaskdlg.dll that a load by bare name could pick up. The
  // lookup has to use the full path beside the program instead, where this test expects no such
  // file.
  ASSERT_TRUE(SetCurrentDirectoryW(hostile.c_str()));
  EXPECT_EQ(TaskDialogProviderPath(), TestProgramFolder() + L"\\xtaskdlg.dll");
  EXPECT_EQ(FindTaskDialogFunction(L"no-such-controls.dll", TaskDialogProviderPath()), nullptr);
  EXPECT_EQ(FindTaskDialogFunction(L"no-such-controls.dll", L""), nullptr);
  EXPECT_EQ(FindTaskDialogFunction(L"no-such-controls.dll", hostile + L"\\missing.dll"), nullptr);
  // This asks about the whole process, so it holds only if no earlier test has left a module of
  // that name loaded.
  EXPECT_EQ(GetModuleHandleW(L"xtaskdlg.dll"), nullptr);
  // The current folder belongs to the process, so later tests would inherit the change.
  SetCurrentDirectoryW(previous);
}

TEST(TaskDialogLookup, ProgramCallsTheLibrarysLoader) {
  // The suffix is the 32-bit stdcall decoration: four arguments of four bytes each make 16.
  FARPROC exported = GetProcAddress(GetModuleHandleW(L"tlmorvi10.dll"), "TaskDialogIndirect@16");
  ASSERT_NE(exported, nullptr);
  EXPECT_EQ(reinterpret_cast<FARPROC>(&TaskDialogIndirect), exported);
}

namespace {
struct BoxCase {
  const char* name;
  std::vector<std::wstring> buttons;
  int defaultIndex;
  std::function<void(HWND)> act;
  int expected;
};

class MessageBox2Answers : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBox2Answers, Give) {
  const BoxCase& c = GetParam();
  TestContext();
  // The action alone closes the box, and MessageBox2 blocks until it does.
  DialogDriver driver({{L"Unsaved", c.act}});
  int answer = MessageBox2(nullptr, L"Unsaved", L"Save the changes?", L"", c.buttons, MB2_ICON_WARNING, c.defaultIndex);
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(answer, c.expected);
}

// Buttons get ids from 1000 upwards in list order, and the answer is the index: a click on 1001
// answers 1, "Don't save". The default index is the button that Enter presses, so 2 answers 2.
const std::vector<std::wstring> kSaveButtons = {L"Save", L"Don't save", L"Cancel"};

// Cancelling by the close box; Escape takes the same way on Windows, but Wine's task dialog
// ignores Escape unless it has a Cancel button of its own, so it is not driven here.

INSTANTIATE_TEST_SUITE_P(
    Table, MessageBox2Answers,
    testing::Values(BoxCase{"second_button", kSaveButtons, 0, [](HWND d) { ClickTaskButton(d, 1001); }, 1},
                    BoxCase{"first_button", kSaveButtons, 2, [](HWND d) { ClickTaskButton(d, 1000); }, 0},
                    BoxCase{"enter_presses_default", kSaveButtons, 2, [](HWND d) { PostKeyToFocus(d, VK_RETURN); }, 2},
                    BoxCase{"close_box", kSaveButtons, 0, [](HWND d) { PostMessageW(d, WM_CLOSE, 0, 0); },
                            MB2_CANCELLED},
                    BoxCase{"no_buttons_ok", {}, 0, [](HWND d) { ClickTaskButton(d, IDOK); }, -999}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });
}  // namespace

TEST(MessageBox2Texts, EmptyTitleAndContentAreLeftOut) {
  TestContext();
  std::wstring title;
  DialogDriver driver({{L"", [&](HWND d) {
                          // The title has to be read before the click, which closes the box.
                          title = TextOf(d);
                          ClickTaskButton(d, 1000);
                        }}});
  int answer = MessageBox2(nullptr, L"", L"Main text only", L"", {L"One"}, MB2_ICON_NONE, 0);
  ASSERT_TRUE(driver.Finish());
  EXPECT_EQ(answer, 0);
  EXPECT_NE(title, L"") << "the system's default title stands in";
}
