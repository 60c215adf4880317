// The availability table: which commands a page (or no page) allows, and what the Format
// submenus and the automatic line break mark.
#include "app/pages/command_states.hpp"
#include "core/page/page.hpp"
#include "resources/app/command_ids.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {
// -1: not decided (the item keeps what it has), 0: false, 1: true.
int Tri(const std::optional<bool>& value) { return value ? (*value ? 1 : 0) : -1; }

// A page whose Format choices are fixed, so that the expected marks in the table follow from these
// numbers. Encoding item 2 is command 2102, line ending 1 is 2201, indentation mode 4 is 2213 and
// tab width 4 is 2223. Changing a value here moves the mark that the matching rows expect. The
// flags are the part that the rows vary.
CommandContext PageWith(PageFlags flags) {
  CommandContext context;
  context.hasPage = true;
  context.flags = flags;
  context.encodingItem = 2;
  context.lineEnding = 1;
  context.indentationMode = 4;
  context.tabWidth = 4;
  return context;
}

// One case of the table, filled by position, so the order of the members matters. The two expected
// states use the numbers of Tri; -1 demands that the decision is left open, which is a different
// result from false.
struct Row {
  const char* name;
  CommandContext context;
  unsigned id;
  int enabled;
  int checked;
};

// Each row is an independent question: one context, one command, and both answers. Rows that
// differ in a single flag show how far that flag reaches; for example, PF_NO_COPY refuses cut but
// leaves paste enabled, and PF_NO_REPLACE refuses replace but leaves find.
TEST(CommandStates, OnePageDecidesEveryState) {
  // A default context has no page, which the rows named "no page" depend on.
  CommandContext none;
  CommandContext noEncoding = PageWith(0);
  // -1 means that the page's encoding has no item in the submenu. The rows then expect undecided
  // marks instead of cleared ones.
  noEncoding.encodingItem = -1;
  CommandContext wideTabs = PageWith(0);
  // Width 9 would be command 2228, beyond the item for width 8 (2227), so the row expects the
  // existing marks to stay.
  wideTabs.tabWidth = 9;
  const Row rows[] = {
      {"no page: save", none, IDM_SAVE, 0, -1},
      {"no page: close", none, IDM_CLOSE, 0, -1},
      {"no page: find next", none, IDM_FIND_NEXT, 0, -1},
      {"no page: the encoding submenu", none, kEncodingSubmenu, 0, -1},
      {"no page: the marks stay", none, IDM_AUTO_LINE_BREAK, 0, -1},
      {"no page: a line ending keeps its mark", none, IDM_LINE_ENDING_FIRST + 1, -1, -1},
      {"no page: new is not the page's", none, IDM_NEW_TEXT, -1, -1},
      {"no page: a script command", none, IDM_SCRIPT_FIRST, -1, -1},
      {"page: save", PageWith(0), IDM_SAVE, 1, -1},
      {"page: close", PageWith(PF_NO_SAVE | PF_READ_ONLY | PF_UNTITLED | PF_HEADLESS), IDM_CLOSE, 1, -1},
      {"no save: save", PageWith(PF_NO_SAVE), IDM_SAVE, 0, -1},
      {"no save: save as", PageWith(PF_NO_SAVE), IDM_SAVE_AS, 0, -1},
      {"no save: reload", PageWith(PF_NO_SAVE), IDM_RELOAD, 1, -1},
      {"read-only: save", PageWith(PF_READ_ONLY), IDM_SAVE, 1, -1},
      {"read-only: paste", PageWith(PF_READ_ONLY), IDM_PASTE, 1, -1},
      {"no reload", PageWith(PF_NO_RELOAD), IDM_RELOAD, 0, -1},
      {"no undo: redo", PageWith(PF_NO_UNDO), IDM_REDO, 0, -1},
      {"no copy: cut", PageWith(PF_NO_COPY), IDM_CUT, 0, -1},
      {"no copy: paste", PageWith(PF_NO_COPY), IDM_PASTE, 1, -1},
      {"no paste", PageWith(PF_NO_PASTE), IDM_PASTE, 0, -1},
      {"no select all", PageWith(PF_NO_SELECT_ALL), IDM_SELECT_ALL, 0, -1},
      {"no find: replace", PageWith(PF_NO_FIND), IDM_REPLACE, 0, -1},
      {"no find: find previous", PageWith(PF_NO_FIND), IDM_FIND_PREVIOUS, 0, -1},
      {"no replace: replace", PageWith(PF_NO_REPLACE), IDM_REPLACE, 0, -1},
      {"no replace: find", PageWith(PF_NO_REPLACE), IDM_FIND, 1, -1},
      {"no go to", PageWith(PF_NO_GOTO), IDM_GO_TO, 0, -1},
      {"no mark: go to mark", PageWith(PF_NO_MARK), IDM_GO_TO_MARK, 0, -1},
      {"no encoding menu", PageWith(PF_NO_ENCODING_MENU), kEncodingSubmenu, 0, -1},
      {"no encoding menu: line endings", PageWith(PF_NO_ENCODING_MENU), kLineEndingSubmenu, 1, -1},
      {"no line ending menu", PageWith(PF_NO_LINE_ENDING_MENU), kLineEndingSubmenu, 0, -1},
      {"no indentation menu", PageWith(PF_NO_INDENTATION_MENU), kIndentationSubmenu, 0, -1},
      {"no line break toggle", PageWith(PF_NO_LINE_BREAK_TOGGLE | PF_AUTO_LINE_BREAK), IDM_AUTO_LINE_BREAK, 0, 1},
      {"line break off", PageWith(0), IDM_AUTO_LINE_BREAK, 1, 0},
      {"line break on", PageWith(PF_AUTO_LINE_BREAK), IDM_AUTO_LINE_BREAK, 1, 1},
      {"its encoding", PageWith(0), IDM_ENCODING_FIRST + 2, -1, 1},
      {"another encoding", PageWith(0), IDM_ENCODING_FIRST, -1, 0},
      {"other encodings is never checked", PageWith(0), IDM_OTHER_ENCODING, -1, 0},
      {"an encoding without an item: marks stay", noEncoding, IDM_ENCODING_FIRST + 2, -1, -1},
      {"an encoding without an item: other stays", noEncoding, IDM_OTHER_ENCODING, -1, -1},
      {"its line ending", PageWith(0), IDM_LINE_ENDING_FIRST + 1, -1, 1},
      {"another line ending", PageWith(0), IDM_LINE_ENDING_FIRST + 4, -1, 0},
      {"tabs", PageWith(0), IDM_INDENTATION_TABS, -1, 0},
      {"its indentation", PageWith(0), IDM_INDENTATION_TABS + 4, -1, 1},
      {"its tab width", PageWith(0), IDM_TAB_WIDTH_BASE + 4, -1, 1},
      {"tab width 1", PageWith(0), IDM_TAB_WIDTH_BASE + 1, -1, 0},
      {"a tab width without an item: marks stay", wideTabs, IDM_TAB_WIDTH_BASE + 8, -1, -1},
      {"the font is not the page's", PageWith(0), IDM_FONT, -1, -1},
  };
  for (const Row& row : rows) {
    CommandState state = DecideCommand(row.context, row.id);
    // EXPECT lets the loop go on after a mismatch, and the row's name in the message tells which
    // case failed.
    EXPECT_EQ(Tri(state.enabled), row.enabled) << row.name;
    EXPECT_EQ(Tri(state.checked), row.checked) << row.name;
  }
}

// What the page decides is decided for every page, and greyed when there is none.
TEST(CommandStates, EveryPageCommandIsDecidedAndNeedsAPage) {
  const std::vector<unsigned>& ids = PageCommands();
  // The exact count notices a command added to or dropped from the list, which the five samples
  // below could miss. It has to change together with the list.
  EXPECT_EQ(ids.size(), 22u);
  for (unsigned id :
       std::vector<unsigned>{IDM_SAVE, IDM_RELOAD, IDM_AUTO_LINE_BREAK, kEncodingSubmenu, kIndentationSubmenu})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  // Both directions are needed: an id that is always greyed would pass the first check, and one
  // that is always enabled would pass the second. PageWith(0) has no refusing flag, so nothing but
  // the missing page can grey a command here.
  for (unsigned id : ids) {
    EXPECT_EQ(Tri(DecideCommand(CommandContext(), id).enabled), 0) << id;
    EXPECT_EQ(Tri(DecideCommand(PageWith(0), id).enabled), 1) << id;
  }
  // A tab width item is only marked, never enabled or greyed by the page, so it must not be in
  // this list; the table expects -1 as its enabled state too.
  EXPECT_EQ(std::find(ids.begin(), ids.end(), static_cast<unsigned>(IDM_TAB_WIDTH_BASE + 1)), ids.end());
}
}  // namespace
