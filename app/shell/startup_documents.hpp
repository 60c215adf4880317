// What start-up knows of its documents before it opens them: whether they are large together.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// True when the documents start-up will open (the command line's files, the last session's
// files when it reopens them, the bytes of standard input) hold more than a megabyte together.
// Their open is then the process's memory peak and takes a second or more, so the interpreter
// starts after it rather than beside it. Reads the configuration: UI thread.
bool LargeStartupDocuments(const std::vector<std::wstring>& files, size_t inputBytes, bool firstInstance);
