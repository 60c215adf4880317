// Opening files as pages: one file is one page under any of its names, opens nested in the
// handlers of an opening are bounded, and Save as never takes another page's file.
#include "app/pages/pages.hpp"
#include "app/host/instance_handover.hpp"
#include "app/host/launch.hpp"
#include "app/host/shell_state.hpp"
#include "app/host/window_events.hpp"
#include "app/settings/recent_files.hpp"
#include "app/settings/translation.hpp"
#include "core/files/error_text.hpp"
#include "core/files/io.hpp"
#include "core/files/same_file.hpp"
#include "core/text/regex.hpp"
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include "core/win32/run_failure.hpp"
#include <commctrl.h>
#include <shellapi.h>
#include <algorithm>
#include <vector>

namespace {
// How deep opens may nest, each started by a handler of the opening around it (its
// "pageBeforeOpen", the page's load, "pageOpened"): a handler that opens yet another file each
// time stops here.
constexpr size_t kMaxNestedOpens = 8;

// UI thread: the files being opened, innermost last, each with its page once that is made.
struct Opening {
  FileIdentity file;
  PagePtr page;
};
std::vector<Opening> openings;

class OpeningScope {
 public:
  explicit OpeningScope(const FileIdentity& file) { openings.push_back({file, PagePtr()}); }
  ~OpeningScope() { openings.pop_back(); }
  void SetPage(const PagePtr& page) { openings.back().page = page; }
};

const Opening* FindOpening(const FileIdentity& file) {
  for (const Opening& opening : openings)
    if (SameFile(opening.file, file)) return &opening;
  return nullptr;
}

// The open page that holds the file, other than except.
PagePtr FindOpenPage(const FileIdentity& file, const PagePtr& except = PagePtr()) {
  for (const PagePtr& page : shellState.openPages)
    if (page != except && SameFile(file, page->file)) return page;
  return PagePtr();
}

bool HasControlCharacter(const std::wstring& path) {
  return std::any_of(path.begin(), path.end(), [](wchar_t c) { return c < 32; });
}

// A name that could end its quotes on the new process's command line is refused.
bool SafeForCommandLine(const std::wstring& path) {
  return !path.empty() && !HasControlCharacter(path) && path.find(L'"') == std::wstring::npos;
}

// The page the file is to get: the type "pageBeforeOpen" chooses, the file set; empty when the
// type has no factory.
PagePtr MakePageFor(const std::wstring& path) {
  std::string type = "text";
  if (TextResult chosen = windowEvents.pageBeforeOpen(path)) type = WideToUtf8(*chosen);
  PagePtr page = CreatePage(type);
  if (page) page->file = path;
  return page;
}

void TellFileHeldByTab(const PagePtr& page, const std::wstring& path, const PagePtr& holder) {
  std::wstring text = snwprintf(
      1024,
      TranslateFormat("%s is open in tab %d, %s. Nothing was saved: close that tab first, or save under another name."),
      path.c_str(), PageIndex(holder) + 1, holder->name.c_str());
  // A run without a window has nobody to press a box's button.
  if (shellState.headless)
    ReportRunFailure(text);
  else
    MessageBoxW(shellState.mainWindow, text.c_str(), page->name.c_str(), MB_ICONWARNING | MB_OK);
}
}  // namespace

std::wstring PathToOpen(std::wstring path, int& line, int& column) {
  line = column = 0;
  ParseLineCol(path, line, column);
  // A file URL is handed over and kept as the plain path it names: another instance takes only those.
  std::wstring local;
  if (LocalPathOf(path, local)) path = local;
  File::normalizePath(path);
  return path;
}

PagePtr FindOpenPage(const std::wstring& path) { return FindOpenPage(IdentifyFile(path)); }

bool IsFileBeingOpened(const std::wstring& path) { return FindOpening(IdentifyFile(path)) != nullptr; }

void ShowOpenPage(const PagePtr& page, int line, int column) {
  int index = PageIndex(page);
  if (index >= 0) SendMessageW(shellState.tabControl, TCM_SETCURFOCUS, index, 0);
  if (line > 0 && column > 0 && IsOpenPage(page)) page->SetCurrentPositionLC(line - 1, column - 1);
}

PagePtr OpenFileAsPage(std::wstring path, int flags) {
  // A name with a line break (a pasted list, a hostile argument) is no file: it must open
  // neither as a new empty page nor as a position in another file.
  if (HasControlCharacter(path)) {
    ReportOpenFailure(path, ERROR_MORVI_NAME_WITH_LINE_BREAK);
    return PagePtr();
  }
  if (flags == 2) {
    if (SafeForCommandLine(path))
      ShellExecuteW(shellState.mainWindow, L"open", AppFullPath().c_str(), (L"\"" + path + L"\"").c_str(),
                    nullptr, SW_SHOW);
    return PagePtr();
  }
  int line = 0, column = 0;
  path = PathToOpen(path, line, column);
  if (flags == 1 && SendFileToRunningInstance(path, line, column)) return PagePtr();
  // One file in two pages would let the later save overwrite the other's edits.
  FileIdentity file = IdentifyFile(path);
  if (PagePtr page = FindOpenPage(file)) {
    ShowOpenPage(page, line, column);
    AddToRecentFiles(page->file);
    return page;
  }
  // Asked again from a handler of its own opening: the page it is getting, once there is one.
  if (const Opening* opening = FindOpening(file)) return opening->page;
  if (openings.size() >= kMaxNestedOpens) return PagePtr();
  OpeningScope scope(file);
  PagePtr page = MakePageFor(path);
  if (!page) return page;
  PagePtr prev = shellState.currentPage;
  scope.SetPage(page);
  if (!AddPage(page, true)) return PagePtr();
  if (line > 0 && column > 0) page->SetCurrentPositionLC(line - 1, column - 1);
  // An untouched page without a file gives way to the opened one (unless a handler closed it).
  if (prev && prev != page && IsOpenPage(prev) && prev->IsEmpty()) prev->Close();
  AddToRecentFiles(path);
  return page;
}

bool SaveTargetIsFree(const PagePtr& page, const std::wstring& path) {
  FileIdentity target = IdentifyFile(path);
  PagePtr holder = FindOpenPage(target, page);
  if (holder) TellFileHeldByTab(page, target.path, holder);
  return !holder;
}
