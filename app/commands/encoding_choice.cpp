// The list of other encodings and the Other encodings command.
#include "app/commands/encoding_choice.hpp"
#include "app/host/shell_state.hpp"
#include "app/pages/encoding_menu.hpp"
#include "app/settings/mnemonics.hpp"
#include "app/settings/translation.hpp"
#include "core/dialogs/dialogs.hpp"
#include "core/text/encoding.hpp"
#include "core/text/line_endings.hpp"
#include "core/text/strings.hpp"
#include "resources/app/command_ids.h"
#include <algorithm>

namespace {
// Offers the encodings a page can be saved in and switches a page to one that can hold its text.
// ChooseOtherEncoding gathers the identifiers with WritableEncodings, turns them into sorted
// labels with OtherEncodingChoices, asks the user and passes the choice to ChangeEncoding. That
// function first tries the conversion on a copy of the text through HoldsText, and shows an error
// instead of changing the page when it fails. The two list functions get the write test and the
// translation as parameters and touch no shared state.
std::wstring EncodingLabel(int identifier, const std::function<std::wstring(const char*)>& translate) {
  std::string key = "Encoding" + std::to_string(identifier);
  std::wstring label = translate(key.c_str());
  label.erase(std::remove(label.begin(), label.end(), L'&'), label.end());
  return label;
}

// Whether the page's text, with its line ends, has a form in encoding: a choice that cannot
// hold it would only be found out at the next save.
bool HoldsText(Page& page, int encoding) {
  std::wstring text = page.GetText();
  LineEndingsFromCrLf(text, page.lineEnding);
  bool ok = false, lost = false;
  ConvertToEncoding(text, encoding, &ok, &lost);
  return ok && !lost;
}
}  // namespace

std::vector<int> WritableEncodings(const std::vector<int>& available, const std::vector<int>& menu,
                                   const std::function<bool(int)>& canWrite) {
  std::vector<int> all = available;
  // UTF-8 without a mark is the library's own form: not every system lists it as installed.
  all.push_back(65001);
  all.insert(all.end(), menu.begin(), menu.end());
  std::vector<int> writable;
  // The search comes first, so an accepted identifier is not tested again: {1252, 65001} with a
  // menu of {65001, 1200} gives 1252, 65001, 1200 if all can be written.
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
    // Two equal labels could not be told apart in the list. The first identifier wins, so the
    // order of identifiers decides which one is offered.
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
      OtherEncodingChoices(WritableEncodings(getAllAvailableEncodings(), MenuEncodings(),
                                             [](int id) {
                                               bool ok = false;
                                               // A codec that fails even on this short text is left
                                               // out; whether it can hold the real page is tested
                                               // later, in ChangeEncoding.
                                               ConvertToEncoding(L"A\r\n", id, &ok);
                                               return ok;
                                             }),
                           [](const char* key) { return Translate(key); });
  std::vector<std::wstring> labels;
  int initial = -1;
  for (size_t i = 0; i < choices.size(); ++i) {
    labels.push_back(choices[i].first);
    // initial stays -1 when no page is open or its encoding is not offered, for instance because
    // another identifier took its label.
    if (page && choices[i].second == page->encoding) initial = static_cast<int>(i);
  }
  int chosen = ChoiceDialog(shellState.mainWindow, Translate("Choose encoding"),
                            Translate("Choose an encoding in the list below") + L":", labels, initial);
  // The dialog may run while scripts close pages: only the page still current is changed.
  page = shellState.currentPage;
  if (page && chosen >= 0 && chosen < static_cast<int>(choices.size())) ChangeEncoding(page, choices[chosen].second);
}

void ChangeEncoding(const PagePtr& page, int encoding) {
  if (HoldsText(*page, encoding)) {
    page->SetEncoding(encoding);
    // The page's encoding is read back to see whether SetEncoding took effect; if not, the message
    // below is shown as for a failed conversion.
    if (page->encoding == encoding) return;
  }
  std::wstring text =
      EncodingLabel(encoding, Translate) + L"\r\n" + Translate("The text cannot be converted to this encoding.");
  MessageBoxW(shellState.mainWindow, text.c_str(), Translate("Error").c_str(), MB_ICONERROR | MB_OK);
}
