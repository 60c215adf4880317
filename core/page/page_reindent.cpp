// The page's indentation rewritten as one undoable edit of the span that changed.
#include "core/page/page_reindent.hpp"
#include "core/page/page.hpp"
#include "core/text/reindent.hpp"
#include <algorithm>

void PageReplaceIndent(std::shared_ptr<Page> page, int oldWidth, int newMode) {
  if (!page || !page->zone) return;
  const std::wstring text = page->GetText();
  const std::wstring replaced = ReplaceIndentText(text, oldWidth, newMode);
  if (replaced == text) return;
  // Only the span that changed is replaced and recorded: a smaller record, the same result.
  size_t head = 0;
  const size_t shorter = std::min(text.size(), replaced.size());
  while (head < shorter && text[head] == replaced[head]) ++head;
  size_t tail = 0;
  while (tail < shorter - head && text[text.size() - 1 - tail] == replaced[replaced.size() - 1 - tail]) ++tail;
  page->ReplaceTextRange(static_cast<int>(head), static_cast<int>(text.size() - tail),
                         replaced.substr(head, replaced.size() - tail - head), true);
  page->SetModified(true);
}
