// The "/run=" scripts of checks that program tests run inside the editor, and their outcome.
#include "tests/support/script_checks.hpp"
#include "core/text/strings.hpp"
#include "tests/support/program_driver.hpp"
#include "tests/support/wine_paths.hpp"

namespace {
// The body is executed in the script's own globals, so it sees check, raises_ and w directly.
// Whatever it raises becomes one more failure, so the outcome file is written in that case too,
// with DONE as its last four characters.
const char kPrelude[] = R"PY(import morvix, sys, time, traceback
w = morvix.window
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
try:
    exec(open(r'DIR\checks_body.py').read(), globals())
except BaseException:
    failures.append(traceback.format_exc())
open(r'DIR\checks_out.txt', 'w').write(''.join(f + '\n' for f in failures) + 'DONE')
)PY";
}  // namespace

std::string WithDir(std::string body, const std::wstring& dir) {
  std::string d = WideToUtf8(dir);
  // The search resumes behind the inserted path, so a folder that itself contains the three
  // letters, such as C:\DIR1, is not expanded again without end.
  for (size_t at = body.find("DIR"); at != std::string::npos; at = body.find("DIR", at + d.size()))
    body.replace(at, 3, d);
  return body;
}

std::wstring ChecksScript(const std::wstring& dir, const std::string& body) {
  WriteBytes(dir + L"\\checks_body.py", WithDir(body, dir));
  WriteBytes(dir + L"\\checks.py", WithDir(kPrelude, dir));
  return L"/run=" + dir + L"\\checks.py";
}

std::string ChecksFailures(const std::wstring& dir, unsigned milliseconds) {
  std::string out;
  bool done = WaitFor(
      [&] {
        out = ReadBytes(dir + L"\\checks_out.txt");
        // The poll may see no file yet or one half written; DONE at the very end tells that the
        // script wrote everything. A content of "a: raised nothing\nDONE" gives "a: raised
        // nothing\n".
        return out.size() >= 4 && out.compare(out.size() - 4, 4, "DONE") == 0;
      },
      milliseconds);
  return done ? out.substr(0, out.size() - 4) : "timed out";
}
