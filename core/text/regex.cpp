/*
 * Searches and replaces wide text with Boost.Regex, giving each match as a pair of start and end
 * offsets into the text. Searching and replacing share one compile step, which also decides
 * between plain text and a Perl-style pattern. Errors end inside these functions: a pattern that
 * does not compile looks like no match or leaves the text as it was, so a caller that must tell
 * the difference checks the pattern first.
 */
#include "core/text/regex.hpp"
#include "core/text/text_utils.hpp"
#include <boost/regex.hpp>
#include <cwchar>
#include <iterator>
#include <vector>

namespace {
// The standard-locale traits, whatever Boost picks by default on Windows.
typedef boost::basic_regex<wchar_t, boost::cpp_regex_traits<wchar_t>> Regex;
typedef std::wstring::const_iterator Iter;
typedef boost::match_results<Iter> Match;
namespace rc = boost::regex_constants;

const std::pair<int, int> kNoMatch(-1, -1);

// A dot also matches line breaks (mod_s). Groups are recorded only when captures is set, as a
// replacement may refer to them while a search needs just the span.
Regex Compile(const std::wstring& pattern, bool icase, bool literal, bool captures) {
  rc::syntax_option_type options;
  if (literal) {
    options = rc::literal;
  } else {
    options = rc::perl | rc::collate | rc::mod_s;
    if (!captures) options |= rc::nosubs;
  }
  if (icase) options |= rc::icase;
  return Regex(ExpandCaretEscapes(pattern, literal), options);
}

// m must hold iterators into this same text; offsets count from its beginning even when the search
// began further on.
std::pair<int, int> Span(const std::wstring& text, const Match& m) {
  return std::make_pair(static_cast<int>(m[0].first - text.begin()), static_cast<int>(m[0].second - text.begin()));
}
}  // namespace

// Only literal text is expanded: in a regular expression ^ is an anchor and must stay.
std::wstring ExpandCaretEscapes(const std::wstring& text, bool literal) {
  if (!literal) return text;
  static const std::vector<std::pair<std::wstring, std::wstring>> escapes = {
      {L"^t", L"\t"}, {L"^f", L"\f"}, {L"^v", L"\v"},   {L"^b", L"\b"},
      {L"^n", L"\n"}, {L"^r", L"\r"}, {L"^e", L"\x1b"}, {L"^^", L"^"},
  };
  return str_replace(text, escapes);
}

bool preg_check(const std::wstring& pattern, bool raise) {
  try {
    Regex re(pattern, rc::perl | rc::collate | rc::mod_s);
    return true;
  } catch (...) {
    // With raise the caller gets Boost's own error instead of false.
    if (raise) throw;
    return false;
  }
}

std::pair<int, int> preg_search(const std::wstring& text, const std::wstring& pattern, int position, bool icase,
                                bool literal) {
  // A position equal to the size is valid: an empty match can still lie at the end.
  if (position < 0 || static_cast<size_t>(position) > text.size()) return kNoMatch;
  try {
    Regex re = Compile(pattern, icase, literal, false);
    Match m;
    // Lets anchors and \b see the character before position: \bcat from 3 in "concat" finds
    // nothing. At 0 there is no such character to read.
    rc::match_flag_type flags = position > 0 ? rc::match_prev_avail : rc::match_default;
    if (!boost::regex_search(text.begin() + position, text.end(), m, re, flags)) return kNoMatch;
    return Span(text, m);
  } catch (...) {
    return kNoMatch;
  }
}

// Walks the matches forward from the start and keeps the last one beginning before position. For
// "ab" in "ab ab ab" with position 5 that is (3, 5): a match may touch position but not cross it.
std::pair<int, int> preg_rsearch(const std::wstring& text, const std::wstring& pattern, int position, bool icase,
                                 bool literal) {
  try {
    Regex re = Compile(pattern, icase, literal, false);
    std::pair<int, int> candidate = kNoMatch;
    boost::regex_iterator<Iter, wchar_t, boost::cpp_regex_traits<wchar_t>> it(text.begin(), text.end(), re), end;
    for (; it != end; ++it) {
      std::pair<int, int> span = Span(text, *it);
      if (span.first >= position) break;
      candidate = span;
    }
    if (candidate.first < 0 || candidate.second > position) return kNoMatch;
    return candidate;
  } catch (...) {
    return kNoMatch;
  }
}

std::wstring preg_replace(const std::wstring& text, const std::wstring& pattern, const std::wstring& replacement,
                          bool icase, bool literal) {
  int count = 0;
  return preg_replace(text, pattern, replacement, icase, literal, count);
}

// As boost::regex_replace does it, counting the matches on the way.
std::wstring preg_replace(const std::wstring& text, const std::wstring& pattern, const std::wstring& replacement,
                          bool icase, bool literal, int& count) {
  // Set again only once the whole text is built, so a failure midway returns the original text
  // with a count of 0.
  count = 0;
  try {
    Regex re = Compile(pattern, icase, literal, true);
    const std::wstring format = ExpandCaretEscapes(replacement, literal);
    const rc::match_flag_type flags = literal ? rc::format_literal : rc::format_default;
    std::wstring out;
    out.reserve(text.size());
    Iter copied = text.begin();
    boost::regex_iterator<Iter, wchar_t, boost::cpp_regex_traits<wchar_t>> it(text.begin(), text.end(), re, flags), end;
    int matches = 0;
    for (; it != end; ++it, ++matches) {
      out.append(it->prefix().first, it->prefix().second);
      it->format(std::back_inserter(out), format, flags, re);
      copied = (*it)[0].second;
    }
    // The tail after the last match, or the whole text when nothing matched.
    out.append(copied, text.end());
    count = matches;
    return out;
  } catch (...) {
    return text;
  }
}

void ParseLineCol(std::wstring& path, int& line, int& column) {
  static const rc::syntax_option_type options = rc::perl | rc::collate | rc::mod_s;
  try {
    Match m;
    // \z is the true end: "$" would also stop before a line break inside the text.
    if (boost::regex_search(path.cbegin(), path.cend(), m, Regex(L":(\\d+):(\\d+)\\z", options))) {
      line = static_cast<int>(wcstol(m.str(1).c_str(), nullptr, 0));
      column = static_cast<int>(wcstol(m.str(2).c_str(), nullptr, 0));
      // Erased last: the match points into path, and erasing invalidates it.
      path.erase(m[0].first - path.cbegin());
    } else if (boost::regex_search(path.cbegin(), path.cend(), m, Regex(L":(\\d+)\\z", options))) {
      line = static_cast<int>(wcstol(m.str(1).c_str(), nullptr, 0));
      column = 1;
      path.erase(m[0].first - path.cbegin());
    }
  } catch (...) {
    // Fixed patterns: only resource limits could land here, and then the path stays whole.
  }
}
