// Times as unsigned 64-bit FILETIME values (100-nanosecond intervals since 1601-01-01, UTC).
#pragma once
#include "core/abi/api.hpp"
#include <cstdint>
#include <string>

enum : int { FILE_TIME_CREATION = 0, FILE_TIME_ACCESS = 1, FILE_TIME_WRITE = 2 };

TLM_API uint64_t GetCurTime();
// A time of the file at path (kind: FILE_TIME_*). 0 for any failure, also when another program
// holds the file open: the file is opened without sharing.
TLM_API uint64_t GetFileTime(const wchar_t* path, int kind);
// The last-write time of a plain file, read without opening it (0 when it has none: missing,
// a stream name).
TLM_API uint64_t FileLastWriteTime(const std::wstring& path);
// The size of a plain file, read without opening it; -1 when it has none.
TLM_API long long FileSizeOnDisk(const std::wstring& path);
