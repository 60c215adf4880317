#include "core/dialogs/dialogs.hpp"
#include "core/page/editorconfig.hpp"
#include "core/text/encoding.hpp"
#include "core/files/io.hpp"
#include "core/win32/library.hpp"
#include "core/text/line_endings.hpp"
#include "core/page/page_internal.hpp"
#include "core/dialogs/task_dialog.hpp"
#include "core/text/text_utils.hpp"
#include <fcntl.h>
#include <io.h>
#include <cstdio>

thread_local bool saveDataFailed = false;

std::string Page::SaveData() {
  std::wstring text = GetText();
  PagePtr self = shared_from_this();
  if (TextResult replaced = save(self, text)) text = *replaced;
  LineEndingsFromCrLf(text, lineEnding);
  bool ok = false;
  std::string bytes = ConvertToEncoding(text, encoding, &ok);
  if (!ok || (bytes.empty() && !text.empty())) {
    saveDataFailed = true;
    return std::string();
  }
  return bytes;
}

namespace {
// The bytes to write, or false when they would not be the document: a failed conversion, or
// nothing for a page that holds text.
bool DocumentBytes(Page& page, std::string& bytes) {
  saveDataFailed = false;
  bytes = page.SaveData();
  if (saveDataFailed || (bytes.empty() && page.GetTextLength() > 0)) {
    saveDataFailed = false;
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return false;
  }
  return true;
}

bool WriteStandardOutput(const std::string& bytes) {
  fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (!WriteAllToHandle(out, bytes, 0x100000)) return false;
  // A pipe has its bytes already; flushing one would wait for the reader.
  if (GetFileType(out) == FILE_TYPE_DISK) FlushFileBuffers(out);
  return true;
}
}  // namespace

bool Page::SaveFile(const std::wstring& path) {
  if (flags & PF_NO_SAVE) return false;
  if ((flags & PF_UNTITLED) && path.empty()) return false;
  if (!path.empty()) {
    file = path;
    SetName(FileNameOf(file));
    flags &= ~static_cast<PageFlags>(PF_UNTITLED);
    SetReadOnly(false);
    if (PageConfigInt("editorConfigOverride", 1) > 0) {
      ReadEditorConfig(file, editorConfig);
      int newLineEnding = EditorConfigLineEnding(editorConfig, lineEnding);
      int newEncoding = EditorConfigEncoding(editorConfig, encoding);
      int newMode = EditorConfigIndentStyle(editorConfig, indentationMode);
      int unusedTabWidth = tabWidth;
      EditorConfigIndentSizeAndTabWidth(editorConfig, newMode, unusedTabWidth, false);
      if (newLineEnding != lineEnding) SetLineEnding(newLineEnding);
      if (newEncoding != encoding) SetEncoding(newEncoding);
      if (newMode != indentationMode) SetIndentationMode(newMode);
    }
  }
  PagePtr self = shared_from_this();
  if (TextResult replaced = beforeSave(self, file)) file = *replaced;
  if (file.empty()) return false;
  std::string bytes;
  if (!DocumentBytes(*this, bytes)) return false;
  // A file the user protected stays as it is.
  DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // A new file takes the old one's place only once every byte is written.
  if (!ReplaceFileContent(file, bytes)) return false;
  SetModified(false);
  fileTime = FileLastWriteTime(file);
  return true;
}

bool Page::Save(bool saveAs) {
  if (saveAs || file.empty() || (flags & PF_UNTITLED)) {
    std::wstring answer =
        FileDialog(LibraryMainWindow(), FILE_DIALOG_SAVE, file, PageTranslate("Save as"), std::wstring(), nullptr);
    if (answer.empty() || !SaveFile(answer)) return false;
  } else if (!SaveFile(std::wstring())) {
    return false;
  }
  PagePtr self = shared_from_this();
  afterSave(self);
  return true;
}

bool Page::Close() {
  PagePtr self = shared_from_this();
  if (!queryClose(self)) return false;
  if (flags & PF_HEADLESS) {
    std::string bytes;
    // The text goes nowhere else: a page whose output failed is not closed as if it had.
    if (!DocumentBytes(*this, bytes) || !WriteStandardOutput(bytes)) return false;
    afterClose(self);
    return true;
  }
  if (!IsModified()) {
    afterClose(self);
    return true;
  }
  const std::wstring mainKey = L"%s has been modified.", contentKey = L"Save changes to %s?";
  std::wstring mainText = snwprintf(512, FormatOrKey(PageTranslate("%s has been modified."), mainKey), name.c_str());
  std::wstring content = snwprintf(512, FormatOrKey(PageTranslate("Save changes to %s?"), contentKey), name.c_str());
  int answer = MessageBox2(LibraryMainWindow(), name, mainText, content,
                           {PageTranslate("&Save"), PageTranslate("Do&n't save"), PageTranslate("&Cancel")},
                           MB2_ICON_WARNING, 0);
  if (answer == 0) {
    if (!Save(false)) return false;
  } else if (answer != 1) {
    // Cancel, the close box, or no dialog at all: the page and its work stay.
    return false;
  }
  afterClose(self);
  return true;
}

bool Page::CheckFileModification() {
  if (file.empty()) return false;
  uint64_t now = FileLastWriteTime(file);
  if (now == 0) return false;
  return fileTime != 0 && now != fileTime;
}
