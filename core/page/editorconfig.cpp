#include "core/page/editorconfig.hpp"
#include "core/page/page.hpp"
#include "core/text/strings.hpp"
#include <cwctype>
#include <memory>
#include <vector>

std::wstring FileNameOf(const std::wstring& path) {
  size_t at = path.find_last_of(L"\\/");
  return at == std::wstring::npos ? path : path.substr(at + 1);
}

namespace {
// A hostile section ("*a*a*a*a*b", thousands of nested braces) must neither hang a load nor
// exhaust memory: every step, and every character scanned or copied, costs from this budget, and
// a match whose budget runs out is no match. The other sections still get their own.
const long kGlobStepBudget = 1000000;
// Recursion deeper than this (a level per '*' or brace tried) is no match either, so the stack
// of the thread that opens the file stays safe; and so are more brace groups open at once, each
// of which holds copies of the pattern.
const int kGlobMaxDepth = 200;
const int kGlobMaxGroups = 32;
// EditorConfig's own limit on a section name: a longer one matches nothing.
const size_t kMaxSectionLength = 4096;

wchar_t Lower(wchar_t c) { return static_cast<wchar_t>(towlower(c)); }

// Takes count from budget; false once it is spent.
bool Spend(long& budget, size_t count) {
  budget -= count < static_cast<size_t>(kGlobStepBudget) ? static_cast<long>(count) : kGlobStepBudget;
  return budget >= 0;
}

// The index of the '}' that closes the '{' at open, or npos.
size_t ClosingBrace(const std::wstring& p, size_t open, long& budget) {
  int depth = 0;
  size_t i = open;
  for (; i < p.size(); ++i) {
    if (p[i] == L'\\') {
      ++i;
    } else if (p[i] == L'{') {
      ++depth;
    } else if (p[i] == L'}') {
      if (--depth == 0) break;
    }
  }
  Spend(budget, i - open);
  return i < p.size() ? i : std::wstring::npos;
}

bool ParseInteger(const std::wstring& s, size_t& i, long long& value) {
  // On success i stands behind the number; on failure it is put back to where it was, so the
  // caller can try something else there.
  size_t start = i;
  bool negative = false;
  if (i < s.size() && (s[i] == L'-' || s[i] == L'+')) negative = s[i++] == L'-';
  size_t digits = i;
  value = 0;
  while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') {
    // Past this limit further digits are consumed but no longer counted, which keeps a long run of
    // digits from overflowing value.
    if (value < 1000000000000LL) value = value * 10 + (s[i] - L'0');
    ++i;
  }
  if (i == digits) {
    i = start;
    return false;
  }
  if (negative) value = -value;
  return true;
}

// A number in a path as a range counts it: "060" is not 60.
bool ParsePathInteger(const std::wstring& s, size_t& i, long long& value) {
  size_t start = i;
  if (!ParseInteger(s, i, value)) return false;
  size_t digits = s[start] == L'-' || s[start] == L'+' ? start + 1 : start;
  if (s[digits] == L'0' && i - digits > 1) {
    i = start;
    return false;
  }
  return true;
}

// "{n1..n2}" content: the two bounds.
bool NumericRange(const std::wstring& content, long long& low, long long& high) {
  size_t i = 0;
  if (!ParseInteger(content, i, low)) return false;
  if (content.compare(i, 2, L"..") != 0) return false;
  i += 2;
  // The whole content must be used up: "1..5x" is no range and is treated as a list of
  // alternatives instead.
  if (!ParseInteger(content, i, high) || i != content.size()) return false;
  // "{5..1}" means the same as "{1..5}".
  if (low > high) std::swap(low, high);
  return true;
}

// The top-level alternatives of a brace group's content.
std::vector<std::wstring> Alternatives(const std::wstring& content, long& budget) {
  std::vector<std::wstring> parts;
  if (!Spend(budget, content.size())) return parts;
  std::wstring current;
  int depth = 0;
  for (size_t i = 0; i < content.size(); ++i) {
    wchar_t c = content[i];
    if (c == L'\\' && i + 1 < content.size()) {
      current += c;
      current += content[++i];
      continue;
    }
    if (c == L'{') ++depth;
    if (c == L'}') --depth;
    if (c == L',' && depth == 0) {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  return parts;
}

// The index of the ']' that closes the bracket class at p[open], or npos: a '[' with no ']'
// before the end or before a '/' is an ordinary character.
size_t ClassEnd(const std::wstring& p, size_t open, long& budget) {
  size_t i = open + 1;
  if (i < p.size() && (p[i] == L'!' || p[i] == L'^')) ++i;
  size_t first = i, end = std::wstring::npos;
  for (; i < p.size(); ++i) {
    if (p[i] == L'/') break;
    if (p[i] == L']' && i > first) {
      end = i;
      break;
    }
    if (p[i] == L'\\') ++i;
  }
  Spend(budget, i - open);
  return end;
}

struct GlobMatcher {
  const std::wstring& s;
  long budget = kGlobStepBudget;
  int depth = 0, groups = 0;

  // One bracket class at p[open] closing at p[close]: whether c is in it.
  bool ClassMatches(const std::wstring& p, size_t open, size_t close, wchar_t c) {
    Spend(budget, close - open);
    size_t i = open + 1;
    bool negate = p[i] == L'!' || p[i] == L'^';
    if (negate) ++i;
    bool matched = false;
    wchar_t lc = Lower(c), uc = static_cast<wchar_t>(towupper(c));
    for (; i < close; ++i) {
      wchar_t from = p[i];
      if (from == L'\\' && i + 1 < close) from = p[++i];
      wchar_t to = from;
      if (i + 2 < close && p[i + 1] == L'-') {
        i += 2;
        if (p[i] == L'\\' && i + 1 < close) ++i;
        to = p[i];
      }
      if ((lc >= Lower(from) && lc <= Lower(to)) || (uc >= from && uc <= to) || (c >= from && c <= to)) matched = true;
    }
    return negate ? !matched : matched;
  }

  // step() one level deeper in counter; past limit the budget is spent and nothing matches.
  template <typename Step>
  bool Deeper(int& counter, int limit, Step step) {
    if (counter >= limit) budget = -1;
    if (budget < 0) return false;
    ++counter;
    bool matched = step();
    --counter;
    return matched;
  }

  bool Match(const std::wstring& p, size_t pi, size_t si) {
    return Deeper(depth, kGlobMaxDepth, [&] { return MatchFrom(p, pi, si); });
  }

  // A brace group at p[pi]: one of its alternatives, or a number of its range, then the rest.
  bool MatchGroup(const std::wstring& p, size_t pi, size_t si) {
    size_t close = ClosingBrace(p, pi, budget);
    // An unclosed group takes the rest of the pattern.
    size_t end = close == std::wstring::npos ? p.size() : close;
    if (!Spend(budget, p.size() - pi)) return false;  // the copies of content and rest
    std::wstring content = p.substr(pi + 1, end - pi - 1);
    std::wstring rest = end < p.size() ? p.substr(end + 1) : std::wstring();
    long long low, high;
    if (NumericRange(content, low, high)) {
      size_t k = si;
      long long value;
      if (!ParsePathInteger(s, k, value) || value < low || value > high) return false;
      return Match(rest, 0, k);
    }
    for (const std::wstring& alternative : Alternatives(content, budget)) {
      if (!Spend(budget, alternative.size() + rest.size())) return false;
      if (Match(alternative + rest, 0, si)) return true;
    }
    return false;
  }

  bool MatchFrom(const std::wstring& p, size_t pi, size_t si) {
    while (pi < p.size()) {
      if (--budget < 0) return false;
      wchar_t c = p[pi];
      if (c == L'*') {
        bool any = pi + 1 < p.size() && p[pi + 1] == L'*';
        size_t next = pi + 1;
        while (next < p.size() && p[next] == L'*') ++next;
        // "**/" also stands for no folder at all: "**/*.js" takes "a.js", "d/**/z.c" takes "d/z.c".
        if (any && next < p.size() && p[next] == L'/' && (si == 0 || s[si - 1] == L'/') && Match(p, next + 1, si))
          return true;
        for (size_t k = si;; ++k) {
          if (Match(p, next, k)) return true;
          if (k >= s.size() || budget < 0) return false;
          if (!any && s[k] == L'/') return false;
        }
      }
      if (c == L'?') {
        if (si >= s.size() || s[si] == L'/') return false;
        ++si;
        ++pi;
        continue;
      }
      if (c == L'[') {
        size_t close = ClassEnd(p, pi, budget);
        if (close != std::wstring::npos) {
          if (si >= s.size() || s[si] == L'/' || !ClassMatches(p, pi, close, s[si])) return false;
          ++si;
          pi = close + 1;
          continue;
        }
      }
      if (c == L'{') return Deeper(groups, kGlobMaxGroups, [&] { return MatchGroup(p, pi, si); });
      if (c == L'\\') {
        // A trailing backslash stands for itself.
        if (pi + 1 < p.size()) c = p[++pi];
      }
      if (si >= s.size() || Lower(c) != Lower(s[si])) return false;
      ++si;
      ++pi;
    }
    return si == s.size();
  }
};

bool HasSlashOutsideBrackets(const std::wstring& glob, long& budget) {
  for (size_t i = 0; i < glob.size() && budget >= 0; ++i) {
    if (glob[i] == L'\\') {
      ++i;
    } else if (glob[i] == L'[') {
      size_t close = ClassEnd(glob, i, budget);
      if (close != std::wstring::npos) i = close;
    } else if (glob[i] == L'/') {
      return true;
    }
  }
  return false;
}

std::string LowerAscii(std::string s);

// A size outside 1 to 8 is ignored where it stands, so it does not hide a sound one set by an
// earlier section.
bool UnusableSize(const std::string& key, const std::string& value) {
  if (key != "indent_size" && key != "tab_width") return false;
  if (key == "indent_size" && LowerAscii(value) == "tab") return false;
  // Base 0 as in getInt, so this check and the later reading agree: "0x4" is 4, and "abc" gives 0
  // and is dropped.
  long n = strtol(value.c_str(), nullptr, 0);
  return n < 1 || n > 8;
}

// The properties whose values files write in any case ("Tab", "LF", "UTF-8", "True").
bool StandardProperty(const std::string& key) {
  static const char* const kNames[] = {"indent_style",         "indent_size", "tab_width",
                                       "end_of_line",          "charset",     "trim_trailing_whitespace",
                                       "insert_final_newline", "root"};
  for (const char* name : kNames)
    if (key == name) return true;
  return false;
}

// Keys in lower case, the standard properties' values too; "unset" removes what a farther file
// or an earlier section set.
void MergeKeys(IniFile& into, const IniFile& from) {
  for (const auto& kv : from.keyValues) {
    std::string key = LowerAscii(kv.first);
    std::string value = StandardProperty(key) ? LowerAscii(kv.second) : kv.second;
    if (LowerAscii(value) == "unset") {
      into.keyValues.erase(key);
      continue;
    }
    // This must come before the erase, or an unusable size would take the earlier value away with
    // it.
    if (UnusableSize(key, value)) continue;
    // The store allows several values per key and first() returns the oldest, so the old one has
    // to go for the new one to count.
    into.keyValues.erase(key);
    into.keyValues.emplace(key, value);
  }
}

// Whether a file's top level sets root, its key written in any case.
bool IsRoot(const IniFile& file) {
  for (const auto& kv : file.keyValues)
    if (LowerAscii(kv.first) == "root") {
      // A small store of its own lends getBool's reading of "1", "true" and "on" to a key written
      // in any case.
      IniFile value;
      value.keyValues.emplace("root", kv.second);
      return value.getBool("root", false);
    }
  return false;
}

std::string LowerAscii(std::string s) {
  // Only A to Z change, so the bytes of multi-byte UTF-8 characters stay intact.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// An indentation or tab size that counts: 1 to 8; 0 when the value is absent or outside.
int SizeValue(const IniFile& properties, const char* key) {
  if (!properties.first(key)) return 0;
  int value = properties.getInt(key, 0);
  return value >= 1 && value <= 8 ? value : 0;
}
}  // namespace

bool EditorConfigGlobMatch(const std::wstring& glob, const std::wstring& path) {
  GlobMatcher matcher{path};
  return matcher.Match(glob, 0, 0);
}

bool EditorConfigSectionMatches(const std::wstring& section, const std::wstring& relativePath) {
  if (section.empty() || section.size() > kMaxSectionLength) return false;
  GlobMatcher matcher{relativePath};
  if (HasSlashOutsideBrackets(section, matcher.budget)) {
    std::wstring glob = section[0] == L'/' ? section.substr(1) : section;
    return matcher.Match(glob, 0, 0);
  }
  // A glob without '/' matches in any folder; its "**" may still take folders ("a**z.c" and "a/z.c").
  return matcher.Match(L"**/" + section, 0, 0);
}

void ReadEditorConfig(const std::wstring& path, IniFile& properties) {
  struct Found {
    std::unique_ptr<IniFile> store;
    std::wstring relative;
  };
  std::vector<Found> files;  // nearest first
  std::wstring rest = path;
  for (;;) {
    size_t at = rest.find_last_of(L"\\/");
    // Ends the climb: "C:" has no separator left, and in "\\server" the last one is at index 1.
    if (at == std::wstring::npos || at <= 1) break;
    std::unique_ptr<IniFile> store(new IniFile);
    bool loaded = store->load(rest.substr(0, at + 1) + L".editorconfig");
    if (loaded) {
      // rest is always a leading part of path, so the same index cuts the part below this folder.
      // For "C:\a\src\x.c" and the file in "C:\a" it is "src\x.c", turned to '/' for the globs.
      std::wstring relative = path.substr(at + 1);
      for (wchar_t& c : relative)
        if (c == L'\\') c = L'/';
      bool root = IsRoot(*store);
      files.push_back(Found{std::move(store), relative});
      // A root file still counts itself; only the folders above it are left out.
      if (root) break;
    }
    rest.resize(at);
  }
  // Farthest file first, and sections in file order, because MergeKeys lets the later value win:
  // indent_size 4 in "C:\a" and 2 in "C:\a\src" end as 2.
  for (auto file = files.rbegin(); file != files.rend(); ++file)
    for (const auto& section : file->store->sectionList)
      if (section.second && EditorConfigSectionMatches(Utf8ToWide(section.first.c_str()), file->relative))
        MergeKeys(properties, *section.second);
}

int EditorConfigLineEnding(const IniFile& properties, int def) {
  const std::string* value = properties.first("end_of_line");
  if (!value) return def;
  std::string v = LowerAscii(*value);
  if (v == "crlf") return LE_CRLF;
  if (v == "lf") return LE_LF;
  if (v == "cr") return LE_CR;
  if (v == "rs") return LE_RS;
  if (v == "ls") return LE_LS;
  return def;
}

int EditorConfigEncoding(const IniFile& properties, int def) {
  const std::string* value = properties.first("charset");
  if (!value) return def;
  std::string v = LowerAscii(*value);
  if (v == "latin1" || v == "latin-1") return 1252;
  if (v == "utf-8" || v == "utf8") return 65001;
  if (v == "utf-16le") return 1200;
  if (v == "utf-16be") return 1201;
  // Has a number of its own, to keep it apart from plain utf-8.
  if (v == "utf-8-bom") return 65002;
  return def;
}

int EditorConfigIndentStyle(const IniFile& properties, int def, int spaceSize) {
  const std::string* value = properties.first("indent_style");
  if (!value) return def;
  std::string v = LowerAscii(*value);
  if (v == "tab") return 0;
  // 0 stands for tabs and a positive number for that many spaces. A default that already uses
  // spaces keeps its width; a tab default of 0 with spaceSize 4 becomes 4.
  if (v == "space") return def > 0 ? def : spaceSize;
  return def;
}

void EditorConfigIndentSizeAndTabWidth(const IniFile& properties, int& indentationMode, int& tabWidth,
                                       bool withTabWidth) {
  const std::string* indentSize = properties.first("indent_size");
  bool sizeIsTab = indentSize && LowerAscii(*indentSize) == "tab";
  int size = SizeValue(properties, "indent_size");
  int width = SizeValue(properties, "tab_width");
  // Tab indentation (0) has no width to set here, so the indent style must be settled before this
  // call.
  if (indentationMode > 0) {
    if (size) {
      indentationMode = size;
    } else if (sizeIsTab) {
      // "tab" follows tab_width, or else the width in force: with mode 2, tabWidth 4 and no
      // tab_width, the mode becomes 4.
      int tab = width ? width : tabWidth;
      if (tab >= 1 && tab <= 8) indentationMode = tab;
    }
  }
  if (!withTabWidth) return;
  // An explicit tab_width wins, then a numeric indent_size, then the space indentation in force.
  // With indent_size "tab" and no tab_width, tabWidth stays as it is.
  if (width)
    tabWidth = width;
  else if (size)
    tabWidth = size;
  else if (!sizeIsTab && indentationMode > 0)
    tabWidth = indentationMode;
}

uint64_t EditorConfigFlagsOff(const IniFile& properties) {
  // The bits mean "switched off", so an absent property adds none, while a value other than "1",
  // "true" or "on" sets its bit.
  uint64_t off = 0;
  if (!properties.getBool("_mv_auto_indent", true)) off |= PF_NO_AUTO_INDENT;
  if (!properties.getBool("_mv_smart_home", true)) off |= PF_NO_SMART_HOME;
  if (!properties.getBool("_mv_safe_indent", true)) off |= PF_NO_SAFE_INDENT;
  if (!properties.getBool("_mv_smart_paste", true)) off |= PF_NO_SMART_PASTE;
  return off;
}

bool EditorConfigAutoLineBreak(const IniFile& properties) { return properties.getBool("_mv_auto_line_break", false); }
