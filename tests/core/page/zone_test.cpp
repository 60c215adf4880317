// The zone's keyboard behaviour through real key messages on a real page: each case gives the
// text with its caret or selection, the keys and the result, and is then undone and redone
// whole.
#include "core/win32/clipboard.hpp"
#include "core/page/page_reindent.hpp"
#include "core/text/reindent.hpp"
#include "core/page/zone.hpp"
#include "tests/support/zone_driver.hpp"
#include <gtest/gtest.h>
#include <random>

namespace {
// Sends key presses to a page's zone through a ZoneDriver and compares the outcome with marked
// strings, in which | is the caret and [ ] enclose a selection. Rows of one table share a single
// test body. The separate tests after it cover what a row cannot express, such as the answers of
// event handlers, how edits are grouped into undo steps, and direct calls on the page. The closing
// test presses random keys and checks only that undo and redo lead back to the same texts. The
// clipboard is shared by the whole desktop, so tests that use it hold a ClipboardLock.
const wchar_t* const kKeepClipboard = nullptr;

// One row of the table. Both input and expected carry the caret or selection marks, so a row
// checks where the caret ends as well as the text.
struct KeyCase {
  const char* name;
  // Goes into indentationMode: 0 indents with a tab character, while 2 or 4 is the number of
  // spaces in one level.
  int mode;
  PageFlags flags;
  const wchar_t* clipboard;  // placed first; "" empties it; null leaves it alone
  std::wstring input;
  // Pressed in order. An entry is either a key with its modifiers, such as "Ctrl+Up", or "text:"
  // followed by the characters to type.
  std::vector<std::string> keys;
  std::wstring expected;
  const wchar_t* expectClipboard;  // null: not checked
};

// Empty text does not go through SetClipboardText: emptying the opened clipboard removes every
// format, so a paste finds no text at all rather than a text of length zero.
void PlaceClipboard(const wchar_t* text) {
  if (!text) return;
  if (*text) {
    SetClipboardText(text);
  } else if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    // An open clipboard blocks other windows, so it must be closed before any key that copies or
    // pastes is pressed.
    CloseClipboard();
  }
}

// Holds no state of its own. The lock, the driver and its page are locals of the test body, so
// nothing but the clipboard carries over from row to row.
class ZoneKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(ZoneKeys, EditAndUndoRedo) {
  const KeyCase& c = GetParam();
  // Declared before the driver and therefore destroyed after it, so the lock covers the whole life
  // of the page.
  ClipboardLock lock;
  ZoneDriver zone;
  zone.page->indentationMode = c.mode;
  zone.Load(c.input);
  // Added to the flags the page already has, and only after Load, so the start text goes in before
  // a row's read-only state applies.
  zone.page->flags |= c.flags;
  if (c.flags & PF_READ_ONLY) zone.page->SetReadOnly(true);
  PlaceClipboard(c.clipboard);
  // Read back from the page instead of taken from the row, because the row's input contains marks
  // and plain \n breaks, while GetText returns \r\n.
  const std::wstring start = zone.page->GetText();
  zone.PressAll(c.keys);
  EXPECT_EQ(zone.Marked(), c.expected);
  if (c.expectClipboard) EXPECT_EQ(GetClipboardText(), c.expectClipboard);
  const std::wstring end = zone.page->GetText();
  // With no edit allowed there is nothing to undo or redo. The history must be empty instead, even
  // for rows such as ro_enter where the caret does move.
  if (c.flags & PF_READ_ONLY) {
    EXPECT_TRUE(zone.page->undoHistory.empty());
    return;
  }
  // Covers rows that only navigate or copy, and keys that have no effect. A row whose keys change
  // the text and then change it back does not fit this table, since its edits may be recorded
  // although both texts are equal.
  if (start == end) EXPECT_TRUE(zone.page->undoHistory.empty()) << "nothing changed, nothing recorded";
  // The round trip compares text only. Where the caret lands after an undo is checked by the
  // separate tests.
  zone.UndoAll();
  EXPECT_EQ(zone.page->GetText(), start) << "undo all";
  zone.RedoAll();
  EXPECT_EQ(zone.page->GetText(), end) << "redo all";
}

// Rows with this flag leave the test body early, after the check that no undo record was made.
const PageFlags RO = PF_READ_ONLY;

// Two rows worked through: shift_tab_block has lines with 4, 2 and 8 leading spaces, which become
// 0, 2 and 4, because a line with less than one full level is left alone. smart_paste inserts at a
// caret behind 8 spaces; the first pasted line goes in at the caret, and the second keeps its own
// 4 on top of those 8, giving 12. The function at the end turns each row's name into part of the
// test name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoneKeys,
    testing::Values(
        // Enter
        KeyCase{"enter_copies_indent", 4, 0, kKeepClipboard, L"    foo|", {"Enter"}, L"    foo\n    |", nullptr},
        KeyCase{"enter_no_auto_indent",
                4,
                PF_NO_AUTO_INDENT,
                kKeepClipboard,
                L"    foo|",
                {"Enter"},
                L"    foo\n|",
                nullptr},
        KeyCase{"enter_inside_indent", 4, 0, kKeepClipboard, L"  |  foo", {"Enter"}, L"  \n    |  foo", nullptr},
        KeyCase{"enter_then_typing", 4, 0, kKeepClipboard, L"a|", {"Enter", "text:bc"}, L"a\nbc|", nullptr},
        KeyCase{"ctrl_enter", 4, 0, kKeepClipboard, L"  a|b", {"Ctrl+Enter"}, L"  a\n|b", nullptr},
        // Tab and Shift+Tab
        KeyCase{"tab_empty_line", 4, 0, kKeepClipboard, L"|", {"Tab"}, L"    |", nullptr},
        KeyCase{"tab_after_text_spaces", 4, 0, kKeepClipboard, L"ab|", {"Tab"}, L"ab|", nullptr},
        KeyCase{"tab_after_text_tabs", 0, 0, kKeepClipboard, L"ab|", {"Tab"}, L"ab\t|", nullptr},
        KeyCase{"shift_tab_tabs_after_text", 0, 0, kKeepClipboard, L"ab|", {"Shift+Tab"}, L"ab|", nullptr},
        KeyCase{"shift_tab", 4, 0, kKeepClipboard, L"        |x", {"Shift+Tab"}, L"    |x", nullptr},
        KeyCase{"tab_block", 4, 0, kKeepClipboard, L"[a\nb\nc]", {"Tab"}, L"[    a\n    b\n    c]", nullptr},
        KeyCase{"tab_block_ends_at_line_start",
                2,
                0,
                kKeepClipboard,
                L"x\n[a\nb\n]c",
                {"Tab"},
                L"x\n[  a\n  b\n  c]",
                nullptr},
        KeyCase{"shift_tab_block",
                4,
                0,
                kKeepClipboard,
                L"[    a\n  b\n        c]",
                {"Shift+Tab"},
                L"[a\n  b\n    c]",
                nullptr},
        // Backspace
        KeyCase{"backspace_between_tabs", 0, 0, kKeepClipboard, L"\t|\tx", {"Back"}, L"\t|\tx", nullptr},
        KeyCase{"backspace_after_tabs", 0, 0, kKeepClipboard, L"\t\t|x", {"Back"}, L"\t|x", nullptr},
        KeyCase{"backspace_unguarded", 0, PF_NO_SAFE_INDENT, kKeepClipboard, L"\t|\tx", {"Back"}, L"|\tx", nullptr},
        KeyCase{"backspace_line_break", 4, 0, kKeepClipboard, L"a\n|b", {"Back"}, L"a|b", nullptr},
        KeyCase{"backspace_run", 4, 0, kKeepClipboard, L"xabc|", {"Back", "Back", "Back"}, L"x|", nullptr},
        KeyCase{"backspace_selection", 4, 0, kKeepClipboard, L"a[bc]d", {"Back"}, L"a|d", nullptr},
        // Delete
        KeyCase{"delete_joins", 4, 0, kKeepClipboard, L"a|\n    b", {"Delete"}, L"a|b", nullptr},
        KeyCase{"delete_keeps_one_space", 4, 0, kKeepClipboard, L"a|\n b", {"Delete"}, L"a| b", nullptr},
        KeyCase{
            "delete_unguarded", 4, PF_NO_SAFE_INDENT, kKeepClipboard, L"a|\n    b", {"Delete"}, L"a|    b", nullptr},
        KeyCase{"delete_run", 4, 0, kKeepClipboard, L"|abcd", {"Delete", "Delete", "Delete"}, L"|d", nullptr},
        KeyCase{"delete_at_end", 4, 0, kKeepClipboard, L"ab|", {"Delete"}, L"ab|", nullptr},
        KeyCase{"delete_selection", 4, 0, kKeepClipboard, L"[ab]c", {"Delete"}, L"|c", nullptr},
        KeyCase{"ctrl_delete", 4, 0, kKeepClipboard, L"a|bc\nd", {"Ctrl+Delete"}, L"a|\nd", nullptr},
        // Home and navigation
        KeyCase{"home_smart", 4, 0, kKeepClipboard, L"    fo|o", {"Home"}, L"    |foo", nullptr},
        KeyCase{"home_twice", 4, 0, kKeepClipboard, L"    fo|o", {"Home", "Home"}, L"    |foo", nullptr},
        KeyCase{"alt_home", 4, 0, kKeepClipboard, L"    fo|o", {"Alt+Home"}, L"|    foo", nullptr},
        KeyCase{"home_not_smart", 4, PF_NO_SMART_HOME, kKeepClipboard, L"    fo|o", {"Home"}, L"|    foo", nullptr},
        KeyCase{"home_only_spaces", 4, 0, kKeepClipboard, L"  |  ", {"Home"}, L"    |", nullptr},
        KeyCase{"shift_home", 4, 0, kKeepClipboard, L"    fo|o", {"Shift+Home"}, L"    [fo]o", nullptr},
        KeyCase{"ctrl_down", 4, 0, kKeepClipboard, L"o|ne\n\n  two", {"Ctrl+Down"}, L"one\n\n  |two", nullptr},
        KeyCase{"ctrl_down_no_blank", 4, 0, kKeepClipboard, L"o|ne\ntwo", {"Ctrl+Down"}, L"one\n|two", nullptr},
        KeyCase{"ctrl_up", 4, 0, kKeepClipboard, L"one\n\n  tw|o", {"Ctrl+Up"}, L"one\n\n  |two", nullptr},
        KeyCase{"ctrl_shift_down", 4, 0, kKeepClipboard, L"o|ne\n\ntwo", {"Ctrl+Shift+Down"}, L"o[ne\n\n]two", nullptr},
        KeyCase{"alt_up", 4, 0, kKeepClipboard, L"if {\n  x|", {"Alt+Up"}, L"if |{\n  x", nullptr},
        KeyCase{"alt_down", 4, 0, kKeepClipboard, L"|{\n  x\n}\ny", {"Alt+Down"}, L"{\n  x\n}|\ny", nullptr},
        KeyCase{"alt_left", 4, 0, kKeepClipboard, L"a\n    b\n    c|", {"Alt+Left"}, L"a\n    |b\n    c", nullptr},
        KeyCase{"alt_left_twice",
                4,
                0,
                kKeepClipboard,
                L"a\n    b\n    c|",
                {"Alt+Left", "Alt+Left"},
                L"|a\n    b\n    c",
                nullptr},
        KeyCase{"alt_right", 4, 0, kKeepClipboard, L"a\n  |b\n  c\nd", {"Alt+Right"}, L"a\n  b\n  c|\nd", nullptr},
        KeyCase{"alt_shift_right",
                4,
                0,
                kKeepClipboard,
                L"a\n  |b\n  c\nd",
                {"Alt+Shift+Right"},
                L"a\n  [b\n  c]\nd",
                nullptr},
        // Typing
        KeyCase{"typing", 4, 0, kKeepClipboard, L"|", {"text:abc"}, L"abc|", nullptr},
        KeyCase{"typing_over_selection", 4, 0, kKeepClipboard, L"[ab]c", {"text:x"}, L"x|c", nullptr},
        KeyCase{"ctrl_letter_inserts_nothing", 4, 0, kKeepClipboard, L"a|b", {"Ctrl+B"}, L"a|b", nullptr},
        // Clipboard
        KeyCase{"line_cut", 4, 0, L"old", L"a\nb|b\nc", {"Shift+Delete"}, L"a\n|c", L"bb"},
        KeyCase{"line_cut_last_line", 4, 0, L"old", L"a\nb|b", {"Ctrl+X"}, L"a\n|", L"bb"},
        KeyCase{"cut_selection", 4, 0, L"old", L"a[bc]d", {"Ctrl+X"}, L"a|d", L"bc"},
        KeyCase{"line_copy", 4, 0, L"old", L"a|b\nc", {"Ctrl+C"}, L"a|b\nc", L"ab"},
        KeyCase{"line_copy_ctrl_insert", 4, 0, L"old", L"a|b\nc", {"Ctrl+Insert"}, L"a|b\nc", L"ab"},
        KeyCase{"smart_paste", 4, 0, L"x\r\n    y", L"        |", {"Ctrl+V"}, L"        x\n            y|", nullptr},
        KeyCase{
            "smart_paste_shift_insert", 4, 0, L"    x\n        y", L"\t|", {"Shift+Insert"}, L"\tx\n\t    y|", nullptr},
        KeyCase{"paste_not_smart", 4, PF_NO_SMART_PASTE, L"  x", L"  |", {"Ctrl+V"}, L"    x|", nullptr},
        KeyCase{"paste_over_selection", 4, 0, L"x", L"a[bc]d", {"Ctrl+V"}, L"ax|d", nullptr},
        KeyCase{"paste_empty_clipboard", 4, 0, L"", L"a[bc]d", {"Ctrl+V"}, L"a[bc]d", nullptr},
        // A read-only page takes no edit from any key.
        KeyCase{"ro_typing", 4, RO, kKeepClipboard, L"a|b", {"text:xy"}, L"a|b", nullptr},
        // The control only moves the caret to the line start.
        KeyCase{"ro_enter", 4, RO, kKeepClipboard, L"  a|b", {"Enter", "Ctrl+Enter"}, L"|  ab", nullptr},
        KeyCase{"ro_tab", 4, RO, kKeepClipboard, L"|ab", {"Tab", "Shift+Tab"}, L"|ab", nullptr},
        KeyCase{"ro_tab_block", 4, RO, kKeepClipboard, L"[a\nb]", {"Tab"}, L"[a\nb]", nullptr},
        KeyCase{
            "ro_back_delete", 4, RO, kKeepClipboard, L"a|b\nc", {"Back", "Delete", "Ctrl+Delete"}, L"a|b\nc", nullptr},
        KeyCase{"ro_paste", 4, RO, L"x", L"a|b", {"Ctrl+V", "Shift+Insert"}, L"a|b", nullptr},
        KeyCase{"ro_cut_copies", 4, RO, L"old", L"a|b\nc", {"Shift+Delete"}, L"a|b\nc", L"ab"},
        KeyCase{"ro_cut_selection", 4, RO, L"old", L"[ab]\nc", {"Shift+Delete"}, L"[ab]\nc", L"ab"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Enter opens a new undo step and the typing after it joins that step. The first undo therefore
// removes the line break together with "cd", and the second removes "ab".
TEST(Zone, TypingIsOneUndoStepUpToEnter) {
  ZoneDriver zone;
  zone.Load(L"|");
  zone.PressAll({"text:ab", "Enter", "text:cd"});
  zone.page->Undo();
  EXPECT_EQ(zone.Marked(), L"ab|");
  zone.page->Undo();
  EXPECT_EQ(zone.Marked(), L"|");
  // Two undos need two redos; the caret must also return to the end of the last line.
  zone.page->Redo();
  zone.page->Redo();
  EXPECT_EQ(zone.Marked(), L"ab\ncd|");
}

// The Tab puts in several spaces at once. One record for all of them means that a single undo
// clears the line, not one space at a time.
TEST(Zone, TabOnAnEmptyLineIsOneInsertion) {
  ZoneDriver zone;
  zone.Load(L"|");
  zone.Press("Tab");
  EXPECT_EQ(zone.page->undoHistory.size(), 1u);
}

// Three Delete presses in a row form one step. The undo must leave the caret in front of the
// restored characters, where it stood before the run, and not behind them.
TEST(Zone, DeleteRunPutsTheCaretBack) {
  ZoneDriver zone;
  zone.Load(L"x|abc");
  zone.PressAll({"Delete", "Delete", "Delete"});
  zone.page->Undo();
  EXPECT_EQ(zone.Marked(), L"x|abc");
}

// Both shortcuts must reach the page's history, which holds "ab" as one step, so a single press
// empties the text.
TEST(Zone, CtrlZAndAltBackspaceUseThePagesUndo) {
  ZoneDriver zone;
  zone.Load(L"|");
  zone.Press("text:ab");
  zone.Press("Ctrl+Z");
  EXPECT_EQ(zone.Marked(), L"|");
  // Brings "ab" back so that Alt+Backspace has something to undo.
  zone.page->Redo();
  zone.Press("Alt+Back");
  EXPECT_EQ(zone.Marked(), L"|");
  // Standard edit control messages, sent straight to the zone's window. The typing has already
  // been undone here and the expected answer is still 1; it turns to 0 once EM_EMPTYUNDOBUFFER has
  // been sent.
  EXPECT_EQ(SendMessageW(zone.page->zone, EM_CANUNDO, 0, 0), 1);
  SendMessageW(zone.page->zone, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_EQ(SendMessageW(zone.page->zone, EM_CANUNDO, 0, 0), 0);
}

// The text is typed while the page is still writable, so a record exists that could be undone.
// Both the direct call and the shortcut must then leave it alone.
TEST(Zone, ReadOnlyPageRefusesUndo) {
  ZoneDriver zone;
  zone.Load(L"|");
  zone.Press("text:ab");
  zone.page->SetReadOnly(true);
  zone.page->Undo();
  zone.Press("Ctrl+Z");
  EXPECT_EQ(zone.page->GetText(), L"ab");
}

TEST(Zone, KeyDownHandlerCanSwallowHome) {
  ZoneDriver zone;
  // 0x24 is the plain Home key, and returning false stops it. Alt+Home arrives with a modifier bit
  // added, so it does not equal 0x24 and still moves the caret to the line start.
  zone.page->keyDown.connect([](PagePtr, int key) { return key != 0x24; });
  zone.Load(L"    fo|o");
  zone.Press("Home");
  EXPECT_EQ(zone.Marked(), L"    fo|o");
  zone.Press("Alt+Home");
  EXPECT_EQ(zone.Marked(), L"|    foo");
}

TEST(Zone, KeyDownSeesTheModifiers) {
  ZoneDriver zone;
  std::vector<int> seen;
  zone.page->keyDown.connect([&](PagePtr, int key) {
    seen.push_back(key);
    return true;
  });
  zone.Load(L"|");
  zone.PressAll({"Ctrl+Shift+Home", "Alt+Up"});
  // The low byte is the virtual key and the bits above it are the modifiers: 0x624 is Home (0x24)
  // plus 0x600 for Ctrl with Shift, and 0x826 is Up (0x26) plus 0x800 for Alt.
  EXPECT_EQ(seen, (std::vector<int>{0x624, 0x826}));
}

TEST(Zone, KeyPressAnswers) {
  ZoneDriver zone;
  // The return type is spelled out because the branches return different types. False drops the
  // character, a number replaces it with the character of that code, a string goes in instead of
  // it, and an empty value lets it through.
  zone.page->keyPress.connect([](PagePtr, const std::wstring& c) -> morvi_any {
    if (c == L"q") return false;
    if (c == L"r") return int(L'R');
    if (c == L"s") return std::wstring(L"<s>");
    if (c == L"t") return int(L'\t');
    return morvi_any();
  });
  zone.Load(L"|");
  // Traced by character: a passes, q is dropped, r becomes R and s becomes <s>.
  zone.Press("text:aqrs");
  EXPECT_EQ(zone.Marked(), L"aR<s>|");
  zone.Load(L"|");
  zone.Press("text:t");  // replaced by a Tab at a line start: one level of spaces
  EXPECT_EQ(zone.Marked(), L"    |");
  // Spaces that came from a handler's answer must be undoable like those of a real Tab key.
  zone.UndoAll();
  EXPECT_EQ(zone.page->GetText(), L"");
}

// What an enter handler returns, with the text expected from the second line on.
struct EnterAnswer {
  const char* name;
  morvi_any answer;
  std::wstring expected;
};

TEST(Zone, EnterAnswers) {
  // The line has 4 leading spaces. No answer copies them, 1 adds a level and gives 8, -1 takes one
  // away and gives 0, false prevents the line break, and a string is placed after the copied
  // indentation with the caret behind it.
  const EnterAnswer cases[] = {{"none", morvi_any(), L"    x\n    |"},
                               {"more", morvi_any(1), L"    x\n        |"},
                               {"less", morvi_any(-1), L"    x\n|"},
                               {"refused", morvi_any(false), L"    x|"},
                               {"tail", morvi_any(std::wstring(L"y")), L"    x\n    y|"}};
  for (const EnterAnswer& c : cases) {
    ZoneDriver zone;
    std::wstring seenLine;
    // Starts at a value that is no line number, so a handler that is never called fails the check
    // below.
    int seenNumber = -1;
    zone.page->enter.connect([&](PagePtr, const std::wstring& line, int number) {
      seenLine = line;
      seenNumber = number;
      return c.answer;
    });
    zone.Load(L"a\n    x|");
    zone.Press("Enter");
    EXPECT_EQ(zone.Marked(), L"a\n" + c.expected) << c.name;
    // The handler gets the whole line as it was before the break, indentation included, and its
    // number counted from zero: the second line is 1.
    EXPECT_EQ(seenLine, L"    x") << c.name;
    EXPECT_EQ(seenNumber, 1) << c.name;
  }
}

// A record of the typing refers to positions in the old text. Applied after SetText, it would cut
// characters out of the new one, so Undo must find nothing to do.
TEST(Zone, WholeTextChangesLeaveNoStaleRecords) {
  ZoneDriver zone;
  zone.Load(L"|");
  zone.Press("text:abc");
  zone.page->SetText(L"entirely new");
  zone.page->Undo();
  EXPECT_EQ(zone.page->GetText(), L"entirely new");
}

TEST(Zone, ReindentationIsOneUndoableEdit) {
  ZoneDriver zone;
  zone.Load(L"a\n        b\n      c|");
  // Cleared first, so that the modified state checked below can only come from the reindentation.
  zone.page->SetModified(false);
  // Converts levels of 4 spaces to tabs: 8 spaces give two tabs, and 6 give one, with the 2 left
  // over dropped.
  PageReplaceIndent(zone.page, 4, 0);
  EXPECT_EQ(zone.page->GetText(), L"a\r\n\t\tb\r\n\tc");
  EXPECT_TRUE(zone.page->IsModified());
  // The dropped spaces cannot be worked out from the tabs, so the undo has to restore the original
  // indentation of both lines, and in one step.
  zone.page->Undo();
  EXPECT_EQ(zone.page->GetText(), L"a\r\n        b\r\n      c");
  zone.page->Redo();
  EXPECT_EQ(zone.page->GetText(), L"a\r\n\t\tb\r\n\tc");
}

TEST(Zone, ReplaceTextRangeSwapsAndSelects) {
  ZoneDriver zone;
  zone.Load(L"0123456789AB|");
  // The ends may come in reverse order: 10 and 5 cover "56789". With false as the last argument
  // the new text becomes the selection.
  zone.page->ReplaceTextRange(10, 5, L"x", false);
  EXPECT_EQ(zone.Marked(), L"01234[x]AB");
  zone.page->SetSelection(1, 2);
  // With true the selection set before stays on "1", although the replacement behind it makes the
  // text one character longer.
  zone.page->ReplaceTextRange(3, 4, L"yy", true);
  EXPECT_EQ(zone.Marked(), L"0[1]2yy4xAB");
  zone.UndoAll();
  EXPECT_EQ(zone.page->GetText(), L"0123456789AB");
}

TEST(Zone, TypingMakesThePageModified) {
  ZoneDriver zone;
  zone.Load(L"|");
  // Puts the page in a known unmodified state, so that the flag checked below must come from the
  // typed character.
  zone.page->SetModified(false);
  zone.Press("text:a");
  EXPECT_TRUE(zone.page->IsModified());
}

// A random sequence of keys (fixed seed): undoing all restores the start text, redoing all the
// end text.
TEST(Zone, RandomKeysUndoAndRedoWhole) {
  ClipboardLock lock;
  const std::vector<std::string> keys = {"text:a",    "text:b c", "Enter",        "Tab",        "Shift+Tab",
                                         "Back",      "Delete",   "Ctrl+Delete",  "Home",       "Left",
                                         "Right",     "Up",       "Down",         "Shift+Left", "Shift+Right",
                                         "Ctrl+V",    "Ctrl+X",   "Shift+Delete", "Ctrl+C",     "Ctrl+Up",
                                         "Ctrl+Down", "Alt+Left", "Alt+Right",    "Shift+Home", "Ctrl+Enter"};
  // The standard fixes the output of mt19937 for a seed, so each run presses the same keys as long
  // as the key list stays unchanged.
  std::mt19937 random(6);
  for (int round = 0; round < 12; ++round) {
    ZoneDriver zone;
    // Rounds 0, 3, 6 and 9 indent with tabs, the other eight with 4 spaces.
    zone.page->indentationMode = round % 3 == 0 ? 0 : 4;
    zone.Load(L"first line\n    indented {\n        deeper\n    }\n\nlast|");
    // Placed again in each round, because cuts and copies in the round before may have replaced
    // it.
    SetClipboardText(L"pasted\n  text");
    const std::wstring start = zone.page->GetText();
    std::string pressed;
    // Ends after 60 keys or once the history holds 45 records, whichever comes first. Getting back
    // to the start text needs every record made since Load.
    for (int i = 0; i < 60 && zone.page->undoHistory.size() < 45; ++i) {
      const std::string& k = keys[random() % keys.size()];
      pressed += k + " ";
      zone.Press(k);
    }
    const std::wstring end = zone.page->GetText();
    zone.UndoAll();
    // A mismatch ends the test at once, and the message lists the keys pressed so that the round
    // can be repeated by hand.
    ASSERT_EQ(zone.page->GetText(), start) << pressed;
    zone.RedoAll();
    ASSERT_EQ(zone.page->GetText(), end) << pressed;
  }
}
}  // namespace
