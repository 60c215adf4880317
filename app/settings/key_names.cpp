/*
 * Converts shortcut text to accelerator flags and a virtual-key code, and such a pair back to
 * text. Parsing takes the last token as the key and the earlier ones as modifiers; a one-character
 * key goes through the keyboard layout, a longer one through a fixed table built on first use.
 * Formatting asks Windows for the key's name instead of that table, so its text follows the
 * keyboard layout and need not parse back.
 */
#include "app/settings/key_names.hpp"
#include "app/settings/translation.hpp"
#include "core/text/strings.hpp"
#include <windows.h>
#include <cwctype>
#include <unordered_map>

namespace {
const std::unordered_map<std::string, int>& keyNameTable() {
  static const std::unordered_map<std::string, int> table = [] {
    std::unordered_map<std::string, int> t;
    // Codes are consecutive: F1 is 0x6F + 1 = 0x70 and F24 is 0x87; Numpad0 to Numpad9 are 0x60 to
    // 0x69.
    for (int i = 1; i <= 24; i++) t["F" + std::to_string(i)] = 0x6F + i;
    for (int i = 0; i <= 9; i++) t["Numpad" + std::to_string(i)] = 0x60 + i;
    const std::pair<const char*, int> named[] = {
        {"Insert", 45},       {"Delete", 46},   {"Home", 36},        {"End", 35},          {"PageUp", 33},
        {"PageDown", 34},     {"Pause", 19},    {"Left", 37},        {"Right", 39},        {"Down", 40},
        {"Up", 38},           {"Tab", 9},       {"Enter", 13},       {"Space", 32},        {"Backspace", 8},
        {"Escape", 27},       {"Numpad*", 106}, {"Numpad-", 109},    {"Numpad/", 111},     {"Numpad.", 110},
        {"NumpadEnter", 108}, {"Numlock", 144}, {"ScrollLock", 145}, {"BrowserBack", 166}, {"BrowserForward", 167},
    };
    for (const auto& n : named) t[n.first] = n.second;
    return t;
  }();
  return table;
}

bool IsExtendedKey(int key) {
  switch (key) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_DIVIDE:
    case VK_NUMLOCK: return true;
  }
  return false;
}

std::wstring Lower(const std::wstring& text) {
  std::wstring out = text;
  for (wchar_t& c : out) c = static_cast<wchar_t>(towlower(c));
  return out;
}
}  // namespace

int KeyNameTableCode(const std::string& name) {
  auto it = keyNameTable().find(name);
  return it == keyNameTable().end() ? 0 : it->second;
}

bool KeyNameToCode(const std::wstring& text, int* flags, int* key) {
  int f = FVIRTKEY, k = 0;
  std::vector<std::wstring> tokens = splitAny(text, std::wstring(L"+ "), false);
  // back() below needs an element; the empty word finds no key, so the call returns false.
  if (tokens.empty()) tokens.push_back(std::wstring());
  // Modifiers match in any case and unknown words are skipped, but the table names are
  // case-sensitive: "ctrl+f5" finds no key.
  for (size_t i = 0; i + 1 < tokens.size(); i++) {
    std::wstring word = Lower(tokens[i]);
    if (word == L"ctrl")
      f |= FCONTROL;
    else if (word == L"shift")
      f |= FSHIFT;
    else if (word == L"alt")
      f |= FALT;
  }
  const std::wstring& last = tokens.back();
  if (last.size() == 1) {
    // Lower-casing keeps a capital from adding Shift: on a US layout "Ctrl+S" looks up 's',
    // 0x0053, where 'S' would give 0x0153. A character the layout cannot type gives -1.
    SHORT scan = VkKeyScanW(static_cast<wchar_t>(towlower(last[0])));
    if ((scan & 0x7F00) != 0x7F00 && scan != -1) {
      k = scan & 0xFF;
      // The high byte holds the modifiers the character itself needs: '?' on a US layout is
      // 0x01BF, so FSHIFT is added and the key is 0xBF.
      int shift = (scan >> 8) & 0xFF;
      if (shift & 1) f |= FSHIFT;
      if (shift & 2) f |= FCONTROL;
      if (shift & 4) f |= FALT;
    }
  } else {
    k = KeyNameTableCode(WideToUtf8(last));
  }
  // Both outputs are written on failure too, with key 0 and the modifiers found.
  if (flags) *flags = f;
  if (key) *key = k;
  return k != 0;
}

std::wstring KeyCodeToName(int flags, int key, bool translate) {
  std::wstring text;
  auto word = [&](const char* w) { text += (translate ? Translate(w) : Utf8ToWide(w)) + L"+"; };
  if (flags & FCONTROL) word("Ctrl");
  if (flags & FALT) word("Alt");
  if (flags & FSHIFT) word("Shift");
  if (flags & FVIRTKEY) {
    wchar_t name[255] = {};
    // GetKeyNameTextW expects the lParam of a key message, with the scan code in bits 16 to 23:
    // Left, scan code 0x4B, gives 0x4B0000, and 0x14B0000 with the extended bit.
    LONG param = static_cast<LONG>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16);
    // Without the extended bit the layout names the numeric-keypad twin of these keys.
    if (IsExtendedKey(key)) param |= 1 << 24;
    GetKeyNameTextW(param, name, 255);
    text += name;
  } else {
    text += static_cast<wchar_t>(towupper(static_cast<wchar_t>(key)));
  }
  return text;
}
