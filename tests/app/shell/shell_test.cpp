// The shell's plain parts: key names, the command line, the command-name table, the registries
// and UI calls.
#include "app/settings/key_names.hpp"
#include "app/shell/main_window.hpp"
#include "app/host/registries.hpp"
#include "app/host/shell_state.hpp"
#include "app/shell/startup.hpp"
#include "app/settings/translation.hpp"
#include "core/win32/ui_call.hpp"
#include <gtest/gtest.h>
#include <windows.h>

// Feeds fixed inputs straight to the functions behind the shell and compares exact results,
// without starting the program. The text and list tests each work on their own data. The command
// and timer tests use registries that outlive a single call, so the ids they expect, such as 3000,
// hold only while nothing else has taken them. The UI call and timer tests create message-only
// windows; callbacks are reached through window messages in the first and through direct RunTimer
// calls in the second.
TEST(KeyNames, ParsesShortcutTexts) {
  struct Case {
    const wchar_t* text;
    bool ok;
    // Checked for failing texts too: modifiers read before the bad key stay in flags and key
    // becomes 0. "Ctrl+f5" gives FVIRTKEY | FCONTROL and 0, because key names match with their
    // case while a single letter does not.
    int flags;
    int key;
  } cases[] = {
      {L"ctrl+shift+F5", true, FVIRTKEY | FCONTROL | FSHIFT, 116},
      {L"Shift Ctrl F5", true, FVIRTKEY | FCONTROL | FSHIFT, 116},
      {L"Ctrl+a", true, FVIRTKEY | FCONTROL, 0x41},
      {L"Ctrl+A", true, FVIRTKEY | FCONTROL, 0x41},
      {L"Ctrl+?", true, FVIRTKEY | FCONTROL | FSHIFT, VK_OEM_2},
      {L"Ctrl+f5", false, FVIRTKEY | FCONTROL, 0},
      {L"Ctrl+", false, FVIRTKEY | FCONTROL, 0},
      {L"ALT+NumpadEnter", true, FVIRTKEY | FALT, VK_SEPARATOR},
      {L"Numlock", true, FVIRTKEY, 144},
      {L"NumLock", false, FVIRTKEY, 0},
      {L"Alt+F24", true, FVIRTKEY | FALT, 135},
      {L"", false, FVIRTKEY, 0},
  };
  for (const Case& c : cases) {
    // Start at -1, a value no case expects, so an output left unwritten on failure shows up.
    int flags = -1, key = -1;
    EXPECT_EQ(c.ok, KeyNameToCode(c.text, &flags, &key)) << c.text;
    EXPECT_EQ(c.flags, flags) << c.text;
    EXPECT_EQ(c.key, key) << c.text;
  }
  // The table holds named keys only: "a" gives 0 here, although KeyNameToCode reads "Ctrl+a" as
  // 0x41.
  EXPECT_EQ(33, KeyNameTableCode("PageUp"));
  EXPECT_EQ(0, KeyNameTableCode("a"));
}

TEST(KeyNames, ShowsModifiersInFixedOrder) {
  EXPECT_EQ(L"Ctrl+Alt+Shift+F5", KeyCodeToName(FVIRTKEY | FSHIFT | FCONTROL | FALT, VK_F5, false));
  EXPECT_EQ(L"Ctrl+O", KeyCodeToName(FVIRTKEY | FCONTROL, 'O', true));
  // Without FVIRTKEY the code is a character, and it is still shown in upper case.
  EXPECT_EQ(L"Alt+Q", KeyCodeToName(FALT, 'q', false));
  // The extended bit: the layout's name of the arrow key, not of the keypad's 8.
  std::wstring up = KeyCodeToName(FVIRTKEY, VK_UP, false);
  EXPECT_EQ(std::wstring::npos, up.find(L"Num")) << up;
}

TEST(CommandLine, ReadsSwitchesAndFilesInOnePass) {
  // The program's own name and the empty argument must not end up among the files, nor may the
  // switches that stand between them.
  CommandLineSwitches s = ParseCommandLine({L"prog", L"-nacked", L"a.txt:3:4", L"", L"/Headless", L"/run=x.py",
                                            L"-configfile=c:\\x.ini", L"b.txt", L"/extension=e"});
  EXPECT_FALSE(s.headless);  // names compare exactly
  EXPECT_TRUE(s.nacked);
  // Kept apart from the value, so that "/configfile=" with nothing after it differs from no switch
  // at all.
  EXPECT_TRUE(s.hasConfigFile);
  EXPECT_EQ(L"c:\\x.ini", s.configFile);
  // The position suffix stays on the name; this step does not split it off.
  EXPECT_EQ((std::vector<std::wstring>{L"a.txt:3:4", L"b.txt"}), s.files);
  CommandLineSwitches empty = ParseCommandLine({L"prog", L"/headless", L"/configfile="});
  EXPECT_TRUE(empty.headless);
  EXPECT_TRUE(empty.hasConfigFile);
  EXPECT_EQ(L"", empty.configFile);
  EXPECT_TRUE(IsSwitchArgument(L"-x"));
  EXPECT_FALSE(IsSwitchArgument(L"x-"));
}

TEST(Translation, LocaleLanguageAndCommandNames) {
  // The language is the part before the underscore, in lower case; a locale without one is taken
  // whole.
  EXPECT_EQ(L"french", LocaleLanguage(L"French_France.1252"));
  EXPECT_EQ(L"english", LocaleLanguage(L"English_United States.1252"));
  EXPECT_EQ(L"c", LocaleLanguage(L"C"));
  const unsigned char data[] = {0,   0,   'f', 'i', 'l', 'e', 0,    0,    0xFC, 0x08, 'c', 'o', 'n',
                                's', 'o', 'l', 'e', 0,   0,   0xFF, 0xFF, 7,    0,    'x', 0,   0};
  auto records = ParseMenuNames(data, sizeof data);
  // Nothing after the 0xFF, 0xFF pair comes back as a record.
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ(0, records[0].first);
  EXPECT_EQ("file", records[0].second);
  // 2300 is 0x08FC, stored with its low byte first.
  EXPECT_EQ(2300, records[1].first);
  EXPECT_EQ("console", records[1].second);
  EXPECT_TRUE(ParseMenuNames(data, 5).empty());  // a name without its terminator is not read
  EXPECT_EQ(L"no such key", Translate("no such key"));
}

// Ids run from 3000 to 61438 (61439 is the separators'); with none free the answer is 0. A
// command keeps its generation while its action is replaced and gets a new one when the id
// goes to another command.
TEST(Registries, CommandIdsStayInRangeAndTellTheirCommandsApart) {
  std::vector<int> ids;
  for (int id = RegisterCommandFunction([] {}, 0); id != 0 && ids.size() < 70000;
       id = RegisterCommandFunction([] {}, 0))
    ids.push_back(id);
  ASSERT_EQ(ids.size(), 58439u);
  EXPECT_EQ(ids.front(), 3000);
  EXPECT_EQ(ids.back(), 61438);
  EXPECT_EQ(FindCommand(61439), nullptr);
  unsigned generation = CommandGeneration(4000);
  RegisterCommandFunction([] {}, 4000);
  EXPECT_EQ(CommandGeneration(4000), generation);
  EXPECT_TRUE(RemoveCommand(4000));
  EXPECT_NE(CommandGeneration(4000), generation);
  EXPECT_EQ(RegisterCommandFunction([] {}, 0), 4000);
  // An entry without an action is free: the next command takes its id and is another one.
  generation = CommandGeneration(5000);
  RegisterCommandFunction(std::function<void()>(), 5000);
  EXPECT_EQ(RegisterCommandFunction([] {}, 0), 5000);
  EXPECT_NE(CommandGeneration(5000), generation);
  EXPECT_EQ(RegisterCommandFunction([] {}, 0), 0);
  for (int id : ids) RemoveCommand(id);
  EXPECT_EQ(RegisterCommandFunction([] {}, 0), 3000);
  RemoveCommand(3000);
}

TEST(Registries, CommandIdsAndTheWindowRing) {
  // Id 0 asks the registry to choose; it hands out free ids from 3000 up.
  int first = RegisterCommandFunction([] {}, 0);
  int second = RegisterCommandFunction([] {}, 0);
  EXPECT_EQ(3000, first);
  EXPECT_EQ(3001, second);
  EXPECT_TRUE(RemoveCommand(3000));
  EXPECT_FALSE(RemoveCommand(3000));
  // The freed id is given out again before 3002 is used.
  EXPECT_EQ(3000, RegisterCommandFunction([] {}, 0));
  int runs = 0;
  // An id other than 0 is used as given, and registering it again replaces the earlier function.
  EXPECT_EQ(1005, RegisterCommandFunction([&] { runs++; }, 1005));
  // A command that removes itself while it runs.
  RegisterCommandFunction(
      [&] {
        runs++;
        // Erasing the entry must not destroy the function during its own call, so RunCommand has
        // to keep it alive until it returns.
        RemoveCommand(1005);
      },
      1005);
  EXPECT_TRUE(RunCommand(1005));
  // One run, not two: the replaced function did not run.
  EXPECT_EQ(1, runs);
  EXPECT_EQ(nullptr, FindCommand(1005));
  EXPECT_FALSE(RunCommand(1005));
  // Frees both ids, so a later registration starts at 3000 again.
  RemoveCommand(3000);
  RemoveCommand(3001);
  // The last argument is the highest position, not a count: with 2 there are three positions, so 2
  // steps on to 0 and 0 steps back to 2.
  EXPECT_EQ(2, CyclePosition(1, 1, 2));
  EXPECT_EQ(0, CyclePosition(2, 1, 2));
  EXPECT_EQ(2, CyclePosition(0, -1, 2));
  EXPECT_EQ(0, CyclePosition(0, 1, 0));
  EXPECT_FALSE(SelectTabByOffset(1));  // no page
}

namespace {
// The receiving end of SendUICall and PostUICall. The function runs on the thread that owns the
// window, whichever thread made the call.
LRESULT CALLBACK CallWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_UICALL) {
    RunUICall(wParam, lParam);
    return 1;
  }
  if (message == WM_TIMER) RunTimer(LOWORD(wParam));
  return DefWindowProcW(window, message, wParam, lParam);
}

// The function is borrowed, not owned: the caller must keep it alive until the thread ends.
DWORD WINAPI RunFunctionThread(void* function) {
  (*static_cast<std::function<void()>*>(function))();
  return 0;
}
}  // namespace

TEST(UICalls, OnlyCallsMadeHereRunAndPostedOnesAreFreedOnce) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = CallWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"MorviUICallTest";
  RegisterClassW(&wc);
  HWND window = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(nullptr, window);
  int runs = 0;
  std::function<void()> call = [&] { runs++; };
  // An address nobody handed over: nothing runs, nothing is freed.
  SendMessageW(window, WM_UICALL, UICALL_SENT, reinterpret_cast<LPARAM>(&call));
  // A posted function is deleted after its run, and this one lives on the stack, so taking the
  // address on trust would free memory that never came from new.
  SendMessageW(window, WM_UICALL, UICALL_POSTED, reinterpret_cast<LPARAM>(&call));
  EXPECT_EQ(0, runs);
  EXPECT_TRUE(SendUICall(window, call));
  EXPECT_EQ(1, runs);
  // From another thread, as the script thread calls.
  std::function<void()> fromThread = [&] {
    std::function<void()> inner = [&] { runs += 10; };
    // Blocks this thread until the window's thread has handled the message, so inner can stay a
    // local.
    SendUICall(window, inner);
  };
  HANDLE thread = CreateThread(nullptr, 0, RunFunctionThread, &fromThread, 0, nullptr);
  MSG m;
  // A message sent from another thread is delivered only while this one looks at its queue; a
  // plain wait on the thread would leave both waiting. WAIT_OBJECT_0 + 1 means messages have
  // arrived, and any other result, such as the thread's end, leaves the loop.
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, 5000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  CloseHandle(thread);
  EXPECT_EQ(11, runs);
  // Counts its own destruction. The shared pointer makes copies of the function share one object,
  // so the count does not depend on how often the function is copied.
  struct Counted {
    int* deletes;
    ~Counted() { (*deletes)++; }
  };
  int deletes = 0;
  std::shared_ptr<Counted> counted(new Counted{&deletes});
  auto* posted = new std::function<void()>([&runs, counted] { runs += 100; });
  // Leaves the posted function as the only owner, so the count rises exactly when that function is
  // freed.
  counted.reset();
  ASSERT_TRUE(PostUICall(window, posted));
  // The same address posted again by someone else is not taken twice.
  PostMessageW(window, WM_UICALL, UICALL_POSTED, reinterpret_cast<LPARAM>(posted));
  // Both messages are in the queue by now; the limit keeps a stream of further messages from
  // holding the test here.
  for (int i = 0; i < 20 && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); i++) DispatchMessageW(&m);
  // 11 from before plus one run of 100; a second run would give 211.
  EXPECT_EQ(111, runs);
  EXPECT_EQ(1, deletes);
  DestroyWindow(window);
}

TEST(Timers, OneShotTimersAreGoneBeforeTheirCallbackRuns) {
  HWND window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, window);
  HWND saved = shellState.mainWindow;
  // Set before the first timer is added, since AddTimerFunction takes no window, and put back at
  // the end because other code shares this state.
  shellState.mainWindow = window;
  unsigned inner = 0;
  int runs = 0;
  // The interval of 100 seconds keeps real timers from firing during the test; RunTimer stands in
  // for them.
  unsigned once = AddTimerFunction(
      [&] {
        runs++;
        inner = AddTimerFunction([] {}, 100000, false);
      },
      100000, false);
  unsigned repeating = AddTimerFunction(
      [&] {
        runs += 10;
        RemoveTimer(1);
      },
      100000, true);
  // One-shot ids carry the bit 0x8000 and repeating ids do not, so both kinds can use the number
  // 1.
  EXPECT_EQ(0x8001u, once);
  EXPECT_EQ(1u, repeating);
  RunTimer(once);
  EXPECT_EQ(1, runs);
  EXPECT_EQ(0x8001u, inner);  // the id was free again while the callback ran
  RunTimer(repeating);        // removes itself and finishes
  // Adds nothing, as the timer is gone: the total stays 1 + 10.
  RunTimer(repeating);
  EXPECT_EQ(11, runs);
  RemoveTimer(inner);
  RunTimer(inner);
  EXPECT_EQ(11, runs);
  shellState.mainWindow = saved;
  DestroyWindow(window);
}
