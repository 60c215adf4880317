// Scripts in the real program with their dialogs driven from the test.
#include "tests/support/script_run.hpp"
#include "core/text/strings.hpp"
#include "tests/support/wine_paths.hpp"
#include <sstream>

namespace {
std::wstring TestsFolder() {
  wchar_t path[MAX_PATH];
  std::wstring p(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
  return p.substr(0, p.find_last_of(L'\\'));
}

// Every "@" of text replaced by what.
std::string Fill(std::string text, const std::string& what) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + what.size()))
    text.replace(at, 1, what);
  return text;
}

std::string Prelude(const std::string& dir) {
  std::string extension = WideToUtf8(TestsFolder() + L"\\page_event_extension.dll");
  // The test reads the answers without sharing them for writing: _write tries again meanwhile.
  return Fill(R"(import ctypes, os, sys, time
from morvix import window
import morvix
def _write(line):
  for i in range(500):
    try:
      with open(os.path.join(r'@', 'answers.txt'), 'a', encoding='utf-8', newline='\n') as f:
        f.write(line + '\n')
      return
    except PermissionError: time.sleep(0.01)
def out(value): _write(repr(value))
def attempt(f):
  try: out(f())
  except Exception as e: _write(type(e).__name__ + ': ' + str(e))
def wait(name):
  for i in range(2000):
    if os.path.exists(os.path.join(r'@', name)): return
    time.sleep(0.01)
)",
              dir) +
         "_ext = ctypes.CDLL(r'" + extension +
         "')\n"
         "def timer(f, ms, repeat): return _ext.TestAddScriptTimer(ctypes.py_object(f), ms, repeat)\n"
         "def untimer(id): _ext.TestRemoveScriptTimer(id)\n";
}
}  // namespace

ScriptRun::ScriptRun(const std::wstring& base) : dir(ScratchDir()), dir8(WideToUtf8(dir)), copy(base) {}

bool ScriptRun::Start(const std::string& body) {
  std::wstring script = dir + L"\\script.py";
  if (!WriteBytes(script, Prelude(dir8) + body)) return false;
  return program.Start({L"/configfile=-", L"/run=" + script});
}

HWND ScriptRun::Dialog(const std::wstring& title, DWORD milliseconds) const {
  return program.WaitForDialog(title, milliseconds);
}

bool ScriptRun::Gone(HWND dialog, DWORD milliseconds) const {
  return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, milliseconds);
}

std::vector<std::string> ScriptRun::Answers(size_t count, DWORD milliseconds) const {
  std::vector<std::string> lines;
  WaitFor(
      [&] {
        lines.clear();
        std::istringstream text(ReadBytes(dir + L"\\answers.txt"));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines.size() >= count;
      },
      milliseconds);
  return lines;
}

std::string ScriptRun::Answer(size_t number, DWORD milliseconds) const {
  std::vector<std::string> lines = Answers(number, milliseconds);
  return lines.size() >= number ? lines[number - 1] : "(no answer " + std::to_string(number) + ")";
}

void ScriptRun::Signal(const std::string& name) const { WriteBytes(dir + L"\\" + Utf8ToWide(name.c_str()), "go"); }

std::string Repr(const std::wstring& text) {
  std::string quoted = "'";
  for (char c : WideToUtf8(text)) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return quoted + "'";
}
