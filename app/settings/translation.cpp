// Translation of the program's texts, the menu items' script names and the translation file.
#include "app/settings/translation.hpp"
#include "app/host/launch.hpp"
#include "core/files/inifile.hpp"
#include "core/win32/menu_text.hpp"
#include "core/files/resource.hpp"
#include "core/text/strings.hpp"
#include "core/text/text_utils.hpp"
#include "resources/app/command_ids.h"

namespace {
// The language start-up chose; written before the script thread exists.
std::wstring localeName;
}  // namespace

IniFile& TranslationStore() {
  // Lives for the whole process: extension DLLs keep a pointer to it.
  static IniFile* store = new IniFile;
  return *store;
}

const std::wstring& LocaleName() { return localeName; }

std::wstring Translate(const char* key) {
  if (!key) return std::wstring();
  const std::string* value = TranslationStore().first(key);
  return Utf8ToWide(value ? value->c_str() : key);
}

std::wstring TranslateFormat(const char* key) { return FormatOrKey(Translate(key), Utf8ToWide(key)); }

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

void LoadTranslations(const std::wstring& language) {
  localeName = language;
  std::wstring base = AppDir() + L"\\" + AppName() + L"-";
  if (!TranslationStore().load(base + language + L".lng")) TranslationStore().load(base + L"english.lng");
}
