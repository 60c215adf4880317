// Unicode text and file lists on the Windows clipboard. The clipboard is opened with the
// program's main window as owner; each call opens and closes it. Any thread may call.
#pragma once
#include "core/abi/api.hpp"
#include <windows.h>
#include <shellapi.h>
#include <string>
#include <vector>

// False when the clipboard could not be opened or did not take the text.
TLM_API bool SetClipboardText(const std::wstring& text);
// The clipboard's text up to its first zero character, never beyond the clipboard's block;
// "" when there is no text or the clipboard is busy.
TLM_API std::wstring GetClipboardText();

// A file list in the shell's dropped-files format (CF_HDROP).
TLM_API bool SetClipboardFiles(const std::vector<std::wstring>& paths);
TLM_API std::vector<std::wstring> GetClipboardFiles();

// Whether drop is a dropped-files block of this process whose name list ends inside it. Any
// process can post WM_DROPFILES with any value: only such a block may be read or freed.
TLM_API bool IsDropBlock(HDROP drop);

// The paths of a dropped-files handle, whole and in its order; none for a handle that is no
// drop block.
TLM_API std::vector<std::wstring> GetHDROPFiles(HDROP drop);

// The CF_HDROP block for paths: a DROPFILES header (names at offset 20, wide names), each
// path with a zero character, then four zero bytes. Empty paths are left out: they would end
// the list early.
TLM_API std::string BuildDropFilesBlock(const std::vector<std::wstring>& paths);
// The paths of a CF_HDROP block of size bytes, read within those bytes only: a malformed block
// (another program's) gives the names that lie wholly inside it.
TLM_API std::vector<std::wstring> ParseDropFilesBlock(const void* block, size_t size);
