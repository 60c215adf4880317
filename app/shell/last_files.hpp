// The files to reopen at the next start. The close writes the open files into the configuration
// ("lastFile<n>" and its caret "lastFilePos<n>"); the next first instance's start-up reopens
// them as "reloadLastFilesMode" says (0: never, 1: when no other file opens, 2: always) and
// takes them out of the store. The entries belong to the session, not to the file: a reload of
// the configuration keeps the store's.
#pragma once
#include <string>
#include <vector>

std::string LastFileKey(int n);
std::string LastFilePosKey(int n);

// Start-up, with the configuration loaded: from now on a reload keeps the session's entries.
void ClaimLastFileEntries();
// The last session's files that start-up reopens; noOtherFiles: no other file is open then.
std::vector<std::wstring> FilesToReopen(bool noOtherFiles);
// Start-up of the first instance, after the command line's files: opens the files to reopen
// with their carets (a gone file is said so and dropped) and takes every entry out of the store.
void ReopenLastFiles();
// The close, once its handlers let it go on: the open pages' files for the next start (pages
// without a file of their own, or never saved, are left out).
void RememberOpenFiles();
