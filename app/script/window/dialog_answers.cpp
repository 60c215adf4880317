// The pure parts of the script dialogs: filter text, answer shapes and the owner window.
#include "app/script/window/dialog_answers.hpp"
#include "core/text/strings.hpp"

std::wstring FilterText(const FilterPairs& filters) {
  std::wstring text;
  for (const auto& filter : filters) {
    if (!text.empty()) text += L'|';
    text += filter.first + L'|' + filter.second;
  }
  return text;
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
  if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) return folder + name;
  return folder + L'\\' + name;
}

morvi_any ShapeFileAnswer(const std::wstring& answer, bool multiple, bool filtersGiven, int filterNumber) {
  if (answer.empty()) return morvi_any();
  int filterIndex = filterNumber - 1;
  if (!multiple) return filtersGiven ? morvi_any(std::make_pair(answer, filterIndex)) : morvi_any(answer);
  std::vector<std::wstring> paths;
  if (answer.find(L'|') == std::wstring::npos) {
    paths.push_back(answer);
  } else {
    std::vector<std::wstring> pieces = splitAny(answer, std::wstring(L"|"), false);
    for (size_t i = 1; i < pieces.size(); ++i) paths.push_back(JoinPath(pieces[0], pieces[i]));
  }
  return filtersGiven ? morvi_any(std::make_pair(paths, filterIndex)) : morvi_any(paths);
}

HWND OwnWindowOr(HWND foreground, DWORD uiThread, HWND mainWindow) {
  if (foreground && GetWindowThreadProcessId(foreground, nullptr) == uiThread) return foreground;
  return mainWindow;
}
