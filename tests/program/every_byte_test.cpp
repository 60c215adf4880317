// Every byte kept, tried in the real program: a mark the file lacks is neither cut nor added;
// invalid UTF-8 late in a file opens as it does early; a read-only page never writes its own
// file; standard output that takes nothing is said and lets the window close; a name with a
// line break opens nothing.
#include "tests/support/program_driver.hpp"
#include "tests/support/script_run.hpp"
#include "tests/support/wine_paths.hpp"
#include "core/text/strings.hpp"
#include "resources/app/command_ids.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {
// The text of a standard message box (its static text control).
const int kMessageBoxText = 0xFFFF;

bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

BOOL CALLBACK AddText(HWND child, LPARAM texts) {
  *reinterpret_cast<std::wstring*>(texts) += WindowText(child) + L"\n";
  return TRUE;
}

// Every text a dialog shows, one control a line.
std::wstring DialogTexts(HWND dialog) {
  std::wstring texts = WindowText(dialog) + L"\n";
  EnumChildWindows(dialog, AddText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

std::wstring Status(const MorviProgram& program) { return WindowText(program.statusLine()); }

const std::string kHello("\x03hello\r\n");
}  // namespace

// The file 03 68 65 6c 6c 6f 0d 0a with UTF-8 with a mark as the default: it opens whole from
// the command line and from standard input, and Ctrl+S writes it back as it was.
TEST(EveryByte, AMarkTheFileLacksIsNeitherCutNorAddedOnOpenAndSave) {
  ProgramCopy copy(L"MvMark");
  std::wstring config = copy.dir + L"\\conf.ini", file = copy.dir + L"\\hello.txt", input = copy.dir + L"\\in.txt";
  ASSERT_TRUE(WriteBytes(config, "defaultEncoding=65002\r\n"));
  ASSERT_TRUE(WriteBytes(file, kHello));
  ASSERT_TRUE(WriteBytes(input, kHello));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=" + config, file}, input));
  ASSERT_EQ(program.TabCount(), 2);
  EXPECT_EQ(program.ZoneText(), L"\x03hello\r\n");
  program.Key('S', {VK_CONTROL});
  Sleep(500);
  EXPECT_TRUE(program.Dialogs().empty());
  EXPECT_EQ(ReadBytes(file), kHello);
  program.Key(VK_TAB, {VK_CONTROL});
  ASSERT_TRUE(WaitFor([&] { return program.CurrentTab() == 1; }));
  EXPECT_EQ(program.ZoneText(), L"\x03hello\r\n");
  EXPECT_EQ(program.Close(), 0);
}

// One row per encoding with a mark, as the configured default and as the encoding a script
// sets before a reload: the page takes the form without the mark, and an unchanged save writes
// the same bytes.
TEST(EveryByte, EveryMarkEncodingOpensAndReloadsAFileWithoutItsMark) {
  ScriptRun run(L"MvMarks");
  ASSERT_TRUE(run.Start(R"PY(
rows = [(65002, 65001, b'\x03hello\r\n', '\x03hello\r\n'),
        (1202, 1200, b'\x03hello\r\n', '\u6803\u6c65\u6f6c\u0a0d'),
        (1203, 1201, b'\x03hello\r\n', '\u0368\u656c\u6c6f\u0d0a'),
        (12002, 12000, b'h\x01\x00\x00i\x01\x00\x00', '\u0168\u0169'),
        (12003, 12001, b'\x00\x00\x01h\x00\x00\x01i', '\u0168\u0169')]
for mark, form, data, text in rows:
    path = r'DIR\m%d.txt' % mark
    open(path, 'wb').write(data)
    morvix.setConfig('defaultEncoding', str(mark))
    p = w.open(path)
    check('open %d' % mark, (p.encoding, p.text), (form, text))
    check('save %d' % mark, p.save(), True)
    check('bytes %d' % mark, open(path, 'rb').read(), data)
    p.encoding = mark
    p.reload()
    check('reload %d' % mark, (p.encoding, p.text), (form, text))
    p.save()
    check('bytes after reload %d' % mark, open(path, 'rb').read(), data)
    p.close()
)PY"));
  EXPECT_EQ(run.Failures(), "");
}

// é 40000 times, then FF CR LF: the same as with the invalid byte first, the ANSI code page,
// every byte kept, and an unchanged save writes the same bytes.
TEST(EveryByte, InvalidUtf8LateInAFileOpensAsItDoesEarly) {
  ScriptRun run(L"MvLate");
  std::string accents;
  for (int i = 0; i < 40000; i++) accents += "\xC3\xA9";
  const std::string late = accents + "\xFF\r\n", early = "\xFF\r\n" + accents;
  ASSERT_TRUE(WriteBytes(run.dir + L"\\late.txt", late));
  ASSERT_TRUE(WriteBytes(run.dir + L"\\early.txt", early));
  ASSERT_TRUE(run.Start(R"PY(
for name, size in (('late', 80003), ('early', 80003)):
    path = r'DIR\%s.txt' % name
    data = open(path, 'rb').read()
    p = w.curPage if name == 'late' else w.open(path)
    check(name + ' name', p.name, name + '.txt')
    check(name + ' encoding', p.encoding, 1252)
    check(name + ' text', len(p.text), size)
    check(name + ' save', p.save(), True)
    check(name + ' bytes', open(path, 'rb').read() == data, True)
)PY",
                        {L"/configfile=-", run.dir + L"\\late.txt"}));
  EXPECT_EQ(run.Failures(), "");
  EXPECT_TRUE(run.program.Dialogs().empty());
}

// A page opened with "Open as read-only", its encoding then changed: Ctrl+S and the Save
// command tell the user in a box named after the page and on the status line, and write
// nothing; Save as writes the new file and leaves a writable page.
TEST(EveryByte, AReadOnlyPageNeverWritesItsOwnFile) {
  ProgramCopy copy(L"MvReadOnly");
  std::wstring file = copy.dir + L"\\ro.txt", other = copy.dir + L"\\ro2.txt";
  ASSERT_TRUE(WriteBytes(file, "keep me\r\n"));
  MorviProgram program(copy);
  ASSERT_TRUE(program.Start({L"/configfile=-"}));
  program.Command(IDM_OPEN);
  HWND open = program.WaitForDialog(L"Open");
  ASSERT_NE(open, nullptr);
  SetItemText(open, cmb13, file);
  SetCheck(open, chx1, true);
  Click(open, IDOK);
  ASSERT_TRUE(WaitFor([&] { return program.Title() == L"ro.txt - " + copy.name; })) << WideToUtf8(program.Title());
  program.Command(IDM_ENCODING_FIRST + 4);  // UTF-16 little-endian
  const std::wstring notSaved = L"ro.txt is read-only: not saved.";
  // Ctrl+S, then Cancel by Tab and Enter: the box and its keys leave the status line saying why.
  program.Key('S', {VK_CONTROL});
  HWND box = program.WaitForDialog(L"ro.txt");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Contains(DialogTexts(box), L"ro.txt is read-only.")) << WideToUtf8(DialogTexts(box));
  EXPECT_TRUE(Contains(DialogTexts(box), L"Save &as...")) << WideToUtf8(DialogTexts(box));
  // The outcome stands ahead of the caret's position until the next edit.
  EXPECT_EQ(Status(program).rfind(notSaved, 0), 0u) << WideToUtf8(Status(program));
  program.KeyIn(box, VK_TAB);
  program.KeyIn(box, VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  Sleep(300);
  EXPECT_EQ(Status(program).rfind(notSaved, 0), 0u) << WideToUtf8(Status(program));
  EXPECT_EQ(ReadBytes(file), "keep me\r\n");
  // The Save command, then Save as: the new file in the page's encoding, the old one untouched.
  program.Command(IDM_SAVE);
  box = program.WaitForDialog(L"ro.txt");
  ASSERT_NE(box, nullptr);
  Click(box, 1000);  // Save as...
  HWND saveAs = program.WaitForDialog(L"Save as");
  ASSERT_NE(saveAs, nullptr);
  SetItemText(saveAs, cmb13, other);
  Click(saveAs, IDOK);
  ASSERT_TRUE(WaitFor([&] { return program.Title() == L"ro2.txt - " + copy.name; })) << WideToUtf8(program.Title());
  EXPECT_EQ(ReadBytes(other), std::string("k\0e\0e\0p\0 \0m\0e\0\r\0\n\0", 18));
  EXPECT_EQ(ReadBytes(file), "keep me\r\n");
  EXPECT_FALSE(GetWindowLongW(program.zone(), GWL_STYLE) & ES_READONLY);
  EXPECT_FALSE(Contains(Status(program), notSaved)) << WideToUtf8(Status(program));
  EXPECT_EQ(program.Close(), 0);
}

// A page a script made read-only: the script's save gives False and writes nothing; the close
// question's Save tells the user and keeps the page; Don't save then lets the window close.
TEST(EveryByte, AReadOnlyPageRefusesTheScriptsSaveAndTheCloseQuestionsSave) {
  ScriptRun run(L"MvRoScript");
  ASSERT_TRUE(WriteBytes(run.dir + L"\\doc.txt", "keep me\r\n"));
  ASSERT_TRUE(run.Start(R"PY(
p = w.curPage
p.text = 'changed\r\n'
p.modified = True
p.readOnly = True
p.encoding = 1200
p.lineEnding = 1
check('save', p.save(), False)
check('bytes', open(r'DIR\doc.txt', 'rb').read(), b'keep me\r\n')
check('still modified', p.modified, True)
)PY",
                        {L"/configfile=-", run.dir + L"\\doc.txt"}));
  ASSERT_EQ(run.Failures(), "");
  PostMessageW(run.program.window(), WM_CLOSE, 0, 0);
  HWND question = run.program.WaitForDialog(L"doc.txt");
  ASSERT_NE(question, nullptr);
  Click(question, 1000);  // Save
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(question); }));
  HWND box = run.program.WaitForDialog(L"doc.txt");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Contains(DialogTexts(box), L"doc.txt is read-only.")) << WideToUtf8(DialogTexts(box));
  Click(box, 1001);  // Cancel
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  Sleep(300);
  EXPECT_TRUE(run.program.Running());
  EXPECT_EQ(ReadBytes(run.dir + L"\\doc.txt"), "keep me\r\n");
  PostMessageW(run.program.window(), WM_CLOSE, 0, 0);
  question = run.program.WaitForDialog(L"doc.txt");
  ASSERT_NE(question, nullptr);
  Click(question, 1001);  // Don't save
  EXPECT_EQ(run.program.WaitForExit(), 0u);
  EXPECT_EQ(ReadBytes(run.dir + L"\\doc.txt"), "keep me\r\n");
}

// Standard output a pipe whose reader has gone: closing the window says so in a box that names
// standard output, goes on to ask about the other page (whose text is saved), and ends with a
// code that is not 0.
TEST(EveryByte, StandardOutputThatTakesNothingIsSaidAndTheWindowStillCloses) {
  ProgramCopy copy(L"MvStdout");
  std::wstring input = copy.dir + L"\\in.txt", other = copy.dir + L"\\other.txt";
  ASSERT_TRUE(WriteBytes(input, "piped\r\n"));
  ASSERT_TRUE(WriteBytes(other, "old\r\n"));
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE reader = nullptr, writer = nullptr;
  ASSERT_TRUE(CreatePipe(&reader, &writer, &inherit, 0));
  CloseHandle(reader);
  MorviProgram program(copy);
  bool launched = program.Launch({L"/configfile=-", other}, input, writer);
  CloseHandle(writer);
  ASSERT_TRUE(launched);
  ASSERT_NE(program.WaitForWindow(), nullptr);
  ASSERT_EQ(program.TabCount(), 2);
  ASSERT_TRUE(WaitFor([&] { return program.Title() == L"other.txt - " + copy.name; })) << WideToUtf8(program.Title());
  program.Type(L"new ");
  ASSERT_TRUE(WaitFor([&] { return program.ZoneText() == L"new old\r\n"; })) << WideToUtf8(program.ZoneText());
  PostMessageW(program.window(), WM_CLOSE, 0, 0);
  HWND box = program.WaitForDialog(L"Error");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Contains(ItemText(box, kMessageBoxText), L"Cannot write Standard input/output to standard output."))
      << WideToUtf8(ItemText(box, kMessageBoxText));
  Click(box, IDOK);
  HWND question = program.WaitForDialog(L"other.txt");
  ASSERT_NE(question, nullptr);
  Click(question, 1000);  // Save
  EXPECT_EQ(program.WaitForExit(), 1u);
  EXPECT_EQ(ReadBytes(other), "new old\r\n");
}

// A name with a line break is no position in another file and opens nothing: the user is told
// there is no such file.
TEST(EveryByte, ANameWithALineBreakOpensNothing) {
  ScriptRun run(L"MvLineBreak");
  ASSERT_TRUE(WriteBytes(run.dir + L"\\a.txt", "a\r\n"));
  ASSERT_TRUE(run.Start(R"PY(
out(w.open(r'DIR\a.txt:12' + '\n' + r'DIR\b.txt'))
out(w.pageCount)
)PY"));
  HWND box = run.Dialog(L"Error");
  ASSERT_NE(box, nullptr);
  std::wstring text = ItemText(box, kMessageBoxText);
  EXPECT_TRUE(Contains(text, L"No such file: a file name cannot hold a line break")) << WideToUtf8(text);
  Click(box, IDOK);
  EXPECT_EQ(run.Answer(1), "None");
  EXPECT_EQ(run.Answer(2), "1");
  EXPECT_EQ(GetFileAttributesW((run.dir + L"\\b.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}
