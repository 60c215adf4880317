// The pages being saved, so that nothing saves or closes them meanwhile.
#include "core/page/save_guard.hpp"
#include <algorithm>
#include <vector>

namespace {
// UI thread: the pages whose save is under way (a handler of one may save another page).
std::vector<const Page*>& SavingPages() {
  static std::vector<const Page*> pages;
  return pages;
}
}  // namespace

bool IsPageSaving(const Page& page) {
  const std::vector<const Page*>& pages = SavingPages();
  return std::find(pages.begin(), pages.end(), &page) != pages.end();
}

SaveInProgress::SaveInProgress(const Page& page) : page(&page), entered(!IsPageSaving(page)) {
  if (entered) SavingPages().push_back(this->page);
}

SaveInProgress::~SaveInProgress() {
  if (!entered) return;
  std::vector<const Page*>& pages = SavingPages();
  pages.erase(std::find(pages.begin(), pages.end(), page));
}
