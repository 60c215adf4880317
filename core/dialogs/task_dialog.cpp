// Our definition of TaskDialogIndirect replaces the import that <commctrl.h> declares.
#define _COMCTL32_
#include "core/dialogs/task_dialog.hpp"
#include "core/files/program_path.hpp"
#include <atomic>

namespace {
// Null means not found yet. Only a success is stored, and threads that search at the same time
// each store what they found.
std::atomic<TaskDialogIndirectFunction> foundFunction{nullptr};

constexpr int kFirstButtonId = 1000;
}  // namespace

TaskDialogIndirectFunction FindTaskDialogFunction(const wchar_t* commonControls, const std::wstring& providerPath) {
  // A module whose function is returned stays loaded, because the address points into it.
  if (HMODULE controls = LoadLibraryW(commonControls)) {
    FARPROC f = GetProcAddress(controls, "TaskDialogIndirect");
    if (!f) f = GetProcAddress(controls, "TaskDialogIndirectW");
    if (f) return reinterpret_cast<TaskDialogIndirectFunction>(f);
  }
  if (providerPath.empty() || GetFileAttributesW(providerPath.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  // With this flag the provider's own dependencies are looked for in its folder first, which
  // requires a full path.
  HMODULE provider = LoadLibraryExW(providerPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!provider) return nullptr;
  if (FARPROC f = GetProcAddress(provider, "TaskDialogIndirect"))
    return reinterpret_cast<TaskDialogIndirectFunction>(f);
  // FreeLibrary may change the last error, which TaskDialogIndirect turns into its result.
  DWORD error = GetLastError();
  FreeLibrary(provider);
  SetLastError(error);
  return nullptr;
}

std::wstring TaskDialogProviderPath() {
  std::wstring folder = ProgramFolder();
  // An empty folder must not become "\xtaskdlg.dll", a path in the root of the current drive. The
  // empty result makes the lookup skip the provider.
  return folder.empty() ? std::wstring() : folder + L"\\xtaskdlg.dll";
}

extern "C" TLM_API HRESULT WINAPI TaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radioButton,
                                                     BOOL* verificationChecked) {
  TaskDialogIndirectFunction f = foundFunction.load();
  if (!f) {
    f = FindTaskDialogFunction(L"comctl32.dll", TaskDialogProviderPath());
    if (!f) {
      // A bare error code would read as a success HRESULT.
      DWORD error = GetLastError();
      // An error of 0 would become S_OK, hence E_FAIL.
      return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    foundFunction.store(f);
  }
  return f(config, button, radioButton, verificationChecked);
}

int MessageBox2(HWND owner, const std::wstring& title, const std::wstring& mainText, const std::wstring& content,
                const std::vector<std::wstring>& buttons, int flags, int defaultIndex) {
  // The records point into the strings of buttons, which stay alive during the modal call.
  std::vector<TASKDIALOG_BUTTON> records(buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    records[i].nButtonID = kFirstButtonId + static_cast<int>(i);
    records[i].pszButtonText = buttons[i].c_str();
  }
  TASKDIALOGCONFIG config = {};
  config.cbSize = sizeof(config);
  config.hwndParent = owner;
  // Only the two command link bits pass through, as their MB2 values equal the TDF ones. The icon
  // bits must not reach dwFlags.
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW |
                   (flags & (TDF_USE_COMMAND_LINKS | TDF_USE_COMMAND_LINKS_NO_ICON));
  config.pszWindowTitle = title.empty() ? nullptr : title.c_str();
  config.pszMainInstruction = mainText.empty() ? nullptr : mainText.c_str();
  config.pszContent = content.empty() ? nullptr : content.c_str();
  config.cButtons = static_cast<UINT>(records.size());
  config.pButtons = records.empty() ? nullptr : records.data();
  config.nDefaultButton = kFirstButtonId + defaultIndex;
  // The system's icons are the resource ids -1 to -4, so MB2_ICON_ERROR (2) becomes -2. Zero gives
  // a null pointer and no icon.
  config.pszMainIcon = MAKEINTRESOURCEW(-(flags & 0x0F));
  int pressed = -1;
  if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return MB2_NOT_SHOWN;
  // IDCANCEL is 2 and would otherwise come out as -998.
  if (pressed == IDCANCEL) return MB2_CANCELLED;
  // Id 1002 gives index 2.
  return pressed - kFirstButtonId;
}
