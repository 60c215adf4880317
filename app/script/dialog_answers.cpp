// The pure parts of the script dialogs: filter text, answer shapes and the owner window.
#include "app/script/dialog_answers.hpp"
#include "core/text/strings.hpp"

// The pairs ("Text", "*.txt") and ("All", "*.*") give "Text|*.txt|All|*.*"; no pairs give an empty
// text.
std::wstring FilterText(const FilterPairs& filters) {
  std::wstring text;
  for (const auto& filter : filters) {
    if (!text.empty()) text += L'|';
    text += filter.first + L'|' + filter.second;
  }
  return text;
}

// A drive root such as "C:\" already ends in a separator and gets no second one.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
  if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) return folder + name;
  return folder + L'\\' + name;
}

FileAnswer ShapeFileAnswer(const std::wstring& answer, bool multiple, bool filtersGiven, int filterNumber) {
  FileAnswer shaped;
  if (answer.empty()) return shaped;
  shaped.cancelled = false;
  shaped.list = multiple;
  shaped.withFilter = filtersGiven;
  // The dialog counts filters from 1, the answer from 0: filter 1 becomes index 0.
  shaped.filterIndex = filterNumber - 1;
  if (!multiple || answer.find(L'|') == std::wstring::npos) {
    shaped.paths.push_back(answer);
    return shaped;
  }
  // The first piece is the folder, the rest are names in it: "C:\docs|a.txt|b.txt" gives
  // "C:\docs\a.txt" and "C:\docs\b.txt".
  std::vector<std::wstring> pieces = splitAny(answer, std::wstring(L"|"), false);
  for (size_t i = 1; i < pieces.size(); ++i) shaped.paths.push_back(JoinPath(pieces[0], pieces[i]));
  return shaped;
}

HWND OwnWindowOr(HWND foreground, DWORD uiThread, HWND mainWindow) {
  if (foreground && GetWindowThreadProcessId(foreground, nullptr) == uiThread) return foreground;
  return mainWindow;
}
