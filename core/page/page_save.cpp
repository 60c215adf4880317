// Saving a page: its bytes, the file written without risk to the old one, failures said
// out loud, the headless page's output, closing, and the change-on-disk check.
#include "core/dialogs/dialogs.hpp"
#include "core/page/editorconfig.hpp"
#include "core/text/encoding.hpp"
#include "core/text/file_bytes.hpp"
#include "core/text/lost_character.hpp"
#include "core/text/strings.hpp"
#include "core/files/error_text.hpp"
#include "core/files/file_time.hpp"
#include "core/files/file_replace.hpp"
#include "core/files/io.hpp"
#include "core/win32/library.hpp"
#include "core/win32/run_failure.hpp"
#include "core/page/page_internal.hpp"
#include "core/page/save_guard.hpp"
#include "core/page/status_outcome.hpp"
#include "core/dialogs/task_dialog.hpp"
#include "core/text/text_utils.hpp"
#include "core/win32/window_text.hpp"
#include <fcntl.h>
#include <io.h>
#include <algorithm>
#include <cstdio>

thread_local bool saveDataFailed = false;

namespace {
// The page's text as the file is to hold it; *lost tells whether a character has no form in
// the page's encoding.
FileBytes EncodeDocument(Page& page, bool* ok, bool* lost) {
  const bool utf8 = page.encoding == ENC_UTF8 || page.encoding == ENC_UTF8_BOM;
  if (utf8 && page.save.empty()) {
    // The common case: the bytes are made in the memory that read the zone's text.
    *ok = true;
    return Utf8FileBytes(GetWindowTextBuffer(page.zone), page.lineEnding, page.encoding == ENC_UTF8_BOM, lost);
  }
  std::wstring text = page.GetText();
  PagePtr self = page.shared_from_this();
  if (TextResult replaced = page.save(self, text)) text = *replaced;
  // Line ends, encoding and the loss check in one pass where the encoding allows; the wide
  // text goes as soon as the bytes are made.
  std::string bytes = FileBytesFromCrLf(text, page.lineEnding, page.encoding, ok, lost);
  if (*ok && bytes.empty() && !text.empty()) *ok = false;
  return FileBytes(std::move(bytes));
}

// UI thread: the complete new content of the last failed save, when it is only there.
std::wstring lastKeptCopy;

// A run without a window has nobody to press a box's button; a window run whose page writes to
// standard output still has its user.
bool IsHeadlessRun() {
  AppContext* context = LibraryContext();
  return context && context->headless;
}

void ShowErrorBox(const std::wstring& text) {
  MessageBoxW(LibraryMainWindow(), text.c_str(), PageTranslate("Error").c_str(), MB_ICONERROR | MB_OK);
}

// A failure told to whoever is there: standard error (and the exit code) without a window, a box
// with one.
void Tell(const std::wstring& text) {
  if (IsHeadlessRun())
    ReportRunFailure(text);
  else
    ShowErrorBox(text);
}
}  // namespace

std::string Page::SaveData() {
  bool ok = false, lost = false;
  FileBytes bytes = EncodeDocument(*this, &ok, &lost);
  if (!ok) {
    saveDataFailed = true;
    return std::string();
  }
  return std::string(bytes.view());
}

namespace {
// The bytes to write, or false when they would not be the document: a failed conversion, or
// nothing for a page that holds text.
bool DocumentBytes(Page& page, FileBytes& bytes, bool* lost) {
  // A zone destroyed meanwhile (its window gone) would read as an empty text.
  if (!IsWindow(page.zone)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  bool ok = false;
  bytes = EncodeDocument(page, &ok, lost);
  if (!ok) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return false;
  }
  return true;
}

// The encoding's name as the Encoding menus show it, else its number.
std::wstring EncodingName(int encoding) {
  std::string key = "Encoding" + std::to_string(encoding);
  std::wstring name = PageTranslate(key.c_str());
  if (name == Utf8ToWide(key.c_str())) return std::to_wstring(encoding);
  name.erase(std::remove(name.begin(), name.end(), L'&'), name.end());
  return name;
}

// Which character is lost first and where, so that the user can decide: "" when the page's own
// text holds none (a save handler's text lost it).
std::wstring LossDetails(Page& page) {
  LostCharacter lost = FirstLostCharacter(page.GetText(), page.encoding);
  if (!lost.found) return std::wstring();
  const std::wstring key = L"The first is \"%s\" (U+%04X) on line %d, column %d, which %s cannot hold.";
  // A lone surrogate has no glyph to show: its number says it.
  std::wstring character = lost.code >= 0xD800 && lost.code <= 0xDFFF ? std::wstring() : lost.units;
  return snwprintf(
      512, FormatOrKey(PageTranslate("The first is \"%s\" (U+%04X) on line %d, column %d, which %s cannot hold."), key),
      character.c_str(), static_cast<unsigned>(lost.code), lost.line, lost.column, EncodingName(page.encoding).c_str());
}

// Text the encoding cannot hold: a headless run refuses it; the user chooses UTF-8 (bytes are
// then made anew), the loss, or nothing.
bool AcceptLoss(Page& page, FileBytes& bytes) {
  const std::wstring what =
      snwprintf(512,
                FormatOrKey(PageTranslate("%s contains characters that its encoding cannot hold."),
                            L"%s contains characters that its encoding cannot hold."),
                page.name.c_str());
  const std::wstring details = LossDetails(page);
  if (IsHeadlessRun()) {
    ReportRunFailure(details.empty() ? what : what + L" " + details);
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return false;
  }
  int answer = MessageBox2(
      LibraryMainWindow(), page.name, what,
      (details.empty() ? details : details + L"\r\n") + PageTranslate("They would be saved as question marks."),
      {PageTranslate("Save as &UTF-8"), PageTranslate("Save &anyway"), PageTranslate("&Cancel")}, MB2_ICON_WARNING, 0);
  if (answer == 1) return true;
  if (answer != 0) {
    SetLastError(ERROR_CANCELLED);
    return false;
  }
  page.SetEncoding(ENC_UTF8);
  bool lost = false;
  return page.encoding == ENC_UTF8 && DocumentBytes(page, bytes, &lost);
}

void ReportSaveFailure(Page& page, DWORD error) {
  if (error == ERROR_CANCELLED) return;
  std::wstring text = FileErrorMessage(PageTranslate("Cannot save %s."), page.file, static_cast<int>(error));
  if (!lastKeptCopy.empty()) {
    std::wstring kept = PageTranslate("The new content is kept in %s.");
    size_t at = kept.find(L"%s");
    if (at != std::wstring::npos) kept.replace(at, 2, lastKeptCopy);
    text += L"\r\n" + kept;
  }
  Tell(text);
}

// A read-only page asked to save to its own file: said on the status line and, with a window, in
// a box that offers Save as. True when the user chose Save as.
bool OfferSaveAsForReadOnly(Page& page) {
  const std::wstring status =
      snwprintf(512, FormatOrKey(PageTranslate("%s is read-only: not saved."), L"%s is read-only: not saved."),
                page.name.c_str());
  SayOnStatusLine(status);
  if (IsHeadlessRun()) {
    ReportRunFailure(status);
    return false;
  }
  const std::wstring mainText =
      snwprintf(512, FormatOrKey(PageTranslate("%s is read-only."), L"%s is read-only."), page.name.c_str());
  int answer = MessageBox2(LibraryMainWindow(), page.name, mainText,
                           PageTranslate("Its file stays as it is. Save the page under another name?"),
                           {PageTranslate("Save &as..."), PageTranslate("&Cancel")}, MB2_ICON_WARNING, 0);
  return answer == 0;
}

// Standard output that takes no bytes (closed, a pipe whose reader has gone): said on standard
// error, with a window also in a box, and remembered for the exit code.
void ReportStandardOutputFailure(Page& page, DWORD error) {
  std::wstring text = FileErrorMessage(PageTranslate("Cannot write %s to standard output."), page.name,
                                       static_cast<int>(error ? error : ERROR_WRITE_FAULT));
  ReportRunFailure(text);
  if (!IsHeadlessRun()) ShowErrorBox(text);
}

bool WriteStandardOutput(std::string_view bytes) {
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

namespace {
// Set once by the program at start-up, before any page is saved.
SaveTargetCheck saveTargetCheck = nullptr;

// False (the user told, and the save cancelled) when path is another open page's file.
bool SaveTargetAllowed(Page& page, const std::wstring& path) {
  if (!saveTargetCheck || saveTargetCheck(page.shared_from_this(), path)) return true;
  SetLastError(ERROR_CANCELLED);
  return false;
}
}  // namespace

void SetSaveTargetCheck(SaveTargetCheck check) { saveTargetCheck = check; }

bool Page::SaveFile(const std::wstring& path) {
  // Refusals that are no failure to tell about; a save asked for inside this page's own save
  // is one of them, and the outer save goes on.
  SaveInProgress saving(*this);
  if (!saving.Entered() || (flags & PF_NO_SAVE) || ((flags & PF_UNTITLED) && path.empty())) {
    SetLastError(ERROR_CANCELLED);
    return false;
  }
  lastKeptCopy.clear();
  // Checked before the page takes the new name, so that a refusal changes nothing.
  if (!path.empty() && !SaveTargetAllowed(*this, path)) return false;
  // A read-only page is never written to its own file, whatever its encoding or line ending
  // became; under a new name it becomes writable below.
  if (path.empty() && IsReadOnly()) {
    SetLastError(ERROR_FILE_READ_ONLY);
    return false;
  }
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
  const std::wstring named = file;
  if (TextResult replaced = beforeSave(self, file)) {
    // No path from a handler cancels the save: the page keeps its file and its changes, and the
    // user hears why nothing was written.
    if (replaced->empty()) {
      SayOnStatusLine(snwprintf(512,
                                FormatOrKey(PageTranslate("%s: the save was cancelled by a script."),
                                            L"%s: the save was cancelled by a script."),
                                name.c_str()));
      SetLastError(ERROR_CANCELLED);
      return false;
    }
    file = *replaced;
  }
  if (file.empty()) {
    SetLastError(ERROR_CANCELLED);
    return false;
  }
  // A file a handler or a script chose is no more another page's than the one the user chose.
  if (file != path && !SaveTargetAllowed(*this, file)) {
    file = named;
    return false;
  }
  FileBytes bytes;
  bool lost = false;
  if (!DocumentBytes(*this, bytes, &lost)) return false;
  if (lost && !AcceptLoss(*this, bytes)) return false;
  // A file the user protected stays as it is.
  DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // A new file takes the old one's place only once every byte is written.
  if (!ReplaceFileContent(file, bytes.view(), &lastKeptCopy)) return false;
  SetModified(false);
  NoteFileOnDisk();
  return true;
}

bool Page::Save(bool saveAs) {
  if (IsPageSaving(*this)) return false;
  const bool readOnlyOffer = !saveAs && !file.empty() && !(flags & PF_UNTITLED) && IsReadOnly();
  if (readOnlyOffer) {
    if (!OfferSaveAsForReadOnly(*this)) return false;
    saveAs = true;
  }
  if (saveAs || file.empty() || (flags & PF_UNTITLED)) {
    std::wstring answer =
        FileDialog(LibraryMainWindow(), FILE_DIALOG_SAVE, file, PageTranslate("Save as"), std::wstring(), nullptr);
    if (answer.empty()) return false;
    if (!SaveFile(answer)) {
      ReportSaveFailure(*this, GetLastError());
      return false;
    }
  } else if (!SaveFile(std::wstring())) {
    ReportSaveFailure(*this, GetLastError());
    return false;
  }
  PagePtr self = shared_from_this();
  // Saved under another name: the status line no longer says "not saved".
  if (readOnlyOffer) ClearStatusOutcome();
  afterSave(self);
  return true;
}

bool Page::Close() {
  // Closing takes the zone whose text the save is writing.
  if (IsPageSaving(*this)) return false;
  PagePtr self = shared_from_this();
  if (!queryClose(self)) return false;
  if (flags & PF_HEADLESS) {
    FileBytes bytes;
    bool lost = false;
    // The text goes nowhere else: a page whose output failed is not closed as if it had.
    if (!DocumentBytes(*this, bytes, &lost) || (lost && !AcceptLoss(*this, bytes))) {
      if (!lost) Tell(FileErrorMessage(PageTranslate("Cannot write %s."), name, ERROR_NO_UNICODE_TRANSLATION));
      return false;
    }
    // Output that cannot be written is said, and the close goes on: refused, it would keep the
    // window from ever closing. The exit code tells the run's caller.
    if (!WriteStandardOutput(bytes.view())) ReportStandardOutputFailure(*this, GetLastError());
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
  if (now == 0 || fileTime == 0) return false;
  return now != fileTime || (fileSize >= 0 && FileSizeOnDisk(file) != fileSize);
}

void Page::NoteFileOnDisk() {
  fileTime = FileLastWriteTime(file);
  fileSize = FileSizeOnDisk(file);
}
