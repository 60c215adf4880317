// Start-up as named steps in their order, the command line, the message loop and the exit.
#include "app/shell/startup.hpp"
#include "app/host/launch.hpp"
#include "app/pages/page_menus.hpp"
#include "app/settings/recent_files.hpp"
#include "app/shell/host_services.hpp"
#include "app/host/instance_handover.hpp"
#include "app/settings/font_file.hpp"
#include "app/settings/menu_labels.hpp"
#include "app/settings/config.hpp"
#include "app/shell/fatal_error.hpp"
#include "app/host/host_context.hpp"
#include "app/shell/last_files.hpp"
#include "app/shell/main_window.hpp"
#include "app/shell/status_bar.hpp"
#include "app/shell/startup_documents.hpp"
#include "app/pages/pages.hpp"
#include "app/host/registries.hpp"
#include "app/host/shell_state.hpp"
#include "app/host/startup_barrier.hpp"
#include "core/win32/run_failure.hpp"
#include "app/settings/translation.hpp"
#include "core/files/io.hpp"
#include "core/files/program_path.hpp"
#include "core/page/page_group.hpp"
#include "core/win32/library.hpp"
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include "resources/app/command_ids.h"
#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <clocale>
#include <cstdio>
#include <cstring>

namespace {
ScriptThreadStarter scriptThreadStarter = nullptr;

void SetProgramPaths() {
  SetAppPaths(ProgramPath());
  SetHostWindowClassName(snwprintf(31, L"TLMorvi01_%ls", AppName().c_str()));
}

std::vector<std::wstring> ReadCommandLineArgs() {
  std::vector<std::wstring> args;
  int count = 0;
  wchar_t** list = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 0; list && i < count; i++) args.push_back(list[i] ? list[i] : L"");
  if (list) LocalFree(list);
  return args;
}

// A relative path would be saved relative to whatever folder is current at exit.
std::wstring AbsoluteConfigPath(const std::wstring& path) {
  if (path.empty() || path == L"-") return path;
  wchar_t full[MAX_PATH * 2];
  DWORD n = GetFullPathNameW(path.c_str(), ARRAYSIZE(full), full, nullptr);
  return n && n < ARRAYSIZE(full) ? std::wstring(full, n) : path;
}

bool IsFileOrPipe(DWORD type) { return (type & 1) != 0; }

// The page of redirected standard input. Input that is no text is said (standard error when the
// page's text is to go to standard output, else a box); false when the run cannot go on: a page
// written to standard output would silently be empty.
bool OpenStandardInputPage(const std::string& input, bool toOutput) {
  PagePtr page = NewPage(false, "text");
  if (!page) return !toOutput;
  if (toOutput) page->flags |= PF_HEADLESS | PF_NO_RELOAD | PF_NO_SAVE;
  page->SetName(Translate("Standard input/output"));
  if (page->LoadData(input, true)) return true;
  ReportOpenFailure(page->name, static_cast<int>(GetLastError()), toOutput);
  return !toOutput;
}

// The loop of the UI thread; global holds the shortcuts that act in every window of the program.
int MessageLoop(HACCEL global) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (TranslateAcceleratorW(shellState.mainWindow, global, &message)) continue;
    bool taken = false;
    // A copy: a dialog may remove itself while it handles the message.
    std::vector<HWND> modeless = ModelessWindows();
    for (HWND window : modeless)
      if (IsDialogMessageW(window, &message)) {
        taken = true;
        break;
      }
    if (taken) continue;
    if (PagePtr page = shellState.currentPage) {
      for (HACCEL* table : PageGroupAcceleratorTables(page))
        if (*table && TranslateAcceleratorW(shellState.mainWindow, *table, &message)) {
          taken = true;
          break;
        }
    }
    if (taken) continue;
    if (TranslateAcceleratorW(shellState.mainWindow, *appContext.accelTable, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
// The process, the library and the program's own paths, before anything reads a file.
void StartProcess(HINSTANCE instance) {
  SetHostInstance(instance);
  InstallCrashHandlers();
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  InstallHostServices();
  MorvixDLLInit(&appContext);
  SetProgramPaths();
}

void LoadLanguage() {
  const char* locale = setlocale(LC_ALL, "");
  LoadTranslations(LocaleLanguage(Utf8ToWide(locale ? locale : "")));
}

CommandLineSwitches ReadCommandLine() {
  SetCommandLineArgs(ReadCommandLineArgs());
  CommandLineSwitches switches = ParseCommandLine(CommandLineArgs());
  SetHostSwitches(switches.headless, switches.nacked);
  // Made absolute while the folder is still the one the program started in.
  if (switches.hasConfigFile) switches.configFile = AbsoluteConfigPath(switches.configFile);
  return switches;
}

// True when a running instance took the first file of the command line that it accepts: this
// process then has nothing more to do.
bool HandFilesToRunningInstance(const CommandLineSwitches& switches) {
  for (const std::wstring& name : switches.files) {
    int line = 0, column = 0;
    std::wstring path = PathToOpen(name, line, column);
    if (SendFileToRunningInstance(path, line, column)) return true;
  }
  return false;
}

// What the standard handles are, and the whole standard input when it is a file or a pipe.
struct StandardStreams {
  DWORD outputType = 0;
  DWORD inputType = 0;
  std::string input;
};

StandardStreams ReadStandardStreams() {
  StandardStreams streams;
  streams.outputType = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE));
  streams.inputType = GetFileType(GetStdHandle(STD_INPUT_HANDLE));
  if (IsFileOrPipe(streams.inputType)) {
    _setmode(_fileno(stdin), _O_BINARY);
    File in;
    if (in.open(L"&in:", false)) {
      streams.input = in.readFully();
      in.close();
    }
  }
  return streams;
}

// True when no window of this program is there yet: only the first instance reopens the last
// session's files.
bool IsFirstInstance() { return FindWindowW(appContext.windowClassName, nullptr) == nullptr; }

// The /configfile= switch's file, else the program's own .ini beside it.
void LoadProgramConfiguration(const CommandLineSwitches& switches) {
  std::wstring file = switches.hasConfigFile ? switches.configFile : std::wstring();
  LoadConfiguration(file.empty() ? AppDir() + L"\\" + AppName() + L".ini" : file);
  ClaimLastFileEntries();
}

bool RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass = {sizeof(windowClass)};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = windowClass.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(1);
  windowClass.lpszMenuName = L"menu";
  windowClass.lpszClassName = appContext.windowClassName;
  if (!RegisterClassExW(&windowClass)) return false;
  INITCOMMONCONTROLSEX controls = {sizeof(controls), 0x42F};
  return InitCommonControlsEx(&controls) != FALSE;
}

// The main window with its tab control and status line, not yet shown.
HWND CreateMainWindow(HINSTANCE instance) {
  HWND window = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, appContext.windowClassName,
                                DefaultWindowTitle().c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  SetHostMainWindow(window);
  RECT client = {};
  GetClientRect(window, &client);
  int w = client.right, h = client.bottom;
  DWORD tabStyle = WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER | (GetConfigBool("tabsAtBottom", false) ? TCS_BOTTOM : 0);
  SetHostTabControl(CreateWindowExW(0, WC_TABCONTROLW, L"", tabStyle, 5, 5, w - 10, h - 49, window,
                                    reinterpret_cast<HMENU>(IDC_TAB_CONTROL), instance, nullptr));
  SetHostStatusBar(CreateStatusLine(window, instance, 5, h - 32, w - 10, 27));
  return window;
}

// The main accelerator table, the menus with their translated labels and script names, the font
// and the recent files.
void LoadMenusAndFont(HINSTANCE instance, HWND window) {
  SetHostAccelerators(LoadAcceleratorsW(instance, L"accel"));
  shellState.menuBar = GetMenu(window);
  UseFormatMenu(GetSubMenu(shellState.menuBar, MENU_POS_FORMAT));
  BuildFormatSubmenus();
  TranslateMenu(shellState.menuBar);
  NameMenuItems(shellState.menuBar);
  SetAppFont(CreateStartupFont());
  LoadRecentFiles(GetSubMenu(GetSubMenu(shellState.menuBar, MENU_POS_FILE), MENU_POS_RECENT_FILES));
}

// The script thread reads without a lock what start-up has complete by the time the main window
// exists (paths, command line, switches, configuration), and its scripts wait
// for the start-up pages; so the interpreter comes up while the window is built and its pages
// open. Not sooner: beside Wine's first window, which brings up the display driver, it would
// slow that window down. Later with large start-up documents: see LargeStartupDocuments.
void StartScripting() {
  if (scriptThreadStarter) scriptThreadStarter();
}

// Start-up cannot go on once the script thread may be reading the shell's state: the process
// ends here, without the static destructors racing that thread.
[[noreturn]] void FailStartup() { ExitProcess(1); }

// The files of the command line, the last session's files, the standard streams' page, and an
// empty page when none opened; false when standard input cannot become the page the run needs.
bool OpenStartupPages(const StandardStreams& streams, bool firstInstance) {
  const std::vector<std::wstring>& args = CommandLineArgs();
  for (size_t i = 1; i < args.size(); i++) {
    const std::wstring& arg = args[i];
    if (!arg.empty() && !IsSwitchArgument(arg)) OpenFileAsPage(arg, 0);
  }
  if (firstInstance) ReopenLastFiles();
  if ((IsFileOrPipe(streams.inputType) || IsFileOrPipe(streams.outputType)) &&
      !OpenStandardInputPage(streams.input, IsFileOrPipe(streams.outputType)))
    return false;
  if (shellState.openPages.empty()) NewPage(false, "text");
  return true;
}

void ShowMainWindow(HWND window, int showCommand) {
  if (!shellState.headless) {
    ShowWindow(window, showCommand);
    DragAcceptFiles(window, TRUE);
  }
  if (!shellState.openPages.empty()) {
    // The first tab's page: through the tab control when another page took the focus while
    // opening, so that the tabs and the pages stay in step.
    PagePtr first = shellState.openPages.front();
    if (shellState.currentPage && shellState.currentPage != first)
      SendMessageW(shellState.tabControl, TCM_SETCURFOCUS, 0, 0);
    else
      ActivatePage(first);
  }
}
}  // namespace

std::vector<HACCEL*> PageGroupAcceleratorTables(const PagePtr& page) {
  std::vector<HACCEL*> tables;
  for (auto& entry : page->groups)
    if (entry.second) tables.push_back(&entry.second->accelerators);
  return tables;
}

void SetScriptThreadStarter(ScriptThreadStarter starter) { scriptThreadStarter = starter; }

bool IsSwitchArgument(const std::wstring& arg) { return !arg.empty() && (arg[0] == L'/' || arg[0] == L'-'); }

CommandLineSwitches ParseCommandLine(const std::vector<std::wstring>& args) {
  CommandLineSwitches result;
  const std::wstring configSwitch = L"/configfile=";
  for (size_t i = 1; i < args.size(); i++) {
    std::wstring arg = args[i];
    if (arg.empty()) continue;
    if (!IsSwitchArgument(arg)) {
      result.files.push_back(arg);
      continue;
    }
    arg[0] = L'/';
    if (arg == L"/headless")
      result.headless = true;
    else if (arg == L"/nacked")
      result.nacked = true;
    else if (arg.compare(0, configSwitch.size(), configSwitch) == 0) {
      result.hasConfigFile = true;
      result.configFile = arg.substr(configSwitch.size());
    }
  }
  return result;
}

int RunApplication(HINSTANCE instance, int showCommand) {
  StartProcess(instance);
  LoadLanguage();
  CommandLineSwitches switches = ReadCommandLine();
  if (HandFilesToRunningInstance(switches)) return 0;
  StandardStreams streams = ReadStandardStreams();
  bool firstInstance = IsFirstInstance();
  LoadProgramConfiguration(switches);
  bool scriptsBeside = !LargeStartupDocuments(switches.files, streams.input.size(), firstInstance);
  if (!RegisterMainWindowClass(instance)) return 1;
  HWND window = CreateMainWindow(instance);
  if (scriptsBeside) StartScripting();
  LoadMenusAndFont(instance, window);
  HACCEL global = LoadAcceleratorsW(instance, L"globaccel");
  if (!OpenStartupPages(streams, firstInstance)) FailStartup();
  ShowMainWindow(window, showCommand);
  MarkStartupPagesOpen();
  if (!scriptsBeside) StartScripting();
  // A headless run ends after its start-up scripts; without a script thread there are none.
  if (shellState.headless && !scriptThreadStarter) PostQuitMessage(0);
  int code = MessageLoop(global);
  StoreRecentFiles();
  SaveConfiguration();
  // A document a run without a window could not produce fails the run.
  return code == 0 && RunFailed() ? 1 : code;
}
