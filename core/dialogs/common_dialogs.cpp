// The system's common dialogs: open/save, font, colour, folder.
#include "core/dialogs/dialogs.hpp"
#include "core/win32/system_function.hpp"
#include <commdlg.h>
#include <shlobj.h>
#include <algorithm>

namespace {
// Both sizes count wide characters, not bytes. Several files need far more room, because the
// folder and every chosen name share one buffer.
constexpr size_t kSingleFileBuffer = 512;
constexpr size_t kMultipleFileBuffer = 32768;

// data is the lParam that FolderDialog sets: a pointer to the initial folder's path, or 0 for
// none. TRUE in BFFM_SETSELECTIONW says that it is a path and not an item list.
int CALLBACK FolderDialogCallback(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
  switch (message) {
    case BFFM_INITIALIZED:
      if (data) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
      break;
    case BFFM_SELCHANGED: {
      wchar_t path[300] = {};
      // Items without a file system path make the conversion fail, and the status text then stays
      // as it was.
      if (lParam && SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path))
        SendMessageW(dialog, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
      break;
    }
    case BFFM_VALIDATEFAILEDW: MessageBeep(MB_OK); return 1;  // keep the dialog open
  }
  return 0;
}
}  // namespace

// Turns "Text|*.txt" into the dialog's form, "Text" NUL "*.txt" and closing NULs. The system reads
// pairs of strings until it meets an empty one, so the list must end in at least two NULs. The
// result holds NULs inside, so its length says more than a C string function would.
std::wstring FileDialogFilterList(const std::wstring& filters) {
  std::wstring list = filters;
  std::replace(list.begin(), list.end(), L'|', L'\0');
  list.append(4, L'\0');
  return list;
}

// Joins the NUL-separated strings of a multiple choice with bars. For "C:\dir" NUL "a.txt" NUL
// "b.txt" NUL NUL it gives "C:\dir|a.txt|b.txt", the folder first. A single file comes back as one
// full path without a bar. A bar cannot occur in a Windows file name, so callers can split on it.
std::wstring FileDialogAnswer(const wchar_t* buffer, size_t size) {
  std::wstring answer;
  for (size_t i = 0; i < size && buffer[i]; ++i) {
    answer.push_back(buffer[i]);
    // A NUL followed by another character is a separator; a NUL followed by a NUL is the end. The
    // extra step passes over the separator, and the test against size keeps the look ahead inside
    // the buffer.
    if (i + 2 < size && !buffer[i + 1] && buffer[i + 2]) {
      answer.push_back(L'|');
      ++i;
    }
  }
  return answer;
}

namespace {
// readOnly: null, or in the state of the Open dialog's "Open as read-only" box and out its state
// when confirmed.
std::wstring RunFileDialog(HWND owner, int mode, const std::wstring& initialName, const std::wstring& title,
                           const std::wstring& filters, int* filterIndex, bool* readOnly) {
  bool open = (mode & FILE_DIALOG_OPEN) != 0;
  // Every bit of the constant has to be set, so a mode that shares only some of them stays a
  // single choice.
  bool multiple = (mode & FILE_DIALOG_OPEN_MULTIPLE) == FILE_DIALOG_OPEN_MULTIPLE;
  std::vector<wchar_t> buffer(multiple ? kMultipleFileBuffer : kSingleFileBuffer, L'\0');
  // The dialog is told of one character less than there is, so the last one stays NUL. The initial
  // name is cut to leave room for its own NUL: at most 510 characters in the 512 buffer.
  DWORD offered = static_cast<DWORD>(buffer.size() - 1);
  std::copy_n(initialName.begin(), std::min<size_t>(initialName.size(), offered - 1), buffer.begin());
  // Has to live until the dialog returns, since lpstrFilter points into it.
  std::wstring filterList = FileDialogFilterList(filters);

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.empty() ? nullptr : filterList.c_str();
  // Filters count from 1, so without an index the first pair is selected.
  dialog.nFilterIndex = filterIndex ? *filterIndex : 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = offered;
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  BOOL confirmed;
  if (open) {
    // With OFN_EXPLORER several names come back separated by NULs, the form FileDialogAnswer
    // reads. OFN_READONLY ticks the box beforehand and, after the call, tells its final state.
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | (multiple ? OFN_ALLOWMULTISELECT : 0) |
                   (readOnly && *readOnly ? OFN_READONLY : 0);
    confirmed = GetOpenFileNameW(&dialog);
    if (confirmed && readOnly) *readOnly = (dialog.Flags & OFN_READONLY) != 0;
  } else {
    dialog.Flags = OFN_EXPLORER | OFN_NOREADONLYRETURN | OFN_OVERWRITEPROMPT;
    confirmed = GetSaveFileNameW(&dialog);
  }
  // An empty answer stands for a cancel and for a failed dialog alike. In both cases filterIndex
  // and readOnly keep the caller's values.
  if (!confirmed) return std::wstring();
  if (filterIndex) *filterIndex = static_cast<int>(dialog.nFilterIndex);
  if (!multiple) return std::wstring(buffer.data());
  return FileDialogAnswer(buffer.data(), buffer.size());
}
}  // namespace

std::wstring FileDialog(HWND owner, int mode, const std::wstring& initialName, const std::wstring& title,
                        std::wstring filters, int* filterIndex) {
  return RunFileDialog(owner, mode, initialName, title, filters, filterIndex, nullptr);
}

// The same bar-joined answer as FileDialog's with several files. No filter index is passed, so the
// dialog starts with the first filter.
std::wstring OpenFilesDialog(HWND owner, const std::wstring& initialName, const std::wstring& title,
                             const std::wstring& filters, bool& readOnly) {
  return RunFileDialog(owner, FILE_DIALOG_OPEN_MULTIPLE, initialName, title, filters, nullptr, &readOnly);
}

bool FontDialog(HWND owner, LOGFONTW& font) {
  // Some font dialogs update the record while the user browses; a cancel must leave it alone.
  LOGFONTW choice = font;
  CHOOSEFONTW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpLogFont = &choice;
  // CF_INITTOLOGFONTSTRUCT starts the dialog from the copied font, and CF_FORCEFONTEXIST refuses
  // names of fonts that do not exist.
  dialog.Flags = CF_FORCEFONTEXIST | CF_INITTOLOGFONTSTRUCT;
  if (!ChooseFontW(&dialog)) return false;
  font = choice;
  return true;
}

// A cancel returns the initial colour, so the caller cannot tell it from choosing that colour
// again. The custom colours start black on each call and are dropped at its end.
COLORREF ColorDialog(HWND owner, COLORREF initial) {
  COLORREF customColors[16] = {};
  CHOOSECOLORW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.rgbResult = initial;
  dialog.lpCustColors = customColors;
  dialog.Flags = CC_ANYCOLOR | CC_FULLOPEN | CC_RGBINIT;
  return ChooseColorW(&dialog) ? dialog.rgbResult : initial;
}

std::wstring FolderDialog(HWND owner, const std::wstring& initialFolder, const std::wstring& title,
                          const std::wstring& root, bool includeFiles) {
  // The new dialog style needs COM on this thread; neither deliverable starts it otherwise. ole32
  // is loaded by the first folder dialog, not with the library.
  using ComStart = HRESULT(WINAPI*)(LPVOID, DWORD);
  using ComEnd = void(WINAPI*)();
  // Static, so the lookup happens once; later calls use the same pointers.
  static const ComStart comStart = SystemFunction<ComStart>(L"ole32.dll", "CoInitializeEx");
  static const ComEnd comEnd = SystemFunction<ComEnd>(L"ole32.dll", "CoUninitialize");
  // SUCCEEDED also accepts S_FALSE, given when COM already runs on this thread, and that call too
  // needs its matching CoUninitialize. If the thread has another threading model the start fails,
  // the dialog is still tried, and nothing is ended afterwards.
  bool comStarted =
      comStart && comEnd && SUCCEEDED(comStart(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  // A path that cannot be turned into an item list gives null, just as an empty root does, and the
  // dialog then starts from the desktop.
  PIDLIST_ABSOLUTE rootList = root.empty() ? nullptr : ILCreateFromPathW(root.c_str());
  BROWSEINFOW browse = {};
  browse.hwndOwner = owner;
  browse.pidlRoot = rootList;
  browse.lpszTitle = title.empty() ? nullptr : title.c_str();
  // BIF_VALIDATE works with the edit box: a typed name that is not valid reaches the callback as
  // BFFM_VALIDATEFAILEDW.
  browse.ulFlags =
      BIF_STATUSTEXT | BIF_EDITBOX | BIF_VALIDATE | BIF_NEWDIALOGSTYLE | (includeFiles ? BIF_BROWSEINCLUDEFILES : 0);
  browse.lpfn = FolderDialogCallback;
  // The callback receives this pointer as data. It stays valid because SHBrowseForFolderW returns
  // only when the dialog has closed.
  browse.lParam = initialFolder.empty() ? 0 : reinterpret_cast<LPARAM>(initialFolder.c_str());
  std::wstring answer;
  if (PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse)) {
    wchar_t path[MAX_PATH] = {};
    // A chosen item without a file system path leaves the answer empty, the same as a cancel.
    if (SHGetPathFromIDListW(chosen, path)) answer = path;
    ILFree(chosen);
  }
  // Both item lists belong to this function and are freed before COM is ended, which happens only
  // if the start above succeeded.
  if (rootList) ILFree(rootList);
  if (comStarted) comEnd();
  return answer;
}
