// The table of command availability: the commands a page may refuse, and the items that mark
// its attributes.
#include "app/pages/command_states.hpp"
#include "core/page/page.hpp"
#include "resources/app/command_ids.h"

namespace {
// A command that needs a page, and the page flags by which a page refuses it.
struct PageCommand {
  unsigned id;
  PageFlags refusedBy;
};
const PageCommand kPageCommands[] = {
    {IDM_RELOAD, PF_NO_RELOAD},
    {IDM_SAVE, PF_NO_SAVE},
    {IDM_SAVE_AS, PF_NO_SAVE},
    {IDM_CLOSE, 0},
    {IDM_UNDO, PF_NO_UNDO},
    {IDM_REDO, PF_NO_UNDO},
    {IDM_COPY, PF_NO_COPY},
    {IDM_CUT, PF_NO_COPY},
    {IDM_PASTE, PF_NO_PASTE},
    {IDM_SELECT_ALL, PF_NO_SELECT_ALL},
    {IDM_MARK_POSITION, PF_NO_MARK},
    {IDM_SELECT_TO_MARK, PF_NO_MARK},
    {IDM_GO_TO_MARK, PF_NO_MARK},
    {IDM_GO_TO, PF_NO_GOTO},
    {IDM_FIND, PF_NO_FIND},
    {IDM_REPLACE, PF_NO_FIND | PF_NO_REPLACE},
    {IDM_FIND_NEXT, PF_NO_FIND},
    {IDM_FIND_PREVIOUS, PF_NO_FIND},
    {kEncodingSubmenu, PF_NO_ENCODING_MENU},
    {kLineEndingSubmenu, PF_NO_LINE_ENDING_MENU},
    {kIndentationSubmenu, PF_NO_INDENTATION_MENU},
    {IDM_AUTO_LINE_BREAK, PF_NO_LINE_BREAK_TOGGLE},
};

// The radio items of a Format submenu: ids first to first + count - 1, the one checked being
// the attribute's value less offset; closing is an item after them that is never checked
// ("Other..."), 0 for none.
struct RadioGroup {
  unsigned first;
  int count;
  int CommandContext::*value;
  int offset;
  unsigned closing;
};
const RadioGroup kRadioGroups[] = {
    {IDM_ENCODING_FIRST, IDM_LINE_ENDING_FIRST - IDM_ENCODING_FIRST, &CommandContext::encodingItem, 0,
     IDM_OTHER_ENCODING},
    {IDM_LINE_ENDING_FIRST, 5, &CommandContext::lineEnding, 0, 0},
    {IDM_INDENTATION_TABS, 9, &CommandContext::indentationMode, 0, 0},
    {IDM_TAB_WIDTH_BASE + 1, 8, &CommandContext::tabWidth, 1, 0},
};

std::optional<bool> Enabled(const CommandContext& context, unsigned id) {
  for (const PageCommand& command : kPageCommands)
    if (command.id == id) return context.hasPage && !(context.flags & command.refusedBy);
  return std::nullopt;
}

std::optional<bool> RadioChecked(const CommandContext& context, const RadioGroup& group, unsigned id) {
  int checked = context.*group.value - group.offset;
  // A value without an item of its own leaves the marks as they are.
  if (checked < 0 || checked >= group.count) return std::nullopt;
  return id != group.closing && static_cast<int>(id - group.first) == checked;
}

std::optional<bool> Checked(const CommandContext& context, unsigned id) {
  if (!context.hasPage) return std::nullopt;
  if (id == IDM_AUTO_LINE_BREAK) return (context.flags & PF_AUTO_LINE_BREAK) != 0;
  for (const RadioGroup& group : kRadioGroups)
    if ((id >= group.first && id < group.first + group.count) || (group.closing && id == group.closing))
      return RadioChecked(context, group, id);
  return std::nullopt;
}
}  // namespace

CommandState DecideCommand(const CommandContext& context, unsigned id) {
  return CommandState{Enabled(context, id), Checked(context, id)};
}

const std::vector<unsigned>& PageCommands() {
  static const std::vector<unsigned> ids = [] {
    std::vector<unsigned> list;
    for (const PageCommand& command : kPageCommands) list.push_back(command.id);
    return list;
  }();
  return ids;
}
