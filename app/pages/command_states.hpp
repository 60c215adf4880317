// Which commands the menu bar offers and which of its items are checked: one pure decision from
// the current page. The menu bar is drawn from it (page_menus), and the accelerators and the
// scripts' MenuItem.enabled read the menu bar, so all three give this one answer.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// The Format menu's submenus that follow the page, which have no command id of their own.
enum : unsigned { kEncodingSubmenu = 0x10000, kLineEndingSubmenu, kIndentationSubmenu };

// What the decision reads: whether a page is current and, when one is, its flags (PageFlags:
// read-only, untitled, headless, no save, ...) and the attributes the Format submenus mark.
struct CommandContext {
  bool hasPage = false;
  uint64_t flags = 0;
  int encodingItem = -1;  // the position of the page's encoding in the Encoding submenu, -1: none
  int lineEnding = 0;
  int indentationMode = 0;
  int tabWidth = 0;
};

// An empty part is not decided here and the item keeps what it has: every other command, and
// the check marks while no page is current (those of the last page stay, greyed).
struct CommandState {
  std::optional<bool> enabled;
  std::optional<bool> checked;
};

// The state of a command id, or of one of the submenus above.
CommandState DecideCommand(const CommandContext& context, unsigned id);
// The commands and submenus whose availability the page decides, in menu order.
const std::vector<unsigned>& PageCommands();
