// The key/value store behind the configuration, the translations and .editorconfig files:
// narrow keys and values (UTF-8 by convention), several values per key, and named sections.
// The layout is shared by the library and the program, which compiles the getters itself.
#pragma once
#include "core/abi/api.hpp"
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class IniFile {
 public:
  // Bytewise key order; equal keys keep their insertion order.
  std::multimap<std::string, std::string> keyValues;
  // Sections in creation order, and the same sections by name. The empty name is the top level
  // and never a section.
  std::vector<std::pair<std::string, std::shared_ptr<IniFile>>> sectionList;
  std::unordered_map<std::string, std::shared_ptr<IniFile>> sectionIndex;

  // Adds the entries of the file at path to this store. False, with the store unchanged, when
  // the file cannot be opened or read.
  TLM_API bool load(const std::wstring& path);
  // Writes the store to path. The old file stays as it was unless every byte was written.
  TLM_API bool save(const std::wstring& path) const;
  // Merges other into this store; overwrite decides for the top-level keys, sections are
  // always merged with overwrite.
  TLM_API void fusion(IniFile& other, bool overwrite);

  // The section of that name, created when missing.
  TLM_API std::shared_ptr<IniFile> section(const std::string& name);

  std::string getString(const char* key, const std::string& def) const {
    const std::string* value = first(key);
    return value ? *value : def;
  }

  bool getBool(const char* key, bool def) const {
    const std::string* value = first(key);
    const char* text = value ? value->c_str() : (def ? "true" : "false");
    return strcmp(text, "1") == 0 || _stricmp(text, "true") == 0 || _stricmp(text, "on") == 0;
  }

  int getInt(const char* key, int def) const {
    const std::string* value = first(key);
    return value ? static_cast<int>(strtol(value->c_str(), nullptr, 0)) : def;
  }

  // The first value of key in insertion order, or null.
  const std::string* first(const char* key) const {
    auto it = keyValues.lower_bound(key);
    return it != keyValues.end() && it->first == key ? &it->second : nullptr;
  }

  ~IniFile() {
    sectionIndex.clear();
    sectionList.clear();
    keyValues.clear();
  }
};

// The store's text form, and its parser: one owner for the format that load and save use.
TLM_API std::string IniFileText(const IniFile& store);
TLM_API void IniParseText(IniFile& store, const std::string& text);
