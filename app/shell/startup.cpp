#include "app/shell/startup.hpp"
#include "app/settings/config.hpp"
#include "app/shell/fatal_error.hpp"
#include "app/host/host_context.hpp"
#include "app/shell/main_window.hpp"
#include "app/pages/pages.hpp"
#include "app/host/registries.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/translation.hpp"
#include "core/files/inifile.hpp"
#include "core/files/io.hpp"
#include "core/page/page_group.hpp"
#include "core/win32/library.hpp"
#include "core/page/page_group.hpp"
#include "core/text/regex.hpp"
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

const LOGFONTW kDefaultFont = {-13, 0, 0, 0, 400, 0, 0, 0, 0, 3, 2, 1, 0x31, L"Lucida Console"};

void SetProgramPaths() {
  wchar_t buffer[512] = {};
  GetModuleFileNameW(nullptr, buffer, 511);
  std::wstring full = buffer;
  shellState.appFullPath = full;
  size_t slash = full.find_last_of(L'\\');
  shellState.appDir = slash == std::wstring::npos ? std::wstring() : full.substr(0, slash);
  std::wstring file = slash == std::wstring::npos ? full : full.substr(slash + 1);
  shellState.appName = file.substr(0, file.find_last_of(L'.'));
  std::wstring className = snwprintf(31, L"TLMorvi01_%ls", shellState.appName.c_str());
  lstrcpynW(shellState.windowClassName, className.c_str(), ARRAYSIZE(shellState.windowClassName));
}

std::vector<std::wstring> CommandLineArguments() {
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

void BuildFormatSubmenus() {
  for (size_t i = 0; i < shellState.encodingList.size(); i++) {
    std::string key = "Encoding" + std::to_string(shellState.encodingList[i]);
    InsertMenuW(shellState.encodingMenu, i, MF_BYPOSITION | MF_STRING, IDM_ENCODING_FIRST + i,
                Utf8ToWide(key.c_str()).c_str());
  }
  std::wstring spaces = TranslateFormat("%d spaces");
  for (int n = 1; n <= 8; n++) {
    std::wstring label = snwprintf(32, spaces.c_str(), n);
    InsertMenuW(shellState.indentationMenu, n, MF_BYPOSITION | MF_STRING, IDM_INDENTATION_TABS + n, label.c_str());
    InsertMenuW(shellState.tabWidthMenu, n, MF_BYPOSITION | MF_STRING, IDM_TAB_WIDTH_BASE + n, label.c_str());
  }
  DeleteMenu(shellState.tabWidthMenu, 0, MF_BYPOSITION);
}

void LoadFont() {
  LOGFONTW font = kDefaultFont;
  File file;
  if (file.open(shellState.appDir + L"\\" + shellState.appName + L".fnt", false)) {
    file.read(&font, sizeof(font));
    file.close();
  }
  // The file's face name need not be terminated.
  font.lfFaceName[LF_FACESIZE - 1] = 0;
  shellState.appFont = appContext.font = CreateFontIndirectW(&font);
}

void ReopenLastFiles() {
  int mode = GetConfigInt("reloadLastFilesMode", 0);
  if (mode == 1) mode = shellState.openPages.empty() ? 1 : 0;
  IniFile& config = *shellState.config;
  for (int n = 0;; n++) {
    std::string fileKey = LastFileKey(n), posKey = LastFilePosKey(n);
    if (!config.first(fileKey.c_str())) break;
    std::wstring path = GetConfigString(fileKey.c_str(), L"");
    int position = static_cast<int>(strtol(config.getString(posKey.c_str(), "0").c_str(), nullptr, 0));
    config.keyValues.erase(fileKey);
    config.keyValues.erase(posKey);
    if (mode > 0) {
      PagePtr page = OpenFileAsPage(path, 0);
      if (page) page->SetCurrentPosition(position);
    }
  }
}

bool IsFileOrPipe(DWORD type) { return (type & 1) != 0; }

int MessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (TranslateAcceleratorW(shellState.mainWindow, shellState.globalAccelTable, &message)) continue;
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
    if (TranslateAcceleratorW(shellState.mainWindow, shellState.accelTable, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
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
  shellState.hInstance = appContext.hInstance = instance;
  InstallCrashHandlers();
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  InstallHostServices();
  appContext.uiThreadId = GetCurrentThreadId();
  MorvixDLLInit(&appContext);
  SetProgramPaths();

  const char* locale = setlocale(LC_ALL, "");
  shellState.localeName = LocaleLanguage(Utf8ToWide(locale ? locale : ""));
  LoadTranslations();

  shellState.commandLineArgs = CommandLineArguments();
  CommandLineSwitches switches = ParseCommandLine(shellState.commandLineArgs);
  shellState.headless = appContext.headless = switches.headless;
  appContext.nacked = switches.nacked;
  if (switches.hasConfigFile) shellState.configFile = AbsoluteConfigPath(switches.configFile);
  for (std::wstring path : switches.files) {
    int line = 0, column = 0;
    ParseLineCol(path, line, column);
    File::normalizePath(path);
    if (SendFileToRunningInstance(path, line, column)) return 0;
  }

  DWORD outputType = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE));
  DWORD inputType = GetFileType(GetStdHandle(STD_INPUT_HANDLE));
  std::string standardInput;
  if (IsFileOrPipe(inputType)) {
    _setmode(_fileno(stdin), _O_BINARY);
    File in;
    if (in.open(L"&in:", false)) {
      standardInput = in.readFully();
      in.close();
    }
  }

  shellState.firstInstance = FindWindowW(shellState.windowClassName, nullptr) == nullptr;
  if (shellState.configFile.empty()) shellState.configFile = shellState.appDir + L"\\" + shellState.appName + L".ini";
  LoadConfiguration();

  WNDCLASSEXW windowClass = {sizeof(windowClass)};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = windowClass.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(1);
  windowClass.lpszMenuName = L"menu";
  windowClass.lpszClassName = shellState.windowClassName;
  if (!RegisterClassExW(&windowClass)) return 1;
  INITCOMMONCONTROLSEX controls = {sizeof(controls), 0x42F};
  if (!InitCommonControlsEx(&controls)) return 1;

  HWND window = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, shellState.windowClassName,
                                DefaultWindowTitle().c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  shellState.mainWindow = appContext.mainWindow = window;
  RECT client = {};
  GetClientRect(window, &client);
  int w = client.right, h = client.bottom;
  DWORD tabStyle = WS_CHILD | WS_VISIBLE | TCS_FOCUSNEVER | (GetConfigBool("tabsAtBottom", false) ? TCS_BOTTOM : 0);
  shellState.tabControl = appContext.tabControl =
      CreateWindowExW(0, WC_TABCONTROLW, L"", tabStyle, 5, 5, w - 10, h - 49, window,
                      reinterpret_cast<HMENU>(IDC_TAB_CONTROL), instance, nullptr);
  shellState.statusBar = appContext.statusBar =
      CreateWindowExW(0, L"STATIC", L"Status", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_NOPREFIX, 5, h - 32, w - 10, 27,
                      window, reinterpret_cast<HMENU>(IDC_STATUS_BAR), instance, nullptr);

  shellState.accelTable = LoadAcceleratorsW(instance, L"accel");
  shellState.globalAccelTable = LoadAcceleratorsW(instance, L"globaccel");
  shellState.menuBar = GetMenu(window);
  shellState.formatMenu = GetSubMenu(shellState.menuBar, MENU_POS_FORMAT);
  shellState.encodingMenu = GetSubMenu(shellState.formatMenu, 0);
  shellState.lineEndingMenu = GetSubMenu(shellState.formatMenu, 1);
  shellState.indentationMenu = GetSubMenu(shellState.formatMenu, 2);
  shellState.tabWidthMenu = GetSubMenu(shellState.formatMenu, 3);
  shellState.recentFilesMenu = GetSubMenu(GetSubMenu(shellState.menuBar, MENU_POS_FILE), MENU_POS_RECENT_FILES);
  BuildFormatSubmenus();
  TranslateMenu(shellState.menuBar);
  NameMenuItems(shellState.menuBar);
  LoadFont();
  shellState.recentFiles = ReadRecentFiles(*shellState.config);
  UpdateRecentFilesMenu();

  shellState.consoleInputEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  InitializeCriticalSection(&shellState.consoleInputLock);

  for (size_t i = 1; i < shellState.commandLineArgs.size(); i++) {
    const std::wstring& arg = shellState.commandLineArgs[i];
    if (!arg.empty() && !IsSwitchArgument(arg)) OpenFileAsPage(arg, 0);
  }
  if (shellState.firstInstance) ReopenLastFiles();
  if (IsFileOrPipe(inputType) || IsFileOrPipe(outputType)) {
    PagePtr page = NewPage(false, "text");
    if (page) {
      if (IsFileOrPipe(outputType)) page->flags |= PF_HEADLESS | PF_NO_RELOAD | PF_NO_SAVE;
      page->LoadData(standardInput, true);
      page->SetName(Translate("Standard input/output"));
    }
  }
  if (shellState.openPages.empty()) NewPage(false, "text");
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

  // The interpreter starts once the window is ready: its start-up competes with the first paint
  // for the Wine server, and its scripts reach pages and windows only through the message loop,
  // so they still come after the pages above.
  if (scriptThreadStarter) scriptThreadStarter();
  // A headless run ends after its start-up scripts; without a script thread there are none.
  if (shellState.headless && !scriptThreadStarter) PostQuitMessage(0);
  int code = MessageLoop();
  SaveConfiguration();
  return code;
}
