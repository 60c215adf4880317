// The Encoding submenu's items and the list of other encodings that every encoding the editor
// can write belongs to.
#include "app/commands/encoding_choice.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/mnemonics.hpp"
#include "app/settings/translation.hpp"
#include "core/dialogs/dialogs.hpp"
#include "core/text/encoding.hpp"
#include "core/text/strings.hpp"
#include "resources/app/command_ids.h"
#include <algorithm>

namespace {
const size_t kMaxEncodingItems = 100;

std::wstring EncodingLabel(int identifier, const std::function<std::wstring(const char*)>& translate) {
  std::string key = "Encoding" + std::to_string(identifier);
  std::wstring label = translate(key.c_str());
  label.erase(std::remove(label.begin(), label.end(), L'&'), label.end());
  return label;
}
}  // namespace

std::vector<int> WritableEncodings(const std::vector<int>& available, const std::vector<int>& menu,
                                   const std::function<bool(int)>& canWrite) {
  std::vector<int> all = available;
  // UTF-8 without a mark is the library's own form: not every system lists it as installed.
  all.push_back(65001);
  all.insert(all.end(), menu.begin(), menu.end());
  std::vector<int> writable;
  for (int id : all)
    if (std::find(writable.begin(), writable.end(), id) == writable.end() && canWrite(id)) writable.push_back(id);
  return writable;
}

std::vector<std::pair<std::wstring, int>> OtherEncodingChoices(
    const std::vector<int>& identifiers, const std::function<std::wstring(const char*)>& translate) {
  std::vector<std::pair<std::wstring, int>> choices;
  for (int id : identifiers) {
    if (id == 20127 || id == 21027) continue;
    std::wstring label = EncodingLabel(id, translate);
    bool seen = std::any_of(choices.begin(), choices.end(),
                            [&](const std::pair<std::wstring, int>& c) { return c.first == label; });
    if (!seen) choices.emplace_back(label, id);
  }
  std::stable_sort(choices.begin(), choices.end(),
                   [](const std::pair<std::wstring, int>& a, const std::pair<std::wstring, int>& b) {
                     return naturalCompare(a.first.c_str(), b.first.c_str()) < 0;
                   });
  return choices;
}

void ChooseOtherEncoding() {
  PagePtr page = shellState.currentPage;
  std::vector<std::pair<std::wstring, int>> choices =
      OtherEncodingChoices(WritableEncodings(getAllAvailableEncodings(), shellState.encodingList,
                                             [](int id) {
                                               bool ok = false;
                                               ConvertToEncoding(L"A\r\n", id, &ok);
                                               return ok;
                                             }),
                           [](const char* key) { return Translate(key); });
  std::vector<std::wstring> labels;
  int initial = -1;
  for (size_t i = 0; i < choices.size(); ++i) {
    labels.push_back(choices[i].first);
    if (page && choices[i].second == page->encoding) initial = static_cast<int>(i);
  }
  int chosen = ChoiceDialog(shellState.mainWindow, Translate("Choose encoding"),
                            Translate("Choose an encoding in the list below") + L":", labels, initial);
  // The dialog may run while scripts close pages: only the page still current is changed.
  page = shellState.currentPage;
  if (page && chosen >= 0 && chosen < static_cast<int>(choices.size())) page->SetEncoding(choices[chosen].second);
}

void UpdateEncodingMenu(const PagePtr& page, int encoding) {
  auto& list = shellState.encodingList;
  auto at = std::find(list.begin(), list.end(), encoding);
  int i = static_cast<int>(at - list.begin());
  if (at == list.end()) {
    if (list.size() >= kMaxEncodingItems) return;
    list.push_back(encoding);
    i = static_cast<int>(list.size()) - 1;
    std::string key = "Encoding" + std::to_string(encoding);
    InsertMenuW(shellState.encodingMenu, i, MF_BYPOSITION | MF_STRING, IDM_ENCODING_FIRST + i,
                Translate(key.c_str()).c_str());
    GiveUniqueMnemonics(shellState.encodingMenu);
  }
  if (page == shellState.currentPage)
    CheckMenuRadioItem(shellState.encodingMenu, 0, static_cast<UINT>(list.size()), i, MF_BYPOSITION);
}
