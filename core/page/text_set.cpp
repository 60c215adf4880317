// A whole-text set that tells whether the zone took it.
#include "core/page/text_set.hpp"
#include "core/page/page.hpp"
#include <cwchar>

bool SetPageText(Page& page, const std::wstring& text) {
  const bool modified = page.IsModified();
  page.SetText(text);
  if (PageHoldsText(page, text)) return true;
  page.SetModified(modified);
  return false;
}

bool PageHoldsText(Page& page, const std::wstring& text) {
  return page.GetTextLength() == static_cast<int>(wcslen(text.c_str()));
}
