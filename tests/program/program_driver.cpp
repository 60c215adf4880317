/*
 * Starts the editor as a separate process and works it from outside, through window messages and
 * injected keys. Start fills the process and window handles that the other methods use, so it
 * comes first. The tab control and the edit zone are looked up anew on each call, because the
 * visible edit changes with the tab. Actions that may open a dialog are posted so that the caller
 * can go on to answer it, while reads go through SendBounded; WaitFor polls for the outcome.
 */
#include "tests/program/program_driver.hpp"
#include "tests/support/send_bounded.hpp"
#include "tests/support/wine_paths.hpp"
#include <commctrl.h>

// The condition is tested before any sleep and once more at the limit: with 50 milliseconds it
// runs at 0, 20, 40 and 60. Only the sleeps are counted, so a slow condition lengthens the wait.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds) {
  for (DWORD waited = 0;; waited += 20) {
    if (condition()) return true;
    if (waited >= milliseconds) return false;
    Sleep(20);
  }
}

namespace {
// A null className or title matches any window. The title is borrowed and must outlive the
// enumeration.
struct WindowSearch {
  DWORD pid;
  const wchar_t* className;
  const std::wstring* title;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindows(HWND window, LPARAM parameter) {
  WindowSearch& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid != search.pid || !IsWindowVisible(window)) return TRUE;
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (search.className && wcscmp(className, search.className) != 0) return TRUE;
  if (search.title) {
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (*search.title != title) return TRUE;
  }
  search.found.push_back(window);
  return TRUE;
}

// Stops at the first visible edit control; those of pages in the background are hidden and passed
// over.
BOOL CALLBACK FindVisibleEdit(HWND window, LPARAM parameter) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (_wcsicmp(className, L"Edit") == 0 && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(parameter) = window;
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
  // Without the extended flag these codes mean the numeric keypad's keys. VK_LEFT to VK_DOWN are
  // four consecutive codes, which the range test relies on.
  if (key == VK_DELETE || key == VK_INSERT || key == VK_HOME || key == VK_END || key == VK_PRIOR ||
      key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN))
    input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  SendInput(1, &input, sizeof input);
}

std::wstring MessageText(HWND window) {
  int length = static_cast<int>(SendBounded(window, WM_GETTEXTLENGTH, 0, 0));
  // One more character for the terminating null, which WM_GETTEXT writes but does not count; the
  // resize below cuts it off, and a failed read gives an empty string.
  std::wstring text(length + 1, L'\0');
  int got = static_cast<int>(SendBounded(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0])));
  text.resize(got > 0 ? got : 0);
  return text;
}
}  // namespace

// Covers tests that stop early: a program still running is ended by force, so that none is left
// for the next test. The handles are closed in either case.
MorviProgram::~MorviProgram() {
  if (Running()) {
    for (HWND dialog : Dialogs()) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 5000);
  }
  if (process_.hProcess) CloseHandle(process_.hProcess);
  if (process_.hThread) CloseHandle(process_.hThread);
}

bool MorviProgram::Start(const std::wstring& configPath, const std::vector<std::wstring>& args) {
  std::wstring exe = ShipDir() + L"\\Morvi++.exe";
  std::wstring commandLine = L"\"" + exe + L"\" \"/configfile=" + configPath + L"\"";
  for (const std::wstring& arg : args) commandLine += L" \"" + arg + L"\"";
  // Standard handles of a console: no standard-input page, no headless output.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  // The handle must be inheritable, and CreateProcessW must be told to inherit, for the child to
  // use it. The child has its own copy, so this one is closed right after the start.
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup = {sizeof startup};
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
  BOOL started = CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, ShipDir().c_str(),
                                &startup, &process_);
  CloseHandle(nul);
  if (!started) return false;
  WaitFor([&] {
    WindowSearch search{process_.dwProcessId, L"TLMorvi01_Morvi++", nullptr, {}};
    EnumWindows(CollectWindows, reinterpret_cast<LPARAM>(&search));
    if (!search.found.empty()) window_ = search.found.front();
    // A window alone is not enough, as the page may still be on its way. The wait also ends when
    // the process exits, which spares the full 20 seconds.
    return (window_ != nullptr && zone() != nullptr) || !Running();
  }, 20000);
  return window_ != nullptr;
}

bool MorviProgram::Running() const {
  // A wait of zero only asks for the state: a timeout means that the process has not ended. Before
  // a start the handle is null and the answer is false.
  return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

// Returns the exit code, or -1 when the program had to be ended by force, for example because a
// question about unsaved text stayed open.
int MorviProgram::Close(DWORD milliseconds) {
  PostMessageW(window_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 5000);
    return -1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  return static_cast<int>(code);
}

HWND MorviProgram::tabs() const { return FindWindowExW(window_, nullptr, WC_TABCONTROLW, nullptr); }

HWND MorviProgram::zone() const {
  HWND found = nullptr;
  HWND tabControl = tabs();
  if (tabControl) EnumChildWindows(tabControl, FindVisibleEdit, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring MorviProgram::Title() const {
  wchar_t title[512] = {};
  GetWindowTextW(window_, title, 512);
  return title;
}

std::wstring MorviProgram::ZoneText() const { return MessageText(zone()); }

std::pair<int, int> MorviProgram::Selection() const {
  // EM_GETSEL packs both offsets into 16 bits each, so this serves only texts with positions up to
  // 65535.
  DWORD both = static_cast<DWORD>(SendBounded(zone(), EM_GETSEL, 0, 0));
  return {LOWORD(both), HIWORD(both)};
}

int MorviProgram::TabCount() const { return static_cast<int>(SendBounded(tabs(), TCM_GETITEMCOUNT, 0, 0)); }
int MorviProgram::CurrentTab() const { return static_cast<int>(SendBounded(tabs(), TCM_GETCURSEL, 0, 0)); }

void MorviProgram::Command(int id) const { PostMessageW(window_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void MorviProgram::Key(WORD key, std::vector<WORD> modifiers) const {
  // Injected keys go to whatever window is in front, so the main window is brought there first;
  // keys for a dialog need another way.
  SetForegroundWindow(window_);
  WaitFor([&] { return GetForegroundWindow() == window_; }, 2000);
  for (WORD modifier : modifiers) SendKey(modifier, false);
  SendKey(key, false);
  SendKey(key, true);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) SendKey(*it, true);
}

void MorviProgram::Type(const std::wstring& text) const {
  HWND edit = zone();
  // Characters go straight to the edit control, so no foreground is needed and no keyboard
  // shortcut is triggered.
  for (wchar_t c : text) SendBounded(edit, WM_CHAR, c, 1);
}

std::vector<HWND> MorviProgram::Dialogs() const {
  // #32770 is the system's window class for dialogs, message boxes included.
  WindowSearch search{process_.dwProcessId, L"#32770", nullptr, {}};
  EnumWindows(CollectWindows, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND MorviProgram::WaitForDialog(const std::wstring& title, DWORD milliseconds) const {
  HWND dialog = nullptr;
  WaitFor([&] {
    WindowSearch search{process_.dwProcessId, L"#32770", &title, {}};
    EnumWindows(CollectWindows, reinterpret_cast<LPARAM>(&search));
    dialog = search.found.empty() ? nullptr : search.found.front();
    return dialog != nullptr;
  }, milliseconds);
  if (dialog) Sleep(100);  // let it finish its start-up messages
  return dialog;
}

void SetItemText(HWND dialog, int id, const std::wstring& text) {
  SendBounded(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void SetCheck(HWND dialog, int id, bool checked) {
  // BM_SETCHECK changes the box without telling the dialog, unlike a real click.
  SendBounded(GetDlgItem(dialog, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Click(HWND dialog, int id) {
  // Posted, so the call returns even when the button opens another modal dialog.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::wstring ItemText(HWND dialog, int id) { return MessageText(GetDlgItem(dialog, id)); }
