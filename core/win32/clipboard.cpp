/*
 * Moves text and file lists to and from the Windows clipboard, and reads the file names of drop
 * blocks. The setters build one run of bytes that PlaceOnClipboard copies into global memory; the
 * getters give ReadClipboard a callback that must copy what it needs while the block is locked.
 * BuildDropFilesBlock and ParseDropFilesBlock share one layout: a DROPFILES header, then
 * zero-terminated names closed by an empty one.
 */
#include "core/win32/clipboard.hpp"
#include "core/win32/library.hpp"
#include "core/text/strings.hpp"
#include <shlobj.h>
#include <cstring>

namespace {
// The block is handed to the clipboard, which owns it from then on; on any failure it is
// freed here.
bool PlaceOnClipboard(UINT format, const void* bytes, size_t size) {
  // SetClipboardData requires memory allocated as movable.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return false;
  void* target = GlobalLock(block);
  if (!target) {
    GlobalFree(block);
    return false;
  }
  std::memcpy(target, bytes, size);
  GlobalUnlock(block);
  // The block is filled before the clipboard is opened, so a failed allocation leaves the old
  // contents in place.
  if (!OpenClipboard(LibraryMainWindow())) {
    GlobalFree(block);
    return false;
  }
  // This discards the old contents for good, even if SetClipboardData then refuses the new block.
  EmptyClipboard();
  bool taken = SetClipboardData(format, block) != nullptr;
  CloseClipboard();
  if (!taken) GlobalFree(block);
  return taken;
}

// Runs read on the locked block of format and its size; false when the format is missing or
// the clipboard is busy.
template <typename Read>
bool ReadClipboard(UINT format, Read read) {
  if (!IsClipboardFormatAvailable(format) || !OpenClipboard(LibraryMainWindow())) return false;
  // The handle still belongs to the clipboard: it is unlocked but not freed, and it may not be
  // used after CloseClipboard.
  if (HANDLE block = GetClipboardData(format)) {
    if (const void* bytes = GlobalLock(block)) {
      read(bytes, GlobalSize(block));
      GlobalUnlock(block);
    }
  }
  CloseClipboard();
  return true;
}
}  // namespace

bool SetClipboardText(const std::wstring& text) {
  return PlaceOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

std::wstring GetClipboardText() {
  std::wstring text;
  ReadClipboard(CF_UNICODETEXT, [&](const void* bytes, size_t size) {
    const wchar_t* chars = static_cast<const wchar_t*>(bytes);
    // GlobalSize can be larger than the text, so the text ends at the first zero; count stops the
    // scan when there is none.
    size_t count = size / sizeof(wchar_t);
    size_t length = 0;
    while (length < count && chars[length]) ++length;
    text.assign(chars, length);
  });
  return text;
}

std::string BuildDropFilesBlock(const std::vector<std::wstring>& paths) {
  std::string block(sizeof(DROPFILES), '\0');
  DROPFILES header = {};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  std::memcpy(&block[0], &header, sizeof(header));
  for (const std::wstring& path : paths) {
    // An empty name marks the end of the list, so writing one here would hide the paths after it.
    if (path.empty()) continue;
    block.append(reinterpret_cast<const char*>(path.c_str()), (path.size() + 1) * sizeof(wchar_t));
  }
  // These zeros hold the empty name that closes the list. For the single path "ab" the block has
  // 20 + 6 + 4 = 30 bytes.
  block.append(4, '\0');
  return block;
}

std::vector<std::wstring> ParseDropFilesBlock(const void* block, size_t size) {
  std::vector<std::wstring> paths;
  if (!block || size < sizeof(DROPFILES)) return paths;
  DROPFILES header;
  std::memcpy(&header, block, sizeof(header));
  const char* bytes = static_cast<const char*>(block);
  size_t pos = header.pFiles;
  if (header.fWide) {
    std::wstring name;
    // A name is added only when its zero is reached, so one cut off by the end of the block is
    // dropped. memcpy reads each character because pFiles may be an odd offset.
    for (; pos + sizeof(wchar_t) <= size; pos += sizeof(wchar_t)) {
      wchar_t c;
      std::memcpy(&c, bytes + pos, sizeof(c));
      if (c) {
        name.push_back(c);
        continue;
      }
      if (name.empty()) break;
      paths.push_back(name);
      name.clear();
    }
  } else {
    std::string name;
    for (; pos < size; ++pos) {
      if (bytes[pos]) {
        name.push_back(bytes[pos]);
        continue;
      }
      if (name.empty()) break;
      paths.push_back(CodePageToWide(name, CP_ACP));
      name.clear();
    }
  }
  return paths;
}

bool SetClipboardFiles(const std::vector<std::wstring>& paths) {
  std::string block = BuildDropFilesBlock(paths);
  return PlaceOnClipboard(CF_HDROP, block.data(), block.size());
}

std::vector<std::wstring> GetClipboardFiles() {
  std::vector<std::wstring> paths;
  ReadClipboard(CF_HDROP, [&](const void* bytes, size_t size) { paths = ParseDropFilesBlock(bytes, size); });
  return paths;
}

bool IsDropBlock(HDROP drop) {
  if (!drop) return false;
  SIZE_T size = GlobalSize(drop);
  if (size < sizeof(DROPFILES) || size > 0x10000000) return false;
  const char* block = static_cast<const char*>(GlobalLock(drop));
  if (!block) return false;
  const DROPFILES* header = reinterpret_cast<const DROPFILES*>(block);
  bool ok = !IsBadReadPtr(block, size) && header->pFiles >= sizeof(DROPFILES) && header->pFiles < size;
  if (ok) {
    // The list must end (an empty name) inside the block.
    size_t unit = header->fWide ? 2 : 1, at = header->pFiles, nameLength = 0;
    // nameLength counts the units since the last zero, and a zero at length 0 ends the list: 'a',
    // 0, 0 passes at the third unit, while a block that stops after 'a', 0 fails.
    ok = false;
    for (; at + unit <= size; at += unit) {
      bool zero = unit == 2 ? (block[at] == 0 && block[at + 1] == 0) : block[at] == 0;
      if (zero && nameLength == 0) {
        ok = true;
        break;
      }
      nameLength = zero ? 0 : nameLength + 1;
    }
  }
  GlobalUnlock(drop);
  return ok;
}

std::vector<std::wstring> GetHDROPFiles(HDROP drop) {
  std::vector<std::wstring> paths;
  // drop stays the caller's to release; it is neither freed nor finished here.
  if (!IsDropBlock(drop)) return paths;
  UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // Without a buffer the call returns the length without the terminator, hence the extra
    // character for the second call and the resize after it.
    UINT length = DragQueryFileW(drop, i, nullptr, 0);
    if (length == 0) break;
    std::wstring path(length + 1, L'\0');
    UINT got = DragQueryFileW(drop, i, &path[0], length + 1);
    if (got == 0) break;
    path.resize(got < length ? got : length);
    paths.push_back(path);
  }
  return paths;
}
