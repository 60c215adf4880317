/*
 * Turns key names into posted window messages and marked text into a selection, so that a test can
 * load a text, press keys and compare the marked result. Each press sets the thread's keyboard
 * state, posts to the zone and pumps the queue until it is empty, so its effects are in the page
 * when the call returns. All of it must happen on the thread that created the driver, because the
 * queue and the keyboard state belong to that thread.
 */
#include "tests/support/zone_driver.hpp"
#include "tests/support/test_context.hpp"
#include <cstring>
#include <sstream>

namespace {
// Returns as soon as the queue is empty and never waits. The limit of 10000 messages ends the loop
// even when handlers keep posting new ones.
void Pump() {
  MSG msg;
  for (int guard = 0; guard < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

struct KeyName {
  const char* name;
  UINT vk;
  bool extended;
};
const KeyName kKeys[] = {{"Enter", VK_RETURN, false}, {"Tab", VK_TAB, false},      {"Back", VK_BACK, false},
                         {"Delete", VK_DELETE, true}, {"Insert", VK_INSERT, true}, {"Home", VK_HOME, true},
                         {"End", VK_END, true},       {"Left", VK_LEFT, true},     {"Right", VK_RIGHT, true},
                         {"Up", VK_UP, true},         {"Down", VK_DOWN, true},     {"Space", VK_SPACE, false}};

// Packs the fields of a key message: repeat count 1 in the low word, scan code from bit 16,
// extended key in bit 24, Alt held in bit 29. With scan code 0x1C a plain press gives 0x001C0001
// and its release 0xC01C0001.
LPARAM KeyLParam(UINT vk, bool extended, bool alt, bool up) {
  UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  LPARAM l = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
  if (extended) l |= 1 << 24;
  if (alt) l |= 1 << 29;
  if (up) l |= (1u << 30) | (1u << 31);
  return l;
}

LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }
}  // namespace

// Offsets count the inserted CR: "a\n[b]" gives the text a, CR, LF, b with lower 3 and upper 4.
// Without a marker both stay 0.
MarkedText ParseMarked(const std::wstring& marked) {
  MarkedText out;
  for (wchar_t c : marked) {
    int at = static_cast<int>(out.text.size());
    if (c == L'|') {
      out.lower = out.upper = at;
    } else if (c == L'[') {
      out.lower = at;
    } else if (c == L']') {
      out.upper = at;
    } else {
      if (c == L'\n') out.text += L'\r';
      out.text += c;
    }
  }
  return out;
}

std::wstring ShowMarked(const std::wstring& text, int lower, int upper) {
  std::wstring out;
  // Runs one step past the last character so that a caret or selection end at the end of the text
  // is shown too. CR is dropped, which makes the result comparable with the string given to Load.
  for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
    if (lower == upper && i == lower) out += L'|';
    if (lower != upper && i == lower) out += L'[';
    if (lower != upper && i == upper) out += L']';
    if (i < static_cast<int>(text.size()) && text[i] != L'\r') out += text[i];
  }
  return out;
}

ZoneDriver::ZoneDriver() {
  TestContext();
  // A class name can be registered once per process, so the static does it for the first driver
  // and later ones reuse it.
  static ATOM atom = [] {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MorviPPZoneHost";
    return RegisterClassW(&wc);
  }();
  (void)atom;
  host = CreateWindowExW(0, L"MorviPPZoneHost", L"zone host", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
  page = std::make_shared<Page>();
  page->indentationMode = 4;
  page->tabWidth = 4;
  page->CreateZone(host, true);
  ShowWindow(page->zone, SW_SHOW);
  Pump();
}

ZoneDriver::~ZoneDriver() {
  BYTE state[256] = {};
  SetKeyboardState(state);
  // The page is released while its host window still exists, and the last pump handles what the
  // destruction left in the queue.
  page.reset();
  DestroyWindow(host);
  Pump();
}

void ZoneDriver::Load(const std::wstring& marked) {
  MarkedText m = ParseMarked(marked);
  page->SetText(m.text);
  page->SetSelection(m.lower, m.upper);
}

std::wstring ZoneDriver::Marked() {
  int lower = 0, upper = 0;
  page->GetSelection(lower, upper);
  return ShowMarked(page->GetText(), lower, upper);
}

void ZoneDriver::Press(const std::string& keys) {
  // Characters go straight in as WM_CHAR, with no key-down before them, and all are queued before
  // the first is handled.
  if (keys.compare(0, 5, "text:") == 0) {
    std::wstring text;
    for (size_t i = 5; i < keys.size(); ++i) text += static_cast<wchar_t>(static_cast<unsigned char>(keys[i]));
    for (wchar_t c : text) PostMessageW(page->zone, WM_CHAR, c, 1);
    Pump();
    return;
  }
  bool ctrl = false, shift = false, alt = false;
  std::string name;
  std::stringstream parts(keys);
  for (std::string part; std::getline(parts, part, '+');) {
    if (part == "Ctrl")
      ctrl = true;
    else if (part == "Shift")
      shift = true;
    else if (part == "Alt")
      alt = true;
    else
      name = part;
  }
  UINT vk = 0;
  bool extended = false;
  for (const KeyName& k : kKeys)
    if (name == k.name) vk = k.vk, extended = k.extended;
  // A single character missing from the table stands for its own key: the virtual-key codes of
  // letters and digits equal their upper-case ASCII codes, so "v" and "V" both give 0x56.
  if (!vk && name.size() == 1) vk = static_cast<UINT>(toupper(static_cast<unsigned char>(name[0])));
  BYTE state[256] = {};
  if (ctrl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
  if (shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
  if (alt) state[VK_MENU] = state[VK_LMENU] = 0x80;
  // Windows sends the WM_SYSKEY messages for Alt without Ctrl; with both held, as for AltGr, the
  // ordinary key messages arrive.
  const bool sys = alt && !ctrl;
  state[vk] = 0x80;
  // Must precede the pump: TranslateMessage reads this state to choose the character, and a zone
  // asking GetKeyState sees it too.
  SetKeyboardState(state);
  PostMessageW(page->zone, sys ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyLParam(vk, extended, alt, false));
  Pump();
  // The key is released first while the modifiers stay down, as when a user lets go of a shortcut;
  // they are cleared at the end so the next press starts with none.
  state[vk] = 0;
  SetKeyboardState(state);
  PostMessageW(page->zone, sys ? WM_SYSKEYUP : WM_KEYUP, vk, KeyLParam(vk, extended, alt, true));
  Pump();
  BYTE none[256] = {};
  SetKeyboardState(none);
}

void ZoneDriver::PressAll(const std::vector<std::string>& keys) {
  for (const std::string& k : keys) Press(k);
}

int ZoneDriver::UndoAll() {
  int steps = 0;
  // The position counts the steps that can still be undone. The limit of 100 ends the loop if an
  // undo does not move it.
  while (page->undoPosition > 0 && page->undoPosition <= static_cast<int>(page->undoHistory.size()) && steps < 100) {
    page->Undo();
    ++steps;
  }
  return steps;
}

int ZoneDriver::RedoAll() {
  int steps = 0;
  while (page->undoPosition < static_cast<int>(page->undoHistory.size()) && steps < 100) {
    page->Redo();
    ++steps;
  }
  return steps;
}

ClipboardLock::ClipboardLock() {
  // The name makes this one mutex for the test programs of a session. It is created unowned, so
  // the creator takes it by waiting just like those that merely open it.
  mutex_ = CreateMutexW(nullptr, FALSE, L"MorviPPTestsClipboard");
  if (mutex_) WaitForSingleObject(mutex_, 60000);
}

ClipboardLock::~ClipboardLock() {
  if (mutex_) {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
}
