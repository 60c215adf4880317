// The menu bar's states drawn from the availability table, and the Format submenus' items.
#include "app/pages/page_menus.hpp"
#include "app/host/shell_state.hpp"
#include "app/pages/command_states.hpp"
#include "app/pages/encoding_menu.hpp"
#include "app/settings/translation.hpp"
#include "core/text/text_utils.hpp"
#include "resources/app/command_ids.h"

namespace {
// UI thread: the Format menu and its four submenus that mark the page's attributes.
struct FormatMenus {
  HMENU format = nullptr;
  HMENU encoding = nullptr;
  HMENU lineEnding = nullptr;
  HMENU indentation = nullptr;
  HMENU tabWidth = nullptr;
} menus;

CommandContext ContextOf(const PagePtr& page) {
  CommandContext context;
  // The defaults have hasPage false, which greys every page command and leaves all check marks
  // undecided.
  if (!page) return context;
  context.hasPage = true;
  context.flags = page->flags;
  context.encodingItem = EncodingItemPosition(page->encoding);
  context.lineEnding = page->lineEnding;
  context.indentationMode = page->indentationMode;
  context.tabWidth = page->tabWidth;
  return context;
}

void Enable(unsigned id, bool enabled) {
  UINT state = enabled ? MF_ENABLED : MF_GRAYED | MF_DISABLED;
  // Submenus have no command id, so their numbers start above the 16-bit range of menu commands
  // and the rest is the position in the Format menu: kLineEndingSubmenu gives 1. The enum's order
  // must therefore be the order of the submenus in UseFormatMenu.
  if (id >= kEncodingSubmenu)
    EnableMenuItem(menus.format, id - kEncodingSubmenu, MF_BYPOSITION | state);
  else
    EnableMenuItem(shellState.menuBar, id, MF_BYCOMMAND | state);
}

// Each radio item of the submenu as the table marks it: the checked one becomes a radio item.
void MarkRadioItems(HMENU menu, const CommandContext& context) {
  if (!menu) return;
  // A failed count is -1, and the loop then does not run.
  int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; position++) {
    std::optional<bool> checked = DecideCommand(context, GetMenuItemID(menu, position)).checked;
    // Items outside the radio groups, and values without an item, have no answer and keep their
    // mark.
    if (!checked) continue;
    // The radio call covers a single position, so it clears no neighbour; the previously checked
    // item loses its mark in the else branch when the loop reaches it.
    if (*checked)
      CheckMenuRadioItem(menu, position, position, position, MF_BYPOSITION);
    else
      CheckMenuItem(menu, position, MF_BYPOSITION | MF_UNCHECKED);
  }
}

void MarkCommand(unsigned id, const CommandContext& context) {
  std::optional<bool> checked = DecideCommand(context, id).checked;
  if (checked) CheckMenuItem(shellState.menuBar, id, MF_BYCOMMAND | (*checked ? MF_CHECKED : MF_UNCHECKED));
}
}  // namespace

// Must run before BuildFormatSubmenus, which inserts into the handles stored here. They are found
// by position, so the Format menu has to begin with these four submenus in this order.
void UseFormatMenu(HMENU format) {
  menus.format = format;
  menus.encoding = GetSubMenu(format, 0);
  menus.lineEnding = GetSubMenu(format, 1);
  menus.indentation = GetSubMenu(format, 2);
  menus.tabWidth = GetSubMenu(format, 3);
  UseEncodingMenu(menus.encoding);
}

void BuildFormatSubmenus() {
  BuildEncodingMenu();
  for (int n = 1; n <= 8; n++) {
    std::wstring label = snwprintf(32, TranslateFormat(n == 1 ? "%d space" : "%d spaces").c_str(), n);
    // Position 0 stays with the tabs item, so mode 3 is the item for three spaces, with id
    // IDM_INDENTATION_TABS + 3.
    InsertMenuW(menus.indentation, n, MF_BYPOSITION | MF_STRING, IDM_INDENTATION_TABS + n, label.c_str());
    InsertMenuW(menus.tabWidth, n, MF_BYPOSITION | MF_STRING, IDM_TAB_WIDTH_BASE + n, label.c_str());
  }
  // The submenu comes with one item of its own, which holds position 0 during the loop and goes
  // last. Width 4 then sits at position 3 with id IDM_TAB_WIDTH_BASE + 4.
  DeleteMenu(menus.tabWidth, 0, MF_BYPOSITION);
}

void ShowCommandStates(const PagePtr& page) {
  CommandContext context = ContextOf(page);
  for (HMENU menu : {menus.encoding, menus.lineEnding, menus.indentation, menus.tabWidth})
    MarkRadioItems(menu, context);
  MarkCommand(IDM_AUTO_LINE_BREAK, context);
  // The dereference holds because PageCommands lists exactly the ids of the table that decides
  // enabled, which answers for each of them even without a page.
  for (unsigned id : PageCommands()) Enable(id, *DecideCommand(context, id).enabled);
}

// Redraws check marks only; a change of the page's flags that affects which commands are available
// needs ShowCommandStates. Other codes do nothing.
void ShowAttributeMarks(const PagePtr& page, int code) {
  CommandContext context = ContextOf(page);
  switch (code) {
    case PA_ENCODING: MarkRadioItems(menus.encoding, context); break;
    case PA_LINE_ENDING: MarkRadioItems(menus.lineEnding, context); break;
    case PA_INDENTATION: MarkRadioItems(menus.indentation, context); break;
    case PA_TAB_WIDTH: MarkRadioItems(menus.tabWidth, context); break;
    case PA_AUTO_LINE_BREAK: MarkCommand(IDM_AUTO_LINE_BREAK, context); break;
  }
}
