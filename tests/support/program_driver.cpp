/*
 * Runs the program from a private folder and works it from outside: a copy is made, launched and
 * polled until its main window shows a visible edit zone, and from then on the test sends input
 * and reads state through window handles. Handles of zones, tabs and dialogs are looked up anew on
 * each call, because they change while the program runs; only the main window and the process are
 * remembered. Where a message cannot carry data between processes, memory or threads are made
 * inside the program, and only after it has gone idle.
 */
#include "tests/support/program_driver.hpp"
#include "resources/app/command_ids.h"
#include "tests/support/send_bounded.hpp"
#include "tests/support/wine_paths.hpp"
#include <commctrl.h>
#include <atomic>
#include <cstdint>

// The condition is tested before the first sleep, so 0 milliseconds still means one test. Only the
// sleeps are counted, not the time the condition takes: with 50 it is tested at 0, 20, 40 and 60,
// then the result is false.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds) {
  for (DWORD waited = 0;; waited += 20) {
    if (condition()) return true;
    if (waited >= milliseconds) return false;
    Sleep(20);
  }
}

namespace {
// Tells apart the copies made by one test process; the process id in the name tells apart those of
// parallel ones.
std::atomic<int> copies{0};

// A hard link where the file system allows it (the library is large), else a copy.
void LinkOrCopy(const std::wstring& from, const std::wstring& to) {
  if (!CreateHardLinkW(to.c_str(), from.c_str(), nullptr)) CopyFileW(from.c_str(), to.c_str(), FALSE);
}

// Keeps an argument with spaces, such as a path, in one piece on the command line.
std::wstring Quote(const std::wstring& arg) { return L"\"" + arg + L"\""; }

// Filter and result of one EnumWindows pass. A null className or title means no filter on it; both
// pointers are borrowed and must outlive the pass.
struct WindowSearch {
  DWORD pid;
  const wchar_t* className;
  const std::wstring* title;
  std::vector<HWND> found;
};

// Returns TRUE on a mismatch too, since FALSE would end the enumeration before the remaining
// windows were seen.
BOOL CALLBACK CollectWindows(HWND window, LPARAM parameter) {
  WindowSearch& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != search.pid || !IsWindowVisible(window)) return TRUE;
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (search.className && wcscmp(className, search.className) != 0) return TRUE;
  if (search.title) {
    // For a top-level window of another process this reads the stored caption without sending
    // WM_GETTEXT, so a busy program cannot block the search. At most 255 characters are compared.
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (*search.title != title) return TRUE;
  }
  search.found.push_back(window);
  return TRUE;
}

// IsWindowVisible also looks at the parents, so an edit control inside a hidden page does not
// count even when its own visible style is set.
BOOL CALLBACK FindVisibleEdit(HWND window, LPARAM parameter) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (_wcsicmp(className, L"Edit") == 0 && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(parameter) = window;
    // Ends the enumeration, so the first match is kept.
    return FALSE;
  }
  return TRUE;
}

void SendKey(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  // Without this flag the same codes stand for the numeric pad's keys, which behave differently
  // with Num Lock and Shift. VK_LEFT to VK_DOWN covers all four arrows.
  if (key == VK_DELETE || key == VK_INSERT || key == VK_HOME || key == VK_END || key == VK_PRIOR || key == VK_NEXT ||
      (key >= VK_LEFT && key <= VK_DOWN))
    input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  SendInput(1, &input, sizeof input);
}
}  // namespace

ProgramCopy::ProgramCopy(const std::wstring& base) {
  dir = ScratchDir();
  // With base "find", process id 123456 and the first copy this gives "find23456x1". The window
  // class is built from it too, so it must differ between copies that run at the same time.
  name = base + std::to_wstring(GetCurrentProcessId() % 100000) + L"x" + std::to_wstring(++copies);
  exe = dir + L"\\" + name + L".exe";
  std::wstring ship = ShipDir();
  CopyFileW((ship + L"\\Morvi++.exe").c_str(), exe.c_str(), FALSE);
  // The shipped English translation file, under the copy's own name as the program looks for it.
  CopyFileW((ship + L"\\Morvi++-english.lng").c_str(), (dir + L"\\" + name + L"-english.lng").c_str(), FALSE);
  // The script thread's interpreter takes its standard library from the program's folder.
  LinkOrCopy(ship + L"\\python34.zip", dir + L"\\python34.zip");
  // Speech and braille output is loaded from the program's folder only.
  // A copy, not a link: a test may delete or replace it, which Wine refuses for a link to a DLL
  // another test's program has loaded.
  CopyFileW((ship + L"\\Vocalink.dll").c_str(), (dir + L"\\Vocalink.dll").c_str(), FALSE);
  CreateDirectoryW((dir + L"\\lib").c_str(), nullptr);
  WIN32_FIND_DATAW found;
  // Only files directly in lib are taken; subfolders, including the "." and ".." entries, are
  // skipped by their attribute.
  HANDLE search = FindFirstFileW((ship + L"\\lib\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      LinkOrCopy(ship + L"\\lib\\" + found.cFileName, dir + L"\\lib\\" + found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

MorviProgram::~MorviProgram() {
  if (Running()) {
    for (HWND dialog : Dialogs()) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    TerminateProcess(process_.hProcess, 99);
    // TerminateProcess only begins the end of the process; waiting lets it release its files
    // before the test goes on.
    WaitForSingleObject(process_.hProcess, 5000);
  }
  // Also needed when the process ended by itself: its handles stay open until closed here. They
  // are null if nothing was launched.
  if (process_.hProcess) CloseHandle(process_.hProcess);
  if (process_.hThread) CloseHandle(process_.hThread);
}

bool MorviProgram::Launch(const std::vector<std::wstring>& args, const std::wstring& standardInput,
                          HANDLE standardOutput) {
  std::wstring commandLine = Quote(copy_.exe);
  for (const std::wstring& arg : args) commandLine += L" " + Quote(arg);
  // Standard handles on NUL: neither a file nor a pipe, so no standard-input page and no
  // headless output.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup = {sizeof startup};
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
  if (standardOutput) startup.hStdOutput = standardOutput;
  HANDLE input = INVALID_HANDLE_VALUE;
  if (!standardInput.empty()) {
    input = CreateFileW(standardInput.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
    startup.hStdInput = input;
  }
  // The command line is passed as a writable buffer because CreateProcessW may change it. Handle
  // inheritance must be on, or the standard handles above would mean nothing in the new process.
  BOOL created = CreateProcessW(copy_.exe.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                copy_.dir.c_str(), &startup, &process_);
  // The new process has its own inherited handles by now, so these can go. standardOutput stays
  // open: it belongs to the caller.
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  // The null handle is what the other methods test to see that there is no process.
  if (!created) process_ = {};
  return created != FALSE;
}

HWND MorviProgram::WaitForWindow(DWORD milliseconds) {
  if (!process_.hProcess) return nullptr;
  std::wstring className = copy_.className();
  auto ready = [&] {
    WindowSearch search{process_.dwProcessId, className.c_str(), nullptr, {}};
    EnumWindows(CollectWindows, reinterpret_cast<LPARAM>(&search));
    if (!search.found.empty()) window_ = search.found.front();
    // The order matters: zone() searches below window_, and FindWindowExW takes a null parent as
    // the desktop.
    return window_ != nullptr && zone() != nullptr;
  };
  // Stops early when the process ends instead of using up the timeout. The second Running()
  // rejects a window found just before the process ended.
  if (!WaitFor([&] { return ready() || !Running(); }, milliseconds) || !Running()) return nullptr;
  // Start-up shows the window before it activates the first tab's page: keys sent before its
  // message loop waits for input would reach a page on its way out. Between hiding one zone and
  // showing the next none is visible, so look again.
  WaitForInputIdle(process_.hProcess, milliseconds);
  return WaitFor(ready, milliseconds) ? window_ : nullptr;
}

bool MorviProgram::Start(const std::vector<std::wstring>& args, const std::wstring& standardInput) {
  return Launch(args, standardInput) && WaitForWindow() != nullptr;
}

// A wait of 0 returns at once; a timeout means the process handle is not signalled, so it still
// runs.
bool MorviProgram::Running() const {
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

// STILL_ACTIVE is 259, so a program that really exits with 259 cannot be told from one still
// running. A process that was never launched gives the same value.
DWORD MorviProgram::WaitForExit(DWORD milliseconds) const {
  if (!process_.hProcess || WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

// WM_CLOSE is posted, so a question the program asks while closing does not block the test here;
// unanswered, it runs into the timeout and the kill. The result is also -1 when nothing was
// launched.
int MorviProgram::Close(DWORD milliseconds) {
  if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
  if (!process_.hProcess || WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) {
    if (process_.hProcess) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, 5000);
    }
    return -1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return static_cast<int>(code);
}

HWND MorviProgram::tabs() const { return FindWindowExW(window_, nullptr, WC_TABCONTROLW, nullptr); }

// Searches all levels below the tab control. Null is a normal answer while the program switches
// pages, when no zone is visible.
HWND MorviProgram::zone() const {
  HWND found = nullptr;
  HWND tabControl = tabs();
  if (tabControl) EnumChildWindows(tabControl, FindVisibleEdit, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring MorviProgram::Title() const { return WindowText(window_); }
HWND MorviProgram::statusLine() const { return GetDlgItem(window_, IDC_STATUS_BAR); }
std::wstring MorviProgram::ZoneText() const { return WindowText(zone()); }

// EM_GETSEL returns the start in the low word and the end in the high word: 0x000A0003 is a
// selection from 3 to 10.
std::pair<int, int> MorviProgram::Selection() const {
  DWORD both = static_cast<DWORD>(SendBounded(zone(), EM_GETSEL, 0, 0));
  return {LOWORD(both), HIWORD(both)};
}

int MorviProgram::TabCount() const {
  HWND tabControl = tabs();
  return tabControl ? static_cast<int>(SendBounded(tabControl, TCM_GETITEMCOUNT, 0, 0)) : 0;
}
int MorviProgram::CurrentTab() const { return static_cast<int>(SendBounded(tabs(), TCM_GETCURSEL, 0, 0)); }

// Posted, so it returns before the command is carried out and a modal dialog opened by it does not
// hold up the test. Wait for the effect before checking it.
void MorviProgram::Command(int id) const { PostMessageW(window_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void MorviProgram::Key(WORD key, std::vector<WORD> modifiers) const { KeyIn(window_, key, modifiers); }

// SendInput has no target window: keys go to whatever is in front. The change of foreground window
// can lag behind the call, hence the wait.
void MorviProgram::KeyIn(HWND window, WORD key, std::vector<WORD> modifiers) const {
  SetForegroundWindow(window);
  WaitFor([&] { return GetForegroundWindow() == window; }, 2000);
  PressKey(key, modifiers);
}

// Modifiers are released in reverse order, as a hand would: Ctrl, Shift and S give Ctrl down,
// Shift down, S down, S up, Shift up, Ctrl up.
void PressKey(WORD key, const std::vector<WORD>& modifiers) {
  for (WORD modifier : modifiers) SendKey(modifier, false);
  SendKey(key, false);
  SendKey(key, true);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) SendKey(*it, true);
}

// KEYEVENTF_UNICODE carries the character itself in wScan with no virtual key, so the result does
// not depend on the keyboard layout.
void TypeKeys(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT input[2] = {};
    for (INPUT& event : input) {
      event.type = INPUT_KEYBOARD;
      event.ki.wScan = c;
      event.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof input[0]);
  }
}

// GetFocus knows only the calling thread's focus, so the owning thread is asked instead. Null when
// the call fails or no window there has the focus.
HWND FocusOf(HWND window) {
  GUITHREADINFO info = {sizeof info};
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// Goes straight to the zone, so the program need not be in front. No key-down message is made, so
// shortcuts are not triggered; use Key or TypeKeys for those.
void MorviProgram::Type(const std::wstring& text) const {
  HWND edit = zone();
  for (wchar_t c : text) SendBounded(edit, WM_CHAR, c, 1);
}

std::vector<HWND> MorviProgram::Dialogs() const {
  WindowSearch search{process_.dwProcessId, L"#32770", nullptr, {}};
  EnumWindows(CollectWindows, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND MorviProgram::WaitForDialog(const std::wstring& title, DWORD milliseconds) const {
  HWND dialog = nullptr;
  WaitFor(
      [&] {
        WindowSearch search{process_.dwProcessId, L"#32770", &title, {}};
        EnumWindows(CollectWindows, reinterpret_cast<LPARAM>(&search));
        dialog = search.found.empty() ? nullptr : search.found.front();
        return dialog != nullptr;
      },
      milliseconds);
  if (dialog) Sleep(100);  // let it finish its start-up messages
  return dialog;
}

// The system carries WM_GETTEXT's buffer between processes, so a local one works. Its size
// includes the terminator, which the resize cuts off: "abc" needs 4 units and ends up with 3.
std::wstring WindowText(HWND window) {
  int length = static_cast<int>(SendBounded(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  int got = static_cast<int>(SendBounded(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0])));
  text.resize(got > 0 ? got : 0);
  return text;
}

// The position is that of the selection's start. In "ab\r\ncdef" with the caret at 6, the line is
// 1, which begins at 4, so the column is 2.
void CaretLineColumn(HWND zone, int& line, int& column) {
  DWORD selection = static_cast<DWORD>(SendBounded(zone, EM_GETSEL, 0, 0));
  int start = LOWORD(selection);
  line = static_cast<int>(SendBounded(zone, EM_LINEFROMCHAR, start, 0));
  column = start - static_cast<int>(SendBounded(zone, EM_LINEINDEX, line, 0));
}

void SetItemText(HWND dialog, int id, const std::wstring& text) {
  SendBounded(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// BM_SETCHECK changes the state without notifying the dialog; where its handler must run, use
// Click.
void SetCheck(HWND dialog, int id, bool checked) {
  SendBounded(GetDlgItem(dialog, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Posted because the handler may open another modal dialog. It is only the notification and does
// not itself toggle a check box.
void Click(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::wstring ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 255);
  return name;
}

namespace {
// Button types are numbers, not separate bits: BS_AUTORADIOBUTTON (9) contains the bit of
// BS_DEFPUSHBUTTON (1), so the whole type field is compared.
BOOL CALLBACK FindDefaultButton(HWND child, LPARAM found) {
  LONG style = GetWindowLongW(child, GWL_STYLE);
  if (ClassName(child) != L"Button" || (style & BS_TYPEMASK) != BS_DEFPUSHBUTTON) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}
}  // namespace

std::wstring DefaultButtonText(HWND dialog) {
  HWND button = nullptr;
  EnumChildWindows(dialog, FindDefaultButton, reinterpret_cast<LPARAM>(&button));
  return button ? WindowText(button) : std::wstring();
}

namespace {
// The extension is expected beside the test program itself, not in the copy's folder.
std::wstring TestExtensionPath() {
  wchar_t here[MAX_PATH];
  GetModuleFileNameW(nullptr, here, MAX_PATH);
  std::wstring path = here;
  return path.substr(0, path.find_last_of(L'\\')) + L"\\test_extension.dll";
}

// Kernel and user time together, in units of 100 ns. A failure gives 0 each time, which
// WaitUntilIdle sees as no progress, so it ends soon for a process it cannot query.
uint64_t ProcessCpuTime(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return ((static_cast<uint64_t>(kernel.dwHighDateTime) << 32) | kernel.dwLowDateTime) +
         ((static_cast<uint64_t>(user.dwHighDateTime) << 32) | user.dwLowDateTime);
}

// Waits (bounded) until the program is idle: its UI thread waits for input and no thread of it
// has used the processor for a while. Under Wine, memory and threads made in another process
// are made by a thread of that process on the system's behalf; when none of its threads is
// waiting, one is interrupted by a signal to do it, and a thread interrupted inside the C
// library's allocator then deadlocks the whole program (the interrupted thread holds the
// allocator's lock that the new thread's set-up needs). An idle program takes the request in a
// waiting thread.
void WaitUntilIdle(HANDLE process) {
  // Waits only for the first time the program becomes idle; later calls return at once, so the
  // loop below measures the processor time. Three equal readings in a row are needed: after 5, the
  // readings 5, 7, 7, 7, 7 end it in the fifth round. After 200 rounds, about 10 seconds, it goes
  // on regardless.
  WaitForInputIdle(process, 10000);
  uint64_t last = ProcessCpuTime(process);
  int quiet = 0;
  for (int i = 0; i < 200 && quiet < 3; ++i) {
    Sleep(50);
    uint64_t now = ProcessCpuTime(process);
    quiet = now == last ? quiet + 1 : 0;
    last = now;
  }
}

void* RemoteCopy(HANDLE process, const std::wstring& text) {
  // In bytes, with the terminator: "ab" takes 6.
  SIZE_T size = 2 * (text.size() + 1);
  void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  if (remote && !WriteProcessMemory(process, remote, text.c_str(), size, nullptr)) return nullptr;
  return remote;
}

// 0 can mean that no thread was made, that it did not end in time, or that it returned 0, so an
// export should return something else for success. After a timeout the thread runs on; closing the
// handle does not stop it.
DWORD RunRemoteThread(HANDLE process, LPTHREAD_START_ROUTINE start, void* argument, DWORD timeoutMs) {
  HANDLE thread = CreateRemoteThread(process, nullptr, 0, start, argument, 0, nullptr);
  if (!thread) return 0;
  DWORD code = 0;
  if (WaitForSingleObject(thread, timeoutMs) == WAIT_OBJECT_0) GetExitCodeThread(thread, &code);
  CloseHandle(thread);
  return code;
}
}  // namespace

DWORD RunInProgram(const MorviProgram& program, const char* exportName, const std::wstring& argument) {
  std::wstring dll = TestExtensionPath();
  // Loaded here only to learn how far the export lies from the module's start.
  HMODULE local = LoadLibraryW(dll.c_str());
  const char* function = local ? reinterpret_cast<const char*>(GetProcAddress(local, exportName)) : nullptr;
  if (!function || !program.process()) return 0;
  WaitUntilIdle(program.process());
  auto loadLibrary =
      reinterpret_cast<LPTHREAD_START_ROUTINE>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW"));
  // LoadLibraryW takes one pointer, as a thread function does, and kernel32.dll lies at the same
  // address in both processes, so the local address serves there. The thread's exit code is the
  // module handle; it has 32 bits, so the module's address must fit in them.
  DWORD remoteModule = RunRemoteThread(program.process(), loadLibrary, RemoteCopy(program.process(), dll), 10000);
  if (!remoteModule) return 0;
  // The two processes may load the extension at different addresses, but the offset is the same:
  // with 0x10001230 in a module at 0x10000000 here and 0x20000000 there, the thread starts at
  // 0x20001230.
  auto start =
      reinterpret_cast<LPTHREAD_START_ROUTINE>(remoteModule + (function - reinterpret_cast<const char*>(local)));
  // Loading the extension has just made the program work, so it must settle again before more
  // memory and another thread are made in it.
  WaitUntilIdle(program.process());
  void* remoteArgument = RemoteCopy(program.process(), argument);
  // Compared as text, not as a pointer. The result 1 says only that the thread was started; the
  // end of the process is for the caller to wait for.
  if (exportName == std::string("TestExtensionCrash")) {
    // It never returns: the process ends.
    HANDLE thread = CreateRemoteThread(program.process(), nullptr, 0, start, remoteArgument, 0, nullptr);
    if (thread) CloseHandle(thread);
    return thread ? 1 : 0;
  }
  return RunRemoteThread(program.process(), start, remoteArgument, 10000);
}

std::wstring MorviProgram::StatusText() const {
  const SIZE_T kUnits = 4096;
  if (!statusBuffer_) {
    // Making memory in the program needs it idle, so this is done once and the buffer is reused by
    // later calls.
    WaitUntilIdle(process());
    statusBuffer_ = VirtualAllocEx(process(), nullptr, kUnits * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
    if (!statusBuffer_) return L"(no memory in the program)";
  }
  HWND line = statusLine();
  // The low word is the length; the high word tells how the text is drawn.
  size_t length = LOWORD(SendBounded(line, SB_GETTEXTLENGTHW, 0, 0));
  if (length >= kUnits) length = kUnits - 1;
  // Messages from WM_USER up are passed between processes without translating pointers, so the
  // buffer must be an address in the program, unlike WM_GETTEXT's in WindowText.
  SendBounded(line, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(statusBuffer_));
  std::wstring text(length, L'\0');
  SIZE_T read = 0;
  if (length && !ReadProcessMemory(process(), statusBuffer_, &text[0], length * sizeof(wchar_t), &read)) return L"";
  return text;
}

std::map<std::wstring, std::wstring> ProgramMenuLabels(const MorviProgram& program) {
  std::map<std::wstring, std::wstring> labels;
  std::wstring out = ScratchDir() + L"\\menus.txt";
  // Anything but 1 gives an empty map, so a test should check that labels were found at all.
  if (RunInProgram(program, "TestExtensionDumpMenus", out) != 1) return labels;
  std::string bytes = ReadBytes(out);
  // The file is read as UTF-16 units without a byte order mark being removed, one "position=label"
  // per line.
  std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(L'\n', at);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(at, end - at);
    size_t eq = line.find(L'=');
    // Split at the first "=", so a label may contain more of them; lines without one are ignored.
    if (eq != std::wstring::npos) labels[line.substr(0, eq)] = line.substr(eq + 1);
    // Steps over the line break. After a last line without one this passes the end of the text,
    // which ends the loop.
    at = end + 1;
  }
  return labels;
}
