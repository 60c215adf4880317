// The record the program hands to the library's start-up export and to every extension DLL.
// Modules built separately (by other people) read it, so the field order and types are an
// interface: the assertions below pin the 32-bit layout.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class IniFile;
class Page;

struct AppContext {
  int version;  // 10
  HWND mainWindow;
  HWND statusBar;
  HWND tabControl;
  HINSTANCE hInstance;     // the program's module
  HINSTANCE coreInstance;  // the library's module, written by the library's start-up export
  const wchar_t* windowClassName;

  // Services of the program, in this order.
  std::wstring (*translate)(const char* key);
  void (*registerPageFactory)(const std::string& type, const std::function<Page*()>& factory);
  int (*registerCommand)(const std::function<void()>& action, int id);
  bool (*removeCommand)(int id);
  bool (*addAcceleratorEntry)(HACCEL* table, int flags, int key, int command);
  bool (*removeAcceleratorEntry)(HACCEL* table, int command);
  bool (*findAcceleratorEntry)(HACCEL* table, int* command, int* flags, int* key);
  std::wstring (*keyCodeToName)(int flags, int key, bool translate);
  bool (*keyNameToCode)(const std::wstring& text, int* flags, int* key);
  unsigned (*addTimer)(const std::function<void()>& action, int milliseconds, bool repeat);
  void (*removeTimer)(unsigned id);
  void (*addModelessWindow)(HWND window);
  void (*removeModelessWindow)(HWND window);
  void (*cycleWindows)(int delta);

  IniFile* translations;
  IniFile* config;
  HACCEL* accelTable;  // the program's own variable, so a rebuilt table replaces it in place
  uint32_t reserved;
  HFONT font;
  bool headless;
  DWORD uiThreadId;
  bool nacked;
};

enum : int { APP_CONTEXT_VERSION = 10 };

// Initialisation function of the library and of extension DLLs ("MorvixDLLInit").
typedef int (*MorvixDLLInitFunction)(AppContext* context);

#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(AppContext, version) == 0, "AppContext layout");
static_assert(offsetof(AppContext, mainWindow) == 4, "AppContext layout");
static_assert(offsetof(AppContext, statusBar) == 8, "AppContext layout");
static_assert(offsetof(AppContext, tabControl) == 12, "AppContext layout");
static_assert(offsetof(AppContext, hInstance) == 16, "AppContext layout");
static_assert(offsetof(AppContext, coreInstance) == 20, "AppContext layout");
static_assert(offsetof(AppContext, windowClassName) == 24, "AppContext layout");
static_assert(offsetof(AppContext, translate) == 28, "AppContext layout");
static_assert(offsetof(AppContext, registerPageFactory) == 32, "AppContext layout");
static_assert(offsetof(AppContext, registerCommand) == 36, "AppContext layout");
static_assert(offsetof(AppContext, removeCommand) == 40, "AppContext layout");
static_assert(offsetof(AppContext, addAcceleratorEntry) == 44, "AppContext layout");
static_assert(offsetof(AppContext, removeAcceleratorEntry) == 48, "AppContext layout");
static_assert(offsetof(AppContext, findAcceleratorEntry) == 52, "AppContext layout");
static_assert(offsetof(AppContext, keyCodeToName) == 56, "AppContext layout");
static_assert(offsetof(AppContext, keyNameToCode) == 60, "AppContext layout");
static_assert(offsetof(AppContext, addTimer) == 64, "AppContext layout");
static_assert(offsetof(AppContext, removeTimer) == 68, "AppContext layout");
static_assert(offsetof(AppContext, addModelessWindow) == 72, "AppContext layout");
static_assert(offsetof(AppContext, removeModelessWindow) == 76, "AppContext layout");
static_assert(offsetof(AppContext, cycleWindows) == 80, "AppContext layout");
static_assert(offsetof(AppContext, translations) == 84, "AppContext layout");
static_assert(offsetof(AppContext, config) == 88, "AppContext layout");
static_assert(offsetof(AppContext, accelTable) == 92, "AppContext layout");
static_assert(offsetof(AppContext, reserved) == 96, "AppContext layout");
static_assert(offsetof(AppContext, font) == 100, "AppContext layout");
static_assert(offsetof(AppContext, headless) == 104, "AppContext layout");
static_assert(offsetof(AppContext, uiThreadId) == 108, "AppContext layout");
static_assert(offsetof(AppContext, nacked) == 112, "AppContext layout");
static_assert(sizeof(AppContext) == 116, "AppContext layout");
#endif
