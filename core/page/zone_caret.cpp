/*
 * Moves the caret and extends the selection for the navigation keys, working on the edit control
 * through messages alone. Each operation reads the selection, computes a target offset from the
 * line or from a finder run over the zone's text, sets the new selection and scrolls it into view.
 * No state is kept between calls.
 */
#include "core/win32/window_text.hpp"
#include "core/page/zone.hpp"
#include "core/page/zone_text.hpp"

namespace {
void ScrollCaret(HWND zone) { SendMessageW(zone, EM_SCROLLCARET, 0, 0); }

// The offset of the first non-blank character of the line holding offset.
int FirstNonBlankOfLine(HWND zone, int offset, int* lineStart = nullptr) {
  int line = static_cast<int>(SendMessageW(zone, EM_LINEFROMCHAR, offset, 0));
  int start = static_cast<int>(SendMessageW(zone, EM_LINEINDEX, line, 0));
  if (lineStart) *lineStart = start;
  return start + LeadingIndentLength(EditGetLine(zone, line, start));
}

}  // namespace

int SmartHome(HWND zone, bool toLineStart) {
  int lower = 0, upper = 0;
  EditGetSelection(zone, lower, upper);
  int lineStart = 0;
  // For a line starting at 10 with four blanks, the target is 14, or 10 with toLineStart.
  int target = FirstNonBlankOfLine(zone, lower, &lineStart);
  if (toLineStart) target = lineStart;
  SendMessageW(zone, EM_SETSEL, target, target);
  ScrollCaret(zone);
  return 1;
}

int SmartShiftHome(HWND zone, bool off) {
  if (off) return 0;
  int lower = 0, upper = 0;
  EditGetSelection(zone, lower, upper);
  if (SendMessageW(zone, EM_LINEFROMCHAR, lower, 0) != SendMessageW(zone, EM_LINEFROMCHAR, upper, 0)) return 0;
  // lower is the anchor and may be greater than the target; the control accepts the offsets in
  // either order.
  SendMessageW(zone, EM_SETSEL, lower, FirstNonBlankOfLine(zone, lower));
  ScrollCaret(zone);
  return 1;
}

int FindInZone(HWND zone, TextFinder finder, int pos) {
  ZoneText text(zone);
  return finder(text.view(), pos);
}

int MoveCaretTo(HWND zone, TextFinder finder, bool thenSmartHome) {
  int lower = 0, upper = 0;
  EditGetSelection(zone, lower, upper);
  int target = FindInZone(zone, finder, upper);
  SendMessageW(zone, EM_SETSEL, target, target);
  // SmartHome reads the selection again, so the caret must already be on the target's line.
  if (thenSmartHome) SmartHome(zone, false);
  ScrollCaret(zone);
  return 1;
}

int ExtendSelectionTo(HWND zone, TextFinder finder) {
  int lower = 0, upper = 0;
  EditGetSelection(zone, lower, upper);
  SendMessageW(zone, EM_SETSEL, lower, FindInZone(zone, finder, upper));
  ScrollCaret(zone);
  return 1;
}
