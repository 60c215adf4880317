// Line breaks between the zone's CR LF and a file's own line ending, in one linear pass.
#include "core/text/line_endings.hpp"

wchar_t SingleLineBreak(int code) {
  switch (code) {
    case LE_LF: return L'\n';
    case LE_CR: return L'\r';
    case LE_RS: return L'\x1E';
    case LE_LS: return L'\x2028';
    default: return 0;
  }
}

void LineEndingsToCrLf(std::wstring& text, int code) {
  wchar_t single = SingleLineBreak(code);
  if (!single) return;
  size_t extra = 0;
  for (wchar_t c : text) {
    if (c == single)
      extra += 1;
    else if (code == LE_LS && c == L'\x2029')
      extra += 3;
  }
  if (!extra) return;
  std::wstring out;
  out.resize(text.size() + extra);
  wchar_t* o = &out[0];
  for (wchar_t c : text) {
    if (c == single) {
      *o++ = L'\r';
      *o++ = L'\n';
    } else if (code == LE_LS && c == L'\x2029') {
      *o++ = L'\r';
      *o++ = L'\n';
      *o++ = L'\r';
      *o++ = L'\n';
    } else {
      *o++ = c;
    }
  }
  text.swap(out);
}

void LineEndingsFromCrLf(std::wstring& text, int code) {
  wchar_t single = SingleLineBreak(code);
  if (!single || text.size() < 2) return;
  size_t first = text.find(L"\r\n");
  if (first == std::wstring::npos) return;
  // Shrinks in place: the output never runs ahead of the input.
  wchar_t* p = &text[0];
  size_t n = text.size(), w = first;
  for (size_t r = first; r < n; ++r) {
    if (p[r] == L'\r' && r + 1 < n && p[r + 1] == L'\n') {
      p[w++] = single;
      ++r;
    } else {
      p[w++] = p[r];
    }
  }
  text.resize(w);
}
