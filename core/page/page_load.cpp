// Loading a page: the file read whole, its encoding, line ending and indentation guessed or
// taken from .editorconfig, and every byte checked to convert.
#include "core/page/editorconfig.hpp"
#include "core/text/encoding.hpp"
#include "core/text/guess.hpp"
#include "core/files/error_text.hpp"
#include "core/files/file_time.hpp"
#include "core/files/io.hpp"
#include "core/text/line_endings.hpp"
#include "core/page/page_internal.hpp"

namespace {
// Configured defaults outside their ranges fall back to the built-in ones.
int ConfigInRange(const char* key, int def, int low, int high) {
  int value = PageConfigInt(key, def);
  return value >= low && value <= high ? value : def;
}

int DefaultEncoding() { return PageConfigInt("defaultEncoding", static_cast<int>(GetACP())); }
int DefaultLineEnding() { return ConfigInRange("defaultLineEnding", 0, 0, 4); }
int DefaultIndentationMode() { return ConfigInRange("defaultIndentationMode", 0, 0, 8); }
int DefaultTabWidth() { return ConfigInRange("defaultTabWidth", 4, 1, 8); }
// The size indent_style space gives a page that had tabs, when indent_size does not say.
int DefaultSpaceSize() { return DefaultIndentationMode() > 0 ? DefaultIndentationMode() : DefaultTabWidth(); }

// The edit control lays out and measures a line whole: far beyond this it runs out of memory and
// ends the program.
constexpr size_t kMaxLineLength = 10000000;

bool HasOverlongLine(const std::wstring& text) {
  size_t run = 0;
  for (wchar_t c : text) {
    run = c == L'\r' || c == L'\n' ? 0 : run + 1;
    if (run > kMaxLineLength) return true;
  }
  return false;
}

// The bytes LoadFile read, which LoadData may release once it has decoded them: a large file
// then does not hold its bytes, its text and the zone's copy at once. UI thread.
std::string* releasableBytes = nullptr;

void ReleaseIfReleasable(const std::string& bytes) {
  if (releasableBytes == &bytes) std::string().swap(*releasableBytes);
}

struct ReleasableDuringLoad {
  std::string* before;
  explicit ReleasableDuringLoad(std::string& bytes) : before(releasableBytes) { releasableBytes = &bytes; }
  ~ReleasableDuringLoad() { releasableBytes = before; }
};

// The text of bytes in encoding. A UTF-8 the guess found in the file's start that proves invalid
// further on becomes what the guess would have found there, so that the file opens as one
// invalid early does; the check that finds it is the decode's own, so nothing is read twice.
std::wstring DecodeBytes(const std::string& bytes, int& encoding, bool guessed, bool* ok) {
  if (!guessed || encoding != ENC_UTF8) return ConvertFromEncoding(bytes, encoding, ok);
  size_t invalidAt = std::string::npos;
  std::wstring text = Utf8BytesToText(bytes, 0, ok, &invalidAt);
  if (*ok) return text;
  encoding = guessEncodingPastUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                   invalidAt == std::string::npos ? -1 : static_cast<int>(invalidAt),
                                   static_cast<int>(GetACP()), static_cast<int>(GetOEMCP()));
  return ConvertFromEncoding(bytes, encoding, ok);
}

// The page's attributes as the properties say, the current values as defaults.
void ApplyEditorConfig(Page& page, const IniFile& properties) {
  page.lineEnding = EditorConfigLineEnding(properties, page.lineEnding);
  page.encoding = EditorConfigEncoding(properties, page.encoding);
  page.indentationMode = EditorConfigIndentStyle(properties, page.indentationMode, DefaultSpaceSize());
  EditorConfigIndentSizeAndTabWidth(properties, page.indentationMode, page.tabWidth, true);
}
}  // namespace

bool Page::LoadData(const std::string& bytes, bool guess) {
  const int oldEncoding = encoding, oldLineEnding = lineEnding, oldMode = indentationMode, oldTab = tabWidth;
  auto fail = [&](DWORD error) {
    encoding = oldEncoding;
    lineEnding = oldLineEnding;
    indentationMode = oldMode;
    tabWidth = oldTab;
    SetLastError(error);
    return false;
  };
  if (guess) encoding = lineEnding = indentationMode = -1;
  const bool guessed = encoding < 0;
  if (guessed)
    encoding = guessEncoding(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                             DefaultEncoding(), static_cast<int>(GetACP()), static_cast<int>(GetOEMCP()));
  // A mark the bytes lack is not cut off them, and the page saves them without one.
  encoding = EncodingOfBytes(bytes, encoding);
  bool ok = false;
  std::wstring text = DecodeBytes(bytes, encoding, guessed, &ok);
  // A text that is not the file's must not reach the zone: saving it would replace the file.
  if (!ok || (text.empty() && bytes.size() > EncodingMark(encoding).size())) return fail(ERROR_NO_UNICODE_TRANSLATION);
  // The edit control ends its text at the first U+0000: the rest would be lost on save.
  if (text.find(L'\0') != std::wstring::npos) return fail(ERROR_INVALID_DATA);
  ReleaseIfReleasable(bytes);
  if (lineEnding < 0) lineEnding = guessLineEnding(text.data(), static_cast<int>(text.size()), DefaultLineEnding());
  LineEndingsToCrLf(text, lineEnding);
  if (HasOverlongLine(text)) return fail(ERROR_MORVI_LINE_TOO_LONG);
  if (indentationMode < 0)
    indentationMode = guessIndentationMode(text.data(), static_cast<int>(text.size()), DefaultIndentationMode());
  tabWidth = indentationMode > 0 ? indentationMode : DefaultTabWidth();
  PagePtr self = shared_from_this();
  if (TextResult replaced = load(self, text)) text = *replaced;
  fileTime = FileLastWriteTime(file);
  fileSize = FileSizeOnDisk(file);
  // Offsets of the old text mean nothing in the new one.
  undoHistory.clear();
  undoPosition = 0;
  SetText(text);
  SetModified(false);
  // A reload keeps the page's encoding unless the file lost its mark: the menus follow.
  if (!guess && oldEncoding >= 0 && encoding != oldEncoding) attrChange(self, PA_ENCODING, morvi_any(encoding));
  return true;
}

int Page::LoadFile(const std::wstring& path, bool guess) {
  if (path.empty() && ((flags & PF_NO_RELOAD) || file.empty())) return 0;
  const std::wstring oldFile = file, oldName = name;
  if (!path.empty()) file = path;
  name = FileNameOf(file);
  // A page must never name a file it does not hold: its next save would overwrite that file.
  auto fail = [&](DWORD error) {
    if (!path.empty()) {
      file = oldFile;
      name = oldName;
    }
    return -static_cast<int>(error ? error : ERROR_OPEN_FAILED);
  };
  File input;
  if (!input.open(file, false) || input.stream->isClosed()) return fail(GetLastError());
  uint64_t seen = FileLastWriteTime(file);
  long long seenSize = FileSizeOnDisk(file);
  bool readOk = false;
  std::string content = input.readFully(&readOk);
  // Half a file would pass for the whole one, and its save would cut the rest.
  if (!readOk) return fail(GetLastError() ? GetLastError() : ERROR_READ_FAULT);

  ReleasableDuringLoad releasable(content);
  int mode = guess ? PageConfigInt("editorConfigOverride", 1) : 0;
  bool loaded;
  if (!guess || mode <= 0) {
    loaded = LoadData(content, guess);
  } else {
    ReadEditorConfig(file, editorConfig);
    // The zone wraps before it takes the text: wrapping a zone that holds it measures every line
    // once more.
    const bool lineBreakOn = EditorConfigAutoLineBreak(editorConfig) && !(flags & PF_AUTO_LINE_BREAK);
    if (lineBreakOn) SetAutoLineBreak(true);
    if (mode == 2) {
      const int oldEncoding = encoding, oldLineEnding = lineEnding, oldMode = indentationMode, oldTab = tabWidth;
      lineEnding = EditorConfigLineEnding(editorConfig, DefaultLineEnding());
      encoding = EditorConfigEncoding(editorConfig, DefaultEncoding());
      indentationMode = EditorConfigIndentStyle(editorConfig, DefaultIndentationMode(), DefaultSpaceSize());
      EditorConfigIndentSizeAndTabWidth(editorConfig, indentationMode, tabWidth, true);
      loaded = LoadData(content, false);
      if (!loaded) {
        encoding = oldEncoding;
        lineEnding = oldLineEnding;
        indentationMode = oldMode;
        tabWidth = oldTab;
      }
    } else {
      loaded = LoadData(content, true);
    }
    if (loaded) {
      ApplyEditorConfig(*this, editorConfig);
      flags |= EditorConfigFlagsOff(editorConfig);
    } else if (lineBreakOn) {
      SetAutoLineBreak(false);
    }
  }
  if (!loaded) return fail(GetLastError());
  fileTime = seen;
  fileSize = seenSize;
  return 1;
}
