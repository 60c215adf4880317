// Scripts in the real program: their prelude, start, answers, checks and signals.
#include "tests/support/script_run.hpp"
#include "core/text/strings.hpp"
#include "tests/support/wine_paths.hpp"
#include <sstream>

namespace {
// A null module handle means the running test program, so the DLL is looked for beside it and not
// in the current folder.
std::wstring TestsFolder() {
  wchar_t path[MAX_PATH];
  std::wstring p(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
  return p.substr(0, p.find_last_of(L'\\'));
}

// The helpers come before the body, which runs in the same globals and is compiled under its real
// path so that tracebacks name body.py. Answers are appended and the file closed line by line, so
// the test can read them while the script still runs; failures are collected and written once,
// after the body, with DONE behind them.
const char kPrelude[] = R"PY(import ctypes, os, sys, time, traceback
import morvix
from morvix import window
w = window
def _write(line):
  with open(os.path.join(r'DIR', 'answers.txt'), 'a', encoding='utf-8', newline='\n') as f:
    f.write(line + '\n')
def out(value): _write(repr(value))
def attempt(f):
  try: out(f())
  except Exception as e: _write(type(e).__name__ + ': ' + str(e))
def wait(name):
  for i in range(2000):
    if os.path.exists(os.path.join(r'DIR', name)): return
    time.sleep(0.01)
failures = []
def check(name, got, want):
    if got != want:
        failures.append('%s: got %r, want %r' % (name, got, want))
def raises_(name, call, error, text=None):
    try:
        call()
    except error as e:
        if text is not None and str(e) != text:
            failures.append('%s: text %r' % (name, str(e)))
        return
    except BaseException as e:
        failures.append('%s: raised %r' % (name, e))
        return
    failures.append('%s: raised nothing' % name)
_ext = ctypes.CDLL(r'EXTENSION')
def timer(f, ms, repeat): return _ext.TestAddScriptTimer(ctypes.py_object(f), ms, repeat)
def untimer(id): _ext.TestRemoveScriptTimer(id)
try:
    _body = os.path.join(r'DIR', 'body.py')
    exec(compile(open(_body, encoding='utf-8').read(), _body, 'exec'), globals())
except BaseException:
    failures.append(traceback.format_exc())
open(os.path.join(r'DIR', 'checks_out.txt'), 'w').write(''.join(f + '\n' for f in failures) + 'DONE')
)PY";

// Every "EXTENSION" of text replaced by the path of the test DLL the prelude loads.
std::string WithExtension(std::string text) {
  const std::string extension = WideToUtf8(TestsFolder() + L"\\page_event_extension.dll");
  size_t at = text.find("EXTENSION");
  if (at != std::string::npos) text.replace(at, 9, extension);
  return text;
}
}  // namespace

std::string WithDir(std::string body, const std::wstring& dir) {
  std::string d = WideToUtf8(dir);
  // Continuing at at + d.size() skips the text just inserted; a folder path with DIR in it would
  // otherwise be found again forever.
  for (size_t at = body.find("DIR"); at != std::string::npos; at = body.find("DIR", at + d.size()))
    body.replace(at, 3, d);
  return body;
}

// Members are initialised in the order the class declares them: dir before dir8, which is
// converted from it, and copy before program, which keeps a reference to it. Destruction runs the
// other way, so the process is ended while copy still exists.
ScriptRun::ScriptRun(const std::wstring& base) : dir(ScratchDir()), dir8(WideToUtf8(dir)), copy(base) {}

bool ScriptRun::Start(const std::string& body, const std::vector<std::wstring>& args) {
  std::wstring script = dir + L"\\script.py";
  // Both files must be on disk before the program starts. DIR is filled in before EXTENSION, so
  // the DLL's path is never searched for DIR.
  if (!WriteBytes(dir + L"\\body.py", WithDir(body, dir)) || !WriteBytes(script, WithExtension(WithDir(kPrelude, dir))))
    return false;
  std::vector<std::wstring> all = args;
  all.push_back(L"/run=" + script);
  return program.Start(all);
}

std::string ScriptRun::Failures(DWORD milliseconds) const {
  std::string out;
  bool done = WaitFor(
      [&] {
        // The whole file is read again at each poll, and an absent file reads as empty. Text
        // without the closing DONE counts as unfinished, and the marker is cut off the result.
        out = ReadBytes(dir + L"\\checks_out.txt");
        return out.size() >= 4 && out.compare(out.size() - 4, 4, "DONE") == 0;
      },
      milliseconds);
  return done ? out.substr(0, out.size() - 4) : "timed out";
}

HWND ScriptRun::Dialog(const std::wstring& title, DWORD milliseconds) const {
  return program.WaitForDialog(title, milliseconds);
}

// A dialog that is merely hidden counts as gone too, since its window may outlive its use on
// screen.
bool ScriptRun::Gone(HWND dialog, DWORD milliseconds) const {
  return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, milliseconds);
}

std::vector<std::string> ScriptRun::Answers(size_t count, DWORD milliseconds) const {
  std::vector<std::string> lines;
  WaitFor(
      [&] {
        // Each poll starts over from the file's beginning; without the clear, lines seen earlier
        // would be counted twice. After a timeout the lines of the last poll are returned, so the
        // result can be shorter than count.
        lines.clear();
        std::istringstream text(ReadBytes(dir + L"\\answers.txt"));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines.size() >= count;
      },
      milliseconds);
  return lines;
}

// Answer 3 waits for three lines and gives lines[2]. If they do not come, the text "(no answer 3)"
// is returned, which shows up in a failed comparison instead of an index out of range.
std::string ScriptRun::Answer(size_t number, DWORD milliseconds) const {
  std::vector<std::string> lines = Answers(number, milliseconds);
  return lines.size() >= number ? lines[number - 1] : "(no answer " + std::to_string(number) + ")";
}

// The script's wait(name) tests only that the file exists; its content is never read.
void ScriptRun::Signal(const std::string& name) const { WriteBytes(dir + L"\\" + Utf8ToWide(name.c_str()), "go"); }

// Backslashes are doubled as Python shows them: the text a\b gives 'a\\b' with the quotes around
// it.
std::string Repr(const std::wstring& text) {
  std::string quoted = "'";
  for (char c : WideToUtf8(text)) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return quoted + "'";
}
