// The hand-over of files between instances: WM_COPYDATA with dwData 76 carrying line, column
// and path.
#pragma once
#include <windows.h>
#include <string>

enum : ULONG_PTR { OPEN_FILE_REQUEST = 76 };

// Offers the file to every window of the class in turn (a hung one is given up after a few
// seconds); true when one took it.
bool SendFileToRunningInstance(const std::wstring& path, int line, int column);

// The request's bytes.
std::string EncodeOpenFileRequest(const std::wstring& path, int line, int column);
// False for a malformed request or a path that is no absolute drive or UNC file path.
bool DecodeOpenFileRequest(const void* data, size_t size, std::wstring& path, int& line, int& column);
// An absolute drive ("C:\...") or UNC ("\\server\share\...") path; no stream names, device
// or \\?\ paths, and no control characters.
bool IsPlainAbsolutePath(const std::wstring& path);
