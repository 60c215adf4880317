// The module functions of morvix in the real program: scripts run by "/run=" write what the
// functions gave into a file of their folder.
#include "core/files/inifile.hpp"
#include "core/text/strings.hpp"
#include "tests/support/program_driver.hpp"
#include "tests/support/script_run.hpp"
#include "tests/support/wine_paths.hpp"
#include <gtest/gtest.h>

namespace {
class ModuleFunctions : public testing::Test {
 protected:
  std::wstring Path(const wchar_t* name) const { return copy.dir + L"\\" + name; }
  // Writes the script (which appends its results to the list r) and runs it in a headless
  // program; the results one per line, or "" when the program did not end in time.
  std::string Run(const std::string& body, std::vector<std::wstring> args = {L"/headless", L"/configfile=-"}) {
    std::string script = "import morvix, sys\nr = []\n" + body +
                         "\nopen('result.txt', 'w', newline='').write('\\n'.join(str(x) for x in r))\n";
    EXPECT_TRUE(WriteBytes(Path(L"script.py"), script));
    args.push_back(L"/run=" + Path(L"script.py"));
    MorviProgram program(copy);
    if (!program.Launch(args) || program.WaitForExit(60000) != 0) return "";
    return ReadBytes(Path(L"result.txt"));
  }
  ProgramCopy copy{L"MvFn"};
};

TEST_F(ModuleFunctions, ConfigurationValuesDefaultsAndMultipleValues) {
  IniFile config;
  for (const char* key : {"a", "b", "c"}) config.keyValues.insert({key, std::string("value of ") + key});
  ASSERT_TRUE(config.save(Path(L"morvi.ini")));
  std::string got =
      Run("r.append(repr((morvix.getConfig('missing'), morvix.getConfig('missing', 5), morvix.getConfig('missing', "
          "None), morvix.getConfig('a'))))\n"
          "morvix.setConfig('k', 'one')\n"
          "morvix.setConfig('k', 'two', True)\n"
          "r.append(repr((morvix.getConfigAsList('k'), morvix.getConfig('k'), morvix.getConfigAsList('b'))))\n"
          "morvix.setConfig(key='k', value='three', multiple=False)\n"
          "morvix.setConfig('k', '')\n"
          "morvix.setConfig('', 'x')\n"
          "r.append(repr((morvix.getConfigAsList('k'), morvix.getConfigAsList(''), morvix.getConfigAsList('none'))))\n"
          "for call in (lambda: morvix.setConfig('k', 'v', 'yes'), lambda: morvix.msg(text='x')):\n"
          "  try:\n    call()\n  except TypeError as e:\n    r.append(type(e).__name__ + ': ' + str(e))\n"
          "r.append(repr(morvix.getConfigAsList('k')))\n"
          "morvix.reloadConfig()\n"
          "r.append(repr((morvix.getConfig('k'), morvix.getConfig('c'))))\n",
          {L"/headless", L"/configfile=" + Path(L"morvi.ini")});
  EXPECT_EQ(got,
            "(None, '5', None, 'value of a')\n"
            "(['one', 'two'], 'one', ['value of b'])\n"
            "(['three'], [], [])\n"
            "TypeError: \"bool\" expected, got str\n"
            "TypeError: msg() takes no keyword arguments\n"
            "['three']\n"
            "(None, 'value of c')");
}

// A configuration file that cannot be read at start-up is never saved over at exit, and a
// reload that cannot read it keeps what the store holds.
TEST_F(ModuleFunctions, AnUnreadableConfigurationIsKeptAndNotSavedOver) {
  ASSERT_TRUE(WriteBytes(Path(L"morvi.ini"), "a=1\r\n"));
  HANDLE lock = CreateFileW(Path(L"morvi.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  std::string body =
      "import os, time\n"
      "r.append(repr(morvix.getConfig('a')))\n"
      "morvix.setConfig('mine', '1')\n"
      "morvix.reloadConfig()\n"
      "r.append(repr(morvix.getConfig('mine')))\n"
      "open('ready.txt', 'w').write('1')\n"
      "for i in range(500):\n"
      "  if os.path.exists('go.txt'): break\n"
      "  time.sleep(0.02)\n";
  std::string script = "import morvix, sys\nr = []\n" + body +
                       "open('result.txt', 'w', newline='').write('\\n'.join(str(x) for x in r))\n";
  ASSERT_TRUE(WriteBytes(Path(L"script.py"), script));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Launch({L"/headless", L"/configfile=" + Path(L"morvi.ini"), L"/run=" + Path(L"script.py")}));
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(Path(L"ready.txt")) == "1"; }, 30000));
  CloseHandle(lock);
  WriteBytes(Path(L"go.txt"), "1");
  EXPECT_EQ(program.WaitForExit(30000), 0u);
  EXPECT_EQ(ReadBytes(Path(L"result.txt")), "None\n'1'");
  EXPECT_EQ(ReadBytes(Path(L"morvi.ini")), "a=1\r\n");
}

TEST_F(ModuleFunctions, TranslationsLoadedLaterAnswerMsg) {
  ASSERT_TRUE(WriteBytes(Path(L"more.lng"), "Hello=Bonjour\r\n"));
  std::string got =
      Run("r.append(morvix.msg('Hello'))\n"
          "r.append(repr((morvix.loadTranslation('missing.lng'), morvix.loadTranslation(r'" +
          WideToUtf8(Path(L"more.lng")) +
          "'))))\n"
          "r.append(morvix.msg('Hello') + ' ' + morvix.msg('Other') + ' ' + morvix.msg(None))\n");
  EXPECT_EQ(got, "Hello\n(False, True)\nBonjour Other None");
}

TEST_F(ModuleFunctions, IncludeRunsAFileInTheMainModule) {
  ASSERT_TRUE(WriteBytes(Path(L"good.py"), "included_name = 'from good'\n"));
  ASSERT_TRUE(WriteBytes(Path(L"bad.py"), "x = 1\nraise ZeroDivisionError('bad include')\n"));
  std::string got =
      Run("import io\n"
          "errors = io.StringIO()\n"
          "sys.stderr = errors\n"
          "r.append(repr(morvix.include(r'" +
          WideToUtf8(Path(L"missing.py")) + "')))\nr.append(repr(morvix.include(r'" + WideToUtf8(Path(L"bad.py")) +
          "')))\nr.append(repr(morvix.include(r'" + WideToUtf8(Path(L"good.py")) +
          "')))\n"
          "sys.stderr = morvix.console\n"
          "r.append(repr(sys.stdout.flush()))\n"
          "r.append(repr((included_name, x, 'ZeroDivisionError: bad include' in errors.getvalue())))\n");
  EXPECT_EQ(got, "0\n0\n1\nNone\n('from good', 1, True)");
}

TEST_F(ModuleFunctions, PregReplace) {
  std::string got =
      Run("for args in (('a-b', '-', '+', False, False), ('a-b', '[', '+', False, False), "
          "('abab', '(a)(b)', '$2$1', False, False), ('abab', '(a)(b)', '$2$1', False, True), "
          "('abab', 'a', '$1', False, True), ('ABab', 'a', 'x', True, False)):\n"
          "  r.append(morvix.preg_replace(*args))\n"
          "try:\n  morvix.preg_replace('a', 'a', 'b', 'no', False)\nexcept TypeError as e:\n  r.append(str(e))\n");
  EXPECT_EQ(got, "a+b\na-b\nbaba\nabab\n$1b$1b\nxBxb\n\"bool\" expected, got str");
}

TEST_F(ModuleFunctions, SpeechAndBrailleReachVocalink) {
  std::wstring log = Path(L"speech.log");
  SetEnvironmentVariableW(L"MORVI_VOCALINK_LOG", log.c_str());
  std::string got =
      Run("try:\n  morvix.say('never', 'yes')\nexcept TypeError as e:\n  r.append(str(e))\n"
          "r.append(repr((morvix.say('hi'), morvix.say('now', True), morvix.stopSpeech(), morvix.braille('dots'))))\n");
  SetEnvironmentVariableW(L"MORVI_VOCALINK_LOG", nullptr);
  EXPECT_EQ(got, "\"bool\" expected, got str\n(True, True, 1, None)");
  EXPECT_EQ(ReadBytes(log), "speechSay\t0\thi\nspeechSay\t1\tnow\nspeechStop\t\t\nbrailleDisplay\t\tdots\n");
}

// A missing or broken Vocalink.dll: nothing is said, and the script goes on.
TEST_F(ModuleFunctions, WithoutAUsableVocalinkSayGivesFalse) {
  const std::string script = "r.append(repr((morvix.say('hi'), morvix.stopSpeech(), morvix.braille('x'))))\n";
  ASSERT_TRUE(DeleteFileW(Path(L"Vocalink.dll").c_str()));
  EXPECT_EQ(Run(script), "(False, 0, None)");
  ASSERT_TRUE(WriteBytes(Path(L"Vocalink.dll"), "MZ not a library"));
  EXPECT_EQ(Run(script), "(False, 0, None)");
}

// On the UI thread (here a window event handler) isUIThread is true, and input() refuses to
// wait for a line that only the UI thread could deliver.
TEST_F(ModuleFunctions, OnTheUIThreadInputRaisesInsteadOfHanging) {
  ASSERT_TRUE(WriteBytes(Path(L"handler.py"),
                         "import morvix\n"
                         "def title(text):\n"
                         "  r = [repr(morvix.isUIThread())]\n"
                         "  try:\n    input()\n  except RuntimeError:\n    r.append('refused')\n"
                         "  open('ui.txt', 'w').write(' '.join(r))\n"
                         "morvix.window.addEvent('title', title)\n"
                         "open('ready.txt', 'w').write(repr(morvix.isUIThread()))\n"));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=-", L"/run=" + Path(L"handler.py")}));
  ASSERT_TRUE(WaitFor([&] { return !ReadBytes(Path(L"ready.txt")).empty(); }, 30000));
  EXPECT_EQ(ReadBytes(Path(L"ready.txt")), "False");
  program.Command(1000);  // a new page: the title changes
  EXPECT_TRUE(WaitFor([&] { return ReadBytes(Path(L"ui.txt")) == "True refused"; }, 15000))
      << ReadBytes(Path(L"ui.txt"));
  EXPECT_TRUE(program.Running());
}
}  // namespace

// isUIThread is false on the script thread and true in a timer's callable, which runs on the UI
// thread.
TEST(ModuleFunctionThreads, IsUIThreadOnTheScriptThreadAndInATimeout) {
  ScriptRun run(L"MvThread");
  ASSERT_TRUE(
      run.Start("out(morvix.isUIThread())\n"
                "attempt(lambda: morvix.isUIThread(1))\n"
                "window.setTimeout(lambda: out(morvix.isUIThread()), 10)\n"));
  EXPECT_EQ(run.Answer(1), "False");
  EXPECT_EQ(run.Answer(2).rfind("TypeError: ", 0), 0u) << run.Answer(2);
  EXPECT_EQ(run.Answer(3), "True");
  EXPECT_EQ(run.program.Close(), 0);
}
