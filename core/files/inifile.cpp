#include "core/files/inifile.hpp"
#include "core/files/file_replace.hpp"
#include "core/files/io.hpp"
#include "core/text/strings.hpp"

namespace {
// White space of the classic locale.
const char kBlanks[] = " \t\n\v\f\r";

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

// A line break inside a key, value or name would become a line of its own when read back.
std::string OneLine(const std::string& s) {
  if (s.find_first_of("\r\n") == std::string::npos) return s;
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') out.push_back(c);
  return out;
}

void AppendEntries(std::string& out, const IniFile& store) {
  for (const auto& kv : store.keyValues) {
    out += OneLine(kv.first);
    out += '=';
    out += OneLine(kv.second);
    out += "\r\n";
  }
}
}  // namespace

std::shared_ptr<IniFile> IniFile::section(const std::string& name) {
  auto it = sectionIndex.find(name);
  if (it != sectionIndex.end()) return it->second;
  auto created = std::make_shared<IniFile>();
  // The list gives the order for writing and the index the lookup by name; both hold the same
  // object, so a new section has to be entered in both.
  sectionIndex.emplace(name, created);
  sectionList.emplace_back(name, created);
  return created;
}

void IniParseText(IniFile& store, const std::string& text) {
  std::string current;
  // CR, LF and CR LF each end a line: a file written with CR alone keeps its lines apart.
  for (const std::string& raw : splitAny(text, std::string("\r\n"), false)) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.rfind(']');
      if (close != std::string::npos && close > 0) current = Trim(line.substr(1, close - 1));
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(line.substr(0, eq));
    std::string value = Trim(line.substr(eq + 1));
    IniFile& target = current.empty() ? store : *store.section(current);
    target.keyValues.emplace(std::move(key), std::move(value));
  }
}

std::string IniFileText(const IniFile& store) {
  std::string out;
  AppendEntries(out, store);
  for (const auto& sec : store.sectionList) {
    out += "\r\n[";
    out += OneLine(sec.first);
    out += "]\r\n";
    if (sec.second) AppendEntries(out, *sec.second);
  }
  return out;
}

bool IniFile::load(const std::wstring& path) {
  File file;
  if (!file.open(path, false) || file.stream->isClosed()) {
    file.close();
    return false;
  }
  bool ok = false;
  std::string text = file.readFully(&ok);
  // Half a file would pass for the whole store, and a later save would lose the rest.
  if (!ok) return false;
  IniParseText(*this, text);
  return true;
}

bool IniFile::save(const std::wstring& path) const { return ReplaceFileContent(path, IniFileText(*this)); }

void IniFile::fusion(IniFile& other, bool overwrite) {
  // Merging a store into itself would erase the very entry the loop is standing on.
  if (&other == this) return;
  for (const auto& kv : other.keyValues) {
    if (!overwrite && keyValues.count(kv.first)) continue;
    keyValues.erase(kv.first);
    keyValues.emplace(kv.first, kv.second);
  }
  for (const auto& sec : other.sectionIndex) {
    if (!sec.second) continue;
    section(sec.first)->fusion(*sec.second, true);
  }
}
