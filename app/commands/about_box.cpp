/*
 * Builds the About box's text from the program's version and that of the running interpreter, and
 * shows it as an information message owned by the main window.
 */
#include "app/commands/about_box.hpp"
#include "app/host/shell_state.hpp"
#include "app/settings/translation.hpp"
#include "core/abi/python34.hpp"
#include "core/text/strings.hpp"
#include "core/dialogs/task_dialog.hpp"
#include "core/text/text_utils.hpp"

std::wstring ShortPythonVersion(const char* fullVersion) {
  // Null counts as an empty text, because a std::string must not be built from a null pointer.
  std::string version = fullVersion ? fullVersion : "";
  size_t blank = version.find(' ');
  if (blank != std::string::npos) version.resize(blank);
  return Utf8ToWide(version.c_str());
}

std::wstring AboutText(const std::wstring& programVersion, const std::wstring& pythonVersion) {
  std::wstring format = L"Morvi++ %s\n";
  format += L"A plain-text editor for people who work with a screen reader.\n";
  format += L"\n";
  // The translation stands in only when it reads the same arguments as the key.
  format += TranslateFormat("This program embeds python %s from") + L" the Python Software Foundation.";
  // The arguments follow the order of the two %s in the joined text: the program's version in the
  // first line, Python's in the last.
  return snwprintf(512, format, programVersion.c_str(), pythonVersion.c_str());
}

void ShowAboutBox() {
  std::wstring text = AboutText(L"Alpha 10.2", ShortPythonVersion(Py_GetVersion()));
  MessageBox2(shellState.mainWindow, Translate("About"), Translate("About Morvi++"), text, {}, MB2_ICON_INFORMATION, 0);
}
