// The decisions of the zone's keyboard behaviour that need no window: the key table, what
// Enter inserts, block indentation, how far a joining Delete reaches, the Backspace guard.
#pragma once
#include "core/abi/api.hpp"
#include <string>

// What a key code (virtual key | Ctrl 0x200 | Shift 0x400 | Alt 0x800) does in the zone. The
// codes match exactly: Ctrl+Alt+Up gets the control's own handling.
enum ZoneKeyAction {
  ZK_DEFAULT,         // the control's own handling
  ZK_HOME,            // smart Home (line start with smart Home off)
  ZK_DELETE,          // recorded Delete with the line-joining guard
  ZK_WORD_DELETE,     // Ctrl+Delete: the rest of the line, recorded
  ZK_CUT,             // Shift+Delete: the editor's cut
  ZK_PASTE,           // Shift+Insert: the editor's paste
  ZK_COPY,            // Ctrl+Insert: the editor's copy
  ZK_UNDO,            // Alt+Backspace: the page's undo, not the control's
  ZK_PARAGRAPH_UP,    // Ctrl+Up
  ZK_PARAGRAPH_DOWN,  // Ctrl+Down
  ZK_SHIFT_HOME,      // Shift+Home: select to the first non-blank character
  ZK_SELECT_PARAGRAPH_UP,
  ZK_SELECT_PARAGRAPH_DOWN,
  ZK_LINE_START,     // Alt+Home
  ZK_BLOCK_START,    // Alt+Left
  ZK_BLOCK_OPENING,  // Alt+Up
  ZK_BLOCK_END,      // Alt+Right
  ZK_BLOCK_CLOSING,  // Alt+Down
  ZK_SELECT_BLOCK_START,
  ZK_SELECT_BLOCK_OPENING,
  ZK_SELECT_BLOCK_END,
  ZK_SELECT_BLOCK_CLOSING,
};
TLM_API ZoneKeyAction ZoneKeyActionOf(int code);

// One level of indentation: a tab in mode 0 (or less), else mode spaces.
TLM_API std::wstring IndentUnit(int mode);

// What Enter inserts after a line: CR LF, the line's leading indentation (none without auto
// indentation), shortened or lengthened by levelChange levels (at most 100 more), then tail.
TLM_API std::wstring EnterText(const std::wstring& line, bool autoIndent, int levelChange, int mode,
                               const std::wstring& tail);

// Whole lines (CR LF) with one unit put in front of every line, or with outdent taken from the
// front of every line that begins with it.
TLM_API std::wstring IndentLines(const std::wstring& lines, const std::wstring& unit, bool outdent);

// How many characters Delete at a line end takes, given the text from the caret on (up to 100
// characters, starting with the CR LF): the line break with the next line's indentation and any
// blank lines, keeping a single space that starts the next line; 2 when nothing else follows
// within reach.
TLM_API int JoiningDeleteLength(const std::wstring& ahead);

// Whether Backspace at column of line would eat into the line's leading tabs and spaces (the
// character before the caret is one of them and the caret is before their end).
TLM_API bool BackspaceInsideIndentation(const std::wstring& line, int column);
