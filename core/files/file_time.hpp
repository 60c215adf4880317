// Times as unsigned 64-bit FILETIME values (100-nanosecond intervals since 1601-01-01, UTC).
#pragma once
#include "core/abi/api.hpp"
#include <cstdint>

enum : int { FILE_TIME_CREATION = 0, FILE_TIME_ACCESS = 1, FILE_TIME_WRITE = 2 };

TLM_API uint64_t GetCurTime();
// A time of the file at path (kind: FILE_TIME_*). 0 for any failure, also when another program
// holds the file open: the file is opened without sharing.
TLM_API uint64_t GetFileTime(const wchar_t* path, int kind);
