// The console's output queue between the printing threads and the UI thread, and the bounded
// append to the output control.
#include "app/script/console/console_output.hpp"
#include "app/host/shell_state.hpp"
#include "core/win32/ui_call.hpp"
#include <algorithm>
#include <deque>

namespace {
// Guarded by lock: the pieces not yet handed over, their total length, and whether a hand-over
// is on its way to the UI thread.
struct Queue {
  Queue() { InitializeCriticalSection(&lock); }
  CRITICAL_SECTION lock;
  std::deque<std::wstring> pieces;
  size_t length = 0;
  bool handOverAsked = false;
} queue;

// UI thread.
ConsoleOutputSink sink = nullptr;

// Gathers what the printers have written meanwhile: batches of a few milliseconds each.
const UINT kHandOverDelayMs = 10;

const size_t kKept = static_cast<size_t>(kConsoleKeptCharacters);

// More than the console keeps would only be dropped there: the oldest goes now.
void DropOldest() {
  while (queue.length > kKept && queue.pieces.size() > 1) {
    queue.length -= queue.pieces.front().size();
    queue.pieces.pop_front();
  }
  if (queue.length > kKept) {
    std::wstring& only = queue.pieces.front();
    only.erase(0, only.size() - kKept);
    queue.length = only.size();
  }
}

std::vector<std::wstring> TakeQueued() {
  EnterCriticalSection(&queue.lock);
  std::vector<std::wstring> pieces(std::make_move_iterator(queue.pieces.begin()),
                                   std::make_move_iterator(queue.pieces.end()));
  queue.pieces.clear();
  queue.length = 0;
  queue.handOverAsked = false;
  LeaveCriticalSection(&queue.lock);
  return pieces;
}

void CALLBACK HandOver(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  std::vector<std::wstring> pieces = TakeQueued();
  if (sink && !pieces.empty()) sink(pieces);
}

// Timer messages come after keys, other messages and paints: the hand-over waits for those.
void AskForHandOver() {
  if (!PostUICall(shellState.mainWindow,
                  new std::function<void()>([] { SetTimer(nullptr, 0, kHandOverDelayMs, HandOver); }))) {
    // No window to hand over to: what is queued would wait for ever, so it goes.
    TakeQueued();
  }
}

int LineStartFrom(HWND output, int offset) {
  int line = static_cast<int>(SendMessageW(output, EM_LINEFROMCHAR, offset, 0));
  int start = static_cast<int>(SendMessageW(output, EM_LINEINDEX, line, 0));
  if (start >= offset) return start;
  int next = static_cast<int>(SendMessageW(output, EM_LINEINDEX, line + 1, 0));
  return next >= 0 ? next : offset;
}

// The end of text that fits in count characters, from a line start when one is there.
std::wstring LastLines(const std::wstring& text, size_t count) {
  if (text.size() <= count) return text;
  size_t from = text.size() - count;
  if (text[from - 1] != L'\n') {
    size_t line = text.find(L'\n', from);
    if (line != std::wstring::npos && line + 1 < text.size()) from = line + 1;
  }
  return text.substr(from);
}
}  // namespace

void SetConsoleOutputSink(ConsoleOutputSink newSink) { sink = newSink; }

void QueueConsoleOutput(const std::wstring& text) {
  if (text.empty()) return;
  EnterCriticalSection(&queue.lock);
  queue.pieces.push_back(text);
  queue.length += text.size();
  DropOldest();
  bool ask = !queue.handOverAsked;
  queue.handOverAsked = true;
  LeaveCriticalSection(&queue.lock);
  if (ask) AskForHandOver();
}

void AppendBoundedOutput(HWND output, const std::wstring& text) {
  DWORD start = 0, end = 0;
  SendMessageW(output, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  int length = GetWindowTextLengthW(output);
  bool follow = start == end && static_cast<int>(end) == length;
  const size_t after = kKept * 3 / 4;
  int dropped = 0;
  if (length + text.size() <= kKept) {
    SendMessageW(output, EM_SETSEL, length, length);
    SendMessageW(output, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  } else if (text.size() >= after) {
    // The new text alone fills the console: nothing of the old text stays.
    dropped = length;
    SetWindowTextW(output, LastLines(text, after).c_str());
  } else {
    dropped = LineStartFrom(output, static_cast<int>(length + text.size() - after));
    SendMessageW(output, EM_SETSEL, 0, dropped);
    SendMessageW(output, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
    SendMessageW(output, EM_SETSEL, length - dropped, length - dropped);
    SendMessageW(output, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  }
  if (follow) {
    int now = GetWindowTextLengthW(output);
    SendMessageW(output, EM_SETSEL, now, now);
  } else {
    SendMessageW(output, EM_SETSEL, std::max(0, static_cast<int>(start) - dropped),
                 std::max(0, static_cast<int>(end) - dropped));
  }
  SendMessageW(output, EM_SCROLLCARET, 0, 0);
}
