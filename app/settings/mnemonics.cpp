// Unique mnemonics for the items of a popup menu: the pure choice of a letter, and the pass over
// a menu's labels.
#include "app/settings/mnemonics.hpp"
#include "core/win32/menu_text.hpp"
#include <cwctype>
#include <vector>

namespace {
// The position of the first single '&' in the label part, or npos.
size_t MnemonicMark(const std::wstring& label) {
  size_t end = label.find(L'\t');
  if (end == std::wstring::npos) end = label.size();
  // Stopping one short of end ensures that a character of the label part follows the mark, so
  // MnemonicOf can read mark + 1; a '&' right before the tab is no mark.
  for (size_t i = 0; i + 1 < end; i++) {
    if (label[i] != L'&') continue;
    if (label[i + 1] != L'&') return i;
    i++;  // "&&" stands for one ampersand
  }
  return std::wstring::npos;
}

wchar_t Lower(wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); }
}  // namespace

wchar_t MnemonicOf(const std::wstring& label) {
  size_t mark = MnemonicMark(label);
  return mark == std::wstring::npos ? 0 : Lower(label[mark + 1]);
}

namespace {
// The label without any single '&' in its label part ("&&" stays), and where the character
// its first one marked now stands (npos when none).
std::wstring Unmarked(const std::wstring& label, size_t& marked) {
  size_t end = label.find(L'\t');
  if (end == std::wstring::npos) end = label.size();
  std::wstring plain;
  plain.reserve(label.size());
  marked = std::wstring::npos;
  for (size_t i = 0; i < end; i++) {
    if (label[i] != L'&' || i + 1 >= end) {
      plain += label[i];
    } else if (label[i + 1] == L'&') {
      plain += L"&&";
      i++;
    } else if (marked == std::wstring::npos) {
      marked = plain.size();
    }
  }
  return plain + label.substr(end);
}
}  // namespace

std::wstring WithFreeMnemonic(const std::wstring& label, const std::wstring& taken) {
  // Every single '&' goes, so that a second one ("&F&F") cannot keep a taken letter; one mark
  // is then set where it is free.
  size_t marked = 0;
  std::wstring plain = Unmarked(label, marked);
  wchar_t own = MnemonicOf(label);
  if (own && taken.find(own) == std::wstring::npos) return plain.substr(0, marked) + L"&" + plain.substr(marked);
  size_t end = plain.find(L'\t');
  if (end == std::wstring::npos) end = plain.size();
  for (size_t i = 0; i < end; i++) {
    if (plain[i] == L'&') {
      i++;  // a literal ampersand
      continue;
    }
    if (std::iswalnum(plain[i]) && taken.find(Lower(plain[i])) == std::wstring::npos)
      return plain.substr(0, i) + L"&" + plain.substr(i);
  }
  return plain;
}

void GiveUniqueMnemonics(HMENU menu) {
  int count = GetMenuItemCount(menu);
  std::vector<std::wstring> labels;
  std::vector<bool> keeps;
  std::wstring taken;
  for (int i = 0; i < count; i++) {
    labels.push_back(GetMenuStringW(menu, i, MF_BYPOSITION));
    wchar_t own = MnemonicOf(labels.back());
    bool keep = own && taken.find(own) == std::wstring::npos;
    if (keep) taken += own;
    keeps.push_back(keep);
  }
  for (int i = 0; i < count; i++) {
    MENUITEMINFOW info = {sizeof(info)};
    info.fMask = MIIM_FTYPE;
    if (!GetMenuItemInfoW(menu, i, TRUE, &info) || (info.fType & (MFT_SEPARATOR | MFT_BITMAP))) continue;
    // A kept letter is this item's own: only its other marks go.
    std::wstring label = WithFreeMnemonic(labels[i], keeps[i] ? std::wstring() : taken);
    if (label == labels[i]) continue;
    if (wchar_t chosen = MnemonicOf(label); chosen && !keeps[i]) taken += chosen;
    MENUITEMINFOW text = {sizeof(text)};
    text.fMask = MIIM_STRING;
    text.dwTypeData = const_cast<wchar_t*>(label.c_str());
    SetMenuItemInfoW(menu, i, TRUE, &text);
  }
}
