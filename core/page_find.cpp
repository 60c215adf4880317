// The go-to-line, find and replace operations hold their slots here; their dialogs and the
// search history come later. Until then they find nothing and change nothing.
#include "core/page.hpp"

int Page::GoToDialog() { return 0; }
int Page::FindDialog() { return 0; }
int Page::FindReplaceDialog() { return 0; }
bool Page::Find(const std::wstring&, bool, bool, bool, bool) { return false; }
bool Page::FindNext() { return false; }
bool Page::FindPrev() { return false; }
void Page::FindReplace(const std::wstring&, const std::wstring&, bool, bool, bool) {}
