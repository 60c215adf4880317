/*
 * Starts a privately named copy of the program and observes it from outside. The window is found
 * by the copy's class name together with the process id, and its state is read through window
 * messages with a time limit. To act inside the program, a test library is loaded there by one
 * remote thread and its export run by a second. The copy has to outlive the running program, which
 * keeps a reference to it, and waitForWindow must have succeeded before close has a window to ask.
 */
#include "tests/app/program_driver.hpp"
#include "tests/support/send_bounded.hpp"
#include "tests/support/wine_paths.hpp"
#include <commctrl.h>
#include <atomic>

namespace {
std::atomic<int> copies{0};

// A hard link where the file system allows it (the library is large), else a copy.
void LinkOrCopy(const std::wstring& from, const std::wstring& to) {
  // CreateHardLinkW fails when the two paths are on different volumes, among other cases; the copy
  // then replaces any file already there.
  if (!CreateHardLinkW(to.c_str(), from.c_str(), nullptr)) CopyFileW(from.c_str(), to.c_str(), FALSE);
}
}  // namespace

ProgramCopy::ProgramCopy(const std::wstring& base) {
  dir = ScratchDir();
  // The process id separates test processes running in parallel and the counter separates copies
  // within one. Base "Mv" in process 123456 gives "Mv23456x1" first; the x keeps the two numbers
  // from running together.
  name = base + std::to_wstring(GetCurrentProcessId() % 100000) + L"x" + std::to_wstring(++copies);
  exe = dir + L"\\" + name + L".exe";
  std::wstring ship = ShipDir();
  CopyFileW((ship + L"\\Morvi++.exe").c_str(), exe.c_str(), FALSE);
  // The script thread's interpreter takes its standard library from the program's folder.
  LinkOrCopy(ship + L"\\python34.zip", dir + L"\\python34.zip");
  CreateDirectoryW((dir + L"\\lib").c_str(), nullptr);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((ship + L"\\lib\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // Only files directly in lib are taken. Skipping directories also skips the "." and ".."
    // entries.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      LinkOrCopy(ship + L"\\lib\\" + found.cFileName, dir + L"\\lib\\" + found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

std::wstring Quote(const std::wstring& arg) { return L"\"" + arg + L"\""; }

RunningProgram::RunningProgram(const ProgramCopy& c, const std::vector<std::wstring>& args,
                               const std::wstring& standardInput)
    : copy(c) {
  std::wstring commandLine = Quote(copy.exe);
  for (const std::wstring& arg : args) commandLine += L" " + Quote(arg);
  // Standard handles on NUL: neither a file nor a pipe, so no standard-input page.
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup = {sizeof(startup)};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
  // Stays invalid when no input file is named, so the clean-up below knows there is nothing to
  // close.
  HANDLE input = INVALID_HANDLE_VALUE;
  if (!standardInput.empty()) {
    input = CreateFileW(standardInput.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
    startup.hStdInput = input;
  }
  PROCESS_INFORMATION info = {};
  // The command line is passed as a writable buffer because CreateProcessW may change it. Handle
  // inheritance must be on for the child to receive the standard handles; it then holds its own,
  // and this process can close its set.
  BOOL created = CreateProcessW(copy.exe.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                copy.dir.c_str(), &startup, &info);
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  if (created) {
    process = info.hProcess;
    processId = info.dwProcessId;
    CloseHandle(info.hThread);
  }
}

RunningProgram::~RunningProgram() {
  if (!process) return;
  // A process that has ended keeps its exit code. Termination is only started by the call, so the
  // wait gives it up to 5 seconds to finish, after which its files can be deleted.
  if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process, 99);
    WaitForSingleObject(process, 5000);
  }
  CloseHandle(process);
}

HWND RunningProgram::waitForWindow(DWORD timeoutMs) {
  DWORD start = GetTickCount();
  // Unsigned subtraction gives the right elapsed time even when the tick count wraps to zero
  // during the wait.
  while (process && GetTickCount() - start < timeoutMs) {
    HWND found = nullptr;
    // Passing the previous hit back in continues the search after it, so every top-level window of
    // the class is tried, not just the first.
    while ((found = FindWindowExW(nullptr, found, copy.className().c_str(), nullptr))) {
      DWORD owner = 0;
      GetWindowThreadProcessId(found, &owner);
      if (owner == processId && IsWindowVisible(found) && TabCount(found) > 0 && CurrentZone(found))
        return window = found;
    }
    // The wait is also the 50 ms pause between searches. Any result but a timeout means the
    // process can show no window any more, so the remaining time is not used up.
    if (WaitForSingleObject(process, 50) != WAIT_TIMEOUT) return nullptr;
  }
  return nullptr;
}

DWORD RunningProgram::waitForExit(DWORD timeoutMs) {
  if (!process || WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process, &code);
  return code;
}

DWORD RunningProgram::close(DWORD timeoutMs) {
  // Posted, not sent, so a program that answers with a dialog cannot block the test here. Without
  // a known window this only waits.
  if (window) PostMessageW(window, WM_CLOSE, 0, 0);
  return waitForExit(timeoutMs);
}

std::wstring WindowText(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR ignored = 0;
  // GetWindowTextW cannot read a control of another process, but WM_GETTEXT can, as the system
  // carries the buffer across. On a timeout the zeroed buffer yields an empty string.
  SendMessageTimeoutW(window, WM_GETTEXT, ARRAYSIZE(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                      &ignored);
  return text;
}

int TabCount(HWND mainWindow) {
  HWND tabs = GetDlgItem(mainWindow, 1);
  return tabs ? static_cast<int>(SendBounded(tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
}

HWND CurrentZone(HWND mainWindow) {
  HWND tabs = GetDlgItem(mainWindow, 1);
  for (HWND child = GetWindow(tabs, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child)) return child;
  return nullptr;
}

void CaretLineColumn(HWND zone, int& line, int& column) {
  DWORD selection = static_cast<DWORD>(SendBounded(zone, EM_GETSEL, 0, 0));
  int start = LOWORD(selection);
  line = static_cast<int>(SendBounded(zone, EM_LINEFROMCHAR, start, 0));
  column = start - static_cast<int>(SendBounded(zone, EM_LINEINDEX, line, 0));
}

namespace {
std::wstring TestExtensionPath() {
  wchar_t here[MAX_PATH];
  GetModuleFileNameW(nullptr, here, MAX_PATH);
  std::wstring path = here;
  return path.substr(0, path.find_last_of(L'\\')) + L"\\test_extension.dll";
}

void* RemoteCopy(HANDLE process, const std::wstring& text) {
  // Size in bytes with the terminator: 6 for "ab". The block is not released here, so it stays
  // valid for a remote thread that runs longer than the wait.
  SIZE_T size = 2 * (text.size() + 1);
  void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  if (remote && !WriteProcessMemory(process, remote, text.c_str(), size, nullptr)) return nullptr;
  return remote;
}

// A result of 0 can mean no thread, a timeout or a thread that returned 0, so an export has to
// return something else to report success.
DWORD RunRemoteThread(HANDLE process, LPTHREAD_START_ROUTINE start, void* argument, DWORD timeoutMs) {
  HANDLE thread = CreateRemoteThread(process, nullptr, 0, start, argument, 0, nullptr);
  if (!thread) return 0;
  DWORD code = 0;
  if (WaitForSingleObject(thread, timeoutMs) == WAIT_OBJECT_0) GetExitCodeThread(thread, &code);
  CloseHandle(thread);
  return code;
}
}  // namespace

DWORD RunInProgram(const RunningProgram& program, const char* exportName, const std::wstring& argument) {
  std::wstring dll = TestExtensionPath();
  HMODULE local = LoadLibraryW(dll.c_str());
  const char* function = local ? reinterpret_cast<const char*>(GetProcAddress(local, exportName)) : nullptr;
  if (!function) return 0;
  // kernel32.dll sits at the same address in processes of the same bitness, so the local address
  // of LoadLibraryW works there too. Its return value, the module handle, comes back as the
  // thread's exit code.
  auto loadLibrary =
      reinterpret_cast<LPTHREAD_START_ROUTINE>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW"));
  DWORD remoteModule = RunRemoteThread(program.process, loadLibrary, RemoteCopy(program.process, dll), 10000);
  if (!remoteModule) return 0;
  // The library may be loaded at another address there, so the export's offset is carried over:
  // base 0x10000000 and function 0x10001230 here become 0x20001230 for a remote base of
  // 0x20000000.
  auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(remoteModule + (function - reinterpret_cast<const char*>(local)));
  void* remoteArgument = RemoteCopy(program.process, argument);
  if (exportName == std::string("TestExtensionCrash")) {
    // It never returns: the process ends.
    HANDLE thread = CreateRemoteThread(program.process, nullptr, 0, start, remoteArgument, 0, nullptr);
    if (thread) CloseHandle(thread);
    return thread ? 1 : 0;
  }
  return RunRemoteThread(program.process, start, remoteArgument, 10000);
}

std::map<std::wstring, std::wstring> ProgramMenuLabels(const RunningProgram& program) {
  std::map<std::wstring, std::wstring> labels;
  std::wstring out = ScratchDir() + L"\\menus.txt";
  if (RunInProgram(program, "TestExtensionDumpMenus", out) != 1) return labels;
  std::string bytes = ReadBytes(out);
  std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(L'\n', at);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(at, end - at);
    // Splits at the first equals sign, so a label may contain more of them. A line without one is
    // dropped.
    size_t eq = line.find(L'=');
    if (eq != std::wstring::npos) labels[line.substr(0, eq)] = line.substr(eq + 1);
    at = end + 1;
  }
  return labels;
}
