// The translation lookup, menu labels with their shortcut texts and mnemonics, and the script
// names of the menu items.
#include "app/settings/translation.hpp"
#include "app/settings/accelerators.hpp"
#include "app/settings/key_names.hpp"
#include "app/settings/mnemonics.hpp"
#include "app/host/shell_state.hpp"
#include "core/files/inifile.hpp"
#include "core/win32/menu_text.hpp"
#include "core/files/resource.hpp"
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include "resources/app/command_ids.h"

// A key without a translation is returned itself, as wide text, so the user sees the English; a
// null key gives an empty string.
std::wstring Translate(const char* key) {
  if (!key) return std::wstring();
  const std::string* value = shellState.translations->first(key);
  return Utf8ToWide(value ? value->c_str() : key);
}

std::wstring TranslateFormat(const char* key) { return FormatOrKey(Translate(key), Utf8ToWide(key)); }

// The current label is the lookup key, so this has to run on the untranslated menu: afterwards a
// label holds its translation and perhaps a shortcut, which a second run would look up instead.
// The accelerator table must be loaded before, or no shortcut is found. Submenus are handled by
// recursion, each with mnemonics of its own.
void TranslateMenu(HMENU menu) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; i++) {
    std::wstring label = Translate(WideToUtf8(GetMenuStringW(menu, i, MF_BYPOSITION)).c_str());
    MENUITEMINFOW info = {sizeof(info)};
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
    if (!GetMenuItemInfoW(menu, i, TRUE, &info) || (info.fType & MFT_SEPARATOR)) continue;
    int cmd = static_cast<int>(info.wID), flags = 0, key = 0;
    if (!info.hSubMenu && cmd > 0 && FindAcceleratorEntry(&shellState.accelTable, cmd, flags, key))
      label += L"\t\t" + KeyCodeToName(flags, key, true);
    if (info.hSubMenu) {
      // ModifyMenuW sets the whole item, so the submenu handle is passed again along with the new
      // text.
      ModifyMenuW(menu, i, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(info.hSubMenu),
                  label.c_str());
      TranslateMenu(info.hSubMenu);
    } else {
      MENUITEMINFOW text = {sizeof(text)};
      text.fMask = MIIM_STRING;
      text.dwTypeData = const_cast<wchar_t*>(label.c_str());
      SetMenuItemInfoW(menu, i, TRUE, &text);
    }
  }
  // A translation or a generated label may lack a letter of its own, or share one.
  GiveUniqueMnemonics(menu);
}

// A record is a little-endian 16-bit id, then the name's bytes, then two zero bytes. The bytes 01
// 02 41 62 00 00 give id 0x0201 and "Ab", and the next record starts at offset 6. Null data gives
// an empty list, and a record cut off by size is dropped while those before it are kept.
std::vector<std::pair<int, std::string>> ParseMenuNames(const void* data, int size) {
  std::vector<std::pair<int, std::string>> records;
  const unsigned char* p = static_cast<const unsigned char*>(data);
  int at = 0;
  while (p && at + 2 <= size) {
    int id = p[at] | (p[at + 1] << 8);
    at += 2;
    if (id == 0xFFFF) break;
    int start = at;
    while (at + 1 < size && !(p[at] == 0 && p[at + 1] == 0)) at++;
    if (at + 1 >= size) break;  // no terminator within the data
    records.emplace_back(id, std::string(reinterpret_cast<const char*>(p + start), at - start));
    at += 2;
  }
  return records;
}

void NameMenuItems(HMENU menu) {
  Resource names(L"MENUNAMES", RT_MENUNAMES);
  for (const auto& record : ParseMenuNames(names.data(), names.size()))
    SetMenuName(menu, record.first, record.first < 1000, Utf8ToWide(record.second.c_str()).c_str());
}

// "German_Germany.1252" gives "german"; a name without '_' is taken whole, because substr accepts
// npos as its length.
std::wstring LocaleLanguage(const std::wstring& localeName) {
  std::wstring language = localeName.substr(0, localeName.find(L'_'));
  for (wchar_t& c : language)
    if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
  return language;
}

// Needs appDir, appName and localeName to be set. For a program "edit" and the locale "german" it
// tries "edit-german.lng" in the program's folder, then "edit-english.lng".
void LoadTranslations() {
  std::wstring base = shellState.appDir + L"\\" + shellState.appName + L"-";
  if (!shellState.translations->load(base + shellState.localeName + L".lng"))
    shellState.translations->load(base + L"english.lng");
}
