// Script reads of a page in the real editor: page.text of a 5 MB page, and page.line(i) over
// every line of a 2,000- and a 20,000-line page, each from the script thread (a UI-thread call
// per read) and from a timer on the UI thread (direct calls); then the same reads made straight
// on an edit control in this process, which is the edit control's own share.
#include "bench/bench_timer.hpp"
#include "core/text/strings.hpp"
#include "tests/support/wine_paths.hpp"
#include <windows.h>
#include <commctrl.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// Each line is 67 bytes, 65 of text plus CR LF, and all of it is ASCII, so byte counts and
// character counts agree.
const char kLine[] = "    The quick brown fox jumps over the lazy dog, again and again.\r\n";

std::string Lines(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; i++) text += kLine;
  return text;
}

// WithDir replaces DIR before the script is written out. Each result becomes a row such as text 5
// MB|UI thread|0.001234, and DONE follows the last row without a newline. In the UI thread case,
// run is queued through setTimeout while the script thread sleeps in 10 ms steps until result is
// filled, so the wait itself is not timed.
const char kScript[] = R"PY(import morvix, time
w = morvix.window
out = []
def measure(label, page, job, repeat):
    for where in ('script thread', 'UI thread'):
        result = []
        def run():
            start = time.perf_counter()
            for _ in range(repeat):
                job(page)
            result.append((time.perf_counter() - start) / repeat)
        if where == 'script thread':
            run()
        else:
            w.setTimeout(run, 0)
            while not result:
                time.sleep(0.01)
        out.append('%s|%s|%.6f' % (label, where, result[0]))
def every_line(page):
    for i in range(page.lineCount):
        page.line(i)
big = w.open(r'DIR\big.txt')
measure('text 5 MB', big, lambda p: p.text, 5)
for n in (2000, 20000):
    page = w.open(r'DIR\lines%d.txt' % n)
    measure('line(i) %d lines' % n, page, every_line, 1)
open(r'DIR\bench_out.txt', 'w').write('\n'.join(out) + '\nDONE')
)PY";

std::string WithDir(std::string text, const std::string& dir) {
  // The search resumes after the inserted path, so a folder whose own name contains DIR is not
  // replaced again, which would never end.
  for (size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at + dir.size()))
    text.replace(at, 3, dir);
  return text;
}

// The edit control's own cost: the same reads sent to an edit control of this thread, of the
// class the label names; subclassed, through a window procedure of its own as zones are, or
// through comctl32's SetWindowSubclass, which zones no longer use.
WNDPROC editProc = nullptr;
// editProc holds one previous procedure for the whole process, so only one control at a time can
// be subclassed this way. CallWindowProcW is needed because the value SetWindowLongPtrW returns
// may be a handle rather than a plain function address.
LRESULT CALLBACK PassThrough(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(editProc, window, message, wParam, lParam);
}
LRESULT CALLBACK CommonControlsPassThrough(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR) {
  return DefSubclassProc(window, message, wParam, lParam);
}

enum Subclass { kNone, kLikeAZone, kCommonControls };

// The pages pair the line count to print with the UTF-8 text to load. The EDIT class is looked up
// in the activation context current at the call, so the caller chooses the implementation and the
// label only names it.
void NativeReads(const char* label, const std::string& big, const std::vector<std::pair<int, std::string>>& pages,
                 Subclass subclass = kNone) {
  std::printf("  edit control alone (%s%s), no script, no thread crossing:\n", label,
              subclass == kLikeAZone        ? ", subclassed like a zone"
              : subclass == kCommonControls ? ", subclassed with SetWindowSubclass"
                                            : "");
  // ES_AUTOHSCROLL keeps long lines unwrapped, so the control's line numbers match the lines of
  // the text.
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, 0, 0, 400, 400,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(edit, EM_LIMITTEXT, 0x3FFFFFFF, 0);
  if (subclass == kLikeAZone)
    editProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PassThrough)));
  if (subclass == kCommonControls) SetWindowSubclass(edit, CommonControlsPassThrough, 0, 0);
  SetWindowTextW(edit, Utf8ToWide(big.c_str()).c_str());
  std::wstring text;
  double t = Seconds([&] {
    for (int i = 0; i < 5; i++) {
      // One extra character makes room for the terminator, and the second resize cuts the string
      // to the count actually copied. The string keeps its capacity, so later rounds reuse the
      // first round's buffer.
      text.resize(GetWindowTextLengthW(edit) + 1);
      text.resize(GetWindowTextW(edit, &text[0], static_cast<int>(text.size())));
    }
  });
  std::printf("    WM_GETTEXT 5 MB %10.3f ms per call\n", t * 1000 / 5);
  for (const auto& page : pages) {
    SetWindowTextW(edit, Utf8ToWide(page.second.c_str()).c_str());
    // The text ends in a line break, so the control also counts the empty line after it: 2000
    // written lines give 2001, and the averages below divide by that.
    int count = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    wchar_t buffer[256];
    double length = Seconds([&] {
      for (int i = 0; i < count; i++) GetWindowTextLengthW(edit);
    });
    t = Seconds([&] {
      for (int i = 0; i < count; i++) {
        int start = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, i, 0));
        int length = static_cast<int>(SendMessageW(edit, EM_LINELENGTH, start, 0));
        // EM_GETLINE reads the buffer's capacity, 256 here, from its first element and then
        // overwrites it with text, so it must be set again before each call.
        buffer[0] = static_cast<wchar_t>(sizeof buffer / sizeof buffer[0]);
        SendMessageW(edit, EM_GETLINE, i, reinterpret_cast<LPARAM>(buffer));
        (void)length;
      }
    });
    std::printf("    %5d lines: EM_LINEINDEX+EM_LINELENGTH+EM_GETLINE %8.2f us per line, WM_GETTEXTLENGTH %8.2f us\n",
                page.first, t * 1e6 / count, length * 1e6 / count);
  }
  DestroyWindow(edit);
}
}  // namespace

int wmain() {
  wchar_t here[MAX_PATH];
  GetModuleFileNameW(nullptr, here, MAX_PATH);
  std::wstring build = here;
  // The first cut drops the program's file name, the second its folder, leaving the directory
  // whose bin folder holds the editor.
  build = build.substr(0, build.find_last_of(L'\\'));
  build = build.substr(0, build.find_last_of(L'\\'));
  std::wstring dir = ScratchDir();
  std::string d = WideToUtf8(dir);
  // sizeof counts the terminating zero, so one is subtracted: 5242880 / 67 gives 78251 whole
  // lines, 63 bytes short of 5 MB.
  std::string big = Lines((5u << 20) / (sizeof kLine - 1));
  std::vector<std::pair<int, std::string>> pages = {{2000, Lines(2000)}, {20000, Lines(20000)}};
  WriteBytes(dir + L"\\big.txt", big);
  for (const auto& page : pages) WriteBytes(dir + L"\\lines" + std::to_wstring(page.first) + L".txt", page.second);
  WriteBytes(dir + L"\\bench.py", WithDir(kScript, d));
  std::wstring line =
      L"\"" + build + L"\\bin\\Morvi++.exe\" \"/configfile=" + dir + L"\\morvi.ini\" \"/run=" + dir + L"\\bench.py\"";
  STARTUPINFOW startup = {sizeof(startup)};
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &startup, &info)) {
    std::printf("cannot start the editor\n");
    return 1;
  }
  std::string out;
  // Polls every 100 ms for up to 240 seconds. DONE is the last thing written, so a partly written
  // file is not taken as complete.
  for (DWORD begin = GetTickCount(); GetTickCount() - begin < 240000; Sleep(100)) {
    out = ReadBytes(dir + L"\\bench_out.txt");
    if (out.size() >= 4 && out.compare(out.size() - 4, 4, "DONE") == 0) break;
  }
  // The script does not close the editor, so the process is ended here, finished or timed out.
  TerminateProcess(info.hProcess, 0);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  std::printf("Script reads of a page (seconds per job; a line job reads every line once)\n");
  size_t at = 0;
  // Only rows ending in a newline are parsed, which leaves DONE out.
  for (size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string row = out.substr(at, end - at);
    size_t a = row.find('|'), b = row.rfind('|');
    if (a == std::string::npos || a == b) continue;
    double seconds = atof(row.c_str() + b + 1);
    std::string label = row.substr(0, a), where = row.substr(a + 1, b - a - 1);
    // The number after the label's first space: 2000 for line(i) 2000 lines, but 5 for text 5 MB,
    // so the test below also checks the prefix before dividing by it.
    int lines = atoi(label.c_str() + label.find(' ') + 1);
    if (label.compare(0, 4, "line") == 0 && lines > 0)
      std::printf("  %-18s from the %-13s %8.3f s  %8.2f us per call\n", label.c_str(), where.c_str(), seconds,
                  seconds * 1e6 / lines);
    else
      std::printf("  %-18s from the %-13s %8.3f ms per call\n", label.c_str(), where.c_str(), seconds * 1000);
  }
  NativeReads("user32", big, pages);
  // The editor's zones are the common controls' edit control, which its manifest selects.
  std::wstring exe = build + L"\\bin\\Morvi++.exe";
  // Builds an activation context from the manifest stored as resource 1 in the editor's
  // executable.
  ACTCTXW context = {sizeof(context)};
  context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  context.lpSource = exe.c_str();
  context.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE actctx = CreateActCtxW(&context);
  ULONG_PTR cookie = 0;
  // Activation applies to this thread and must still be in force when NativeReads creates its
  // window. If either step fails, the three runs are skipped.
  if (actctx != INVALID_HANDLE_VALUE && ActivateActCtx(actctx, &cookie)) {
    NativeReads("common controls 6, as the editor's zones", big, pages);
    // These two runs differ from the one above only in the subclassing, so the difference in time
    // is what each kind adds per message.
    NativeReads("common controls 6", big, pages, kLikeAZone);
    NativeReads("common controls 6", big, pages, kCommonControls);
    DeactivateActCtx(0, cookie);
  }
  return 0;
}
