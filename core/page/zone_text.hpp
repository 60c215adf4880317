// The zone's text read in place: the control's own buffer (EM_GETHANDLE), locked while the
// object lives, so that a keystroke reads its line without copying the document. Send the
// zone no editing message while one is alive.
#pragma once
#include "core/text/caret_nav.hpp"
#include "core/win32/window_text.hpp"
#include <windows.h>
#include <string>

class ZoneText {
 public:
  explicit ZoneText(HWND zone) {
    length_ = GetWindowTextLengthW(zone);
    buffer_ = reinterpret_cast<HLOCAL>(SendMessageW(zone, EM_GETHANDLE, 0, 0));
    if (buffer_) data_ = static_cast<const wchar_t*>(LocalLock(buffer_));
    if (!data_) {
      buffer_ = nullptr;
      copy_ = GetWindowTextW(zone);
      data_ = copy_.c_str();
      length_ = static_cast<int>(copy_.size());
    }
  }
  ~ZoneText() {
    if (buffer_) LocalUnlock(buffer_);
  }
  ZoneText(const ZoneText&) = delete;
  ZoneText& operator=(const ZoneText&) = delete;
  TextView view() const { return TextView{data_, length_}; }

 private:
  HLOCAL buffer_ = nullptr;
  const wchar_t* data_ = nullptr;
  int length_ = 0;
  std::wstring copy_;
};

// The line of the zone that holds offset, found in the buffer: no walk over the control's lines.
struct ZoneLine {
  int start = 0;
  int end = 0;  // where its CR LF begins
  std::wstring text;
};
inline ZoneLine LineAround(HWND zone, int offset) {
  ZoneText buffer(zone);
  TextView view = buffer.view();
  ZoneLine line;
  LineBounds(view, offset, line.start, line.end);
  line.text.assign(view.data + line.start, view.data + line.end);
  return line;
}
