// The script thread: the embedded interpreter, the start-up script, extensions and scripts,
// then the interactive loop.
#pragma once
#include <string>

// The script thread's whole life; started once, never joined.
void PyStart();
// Starts the script thread running PyStart.
void StartScriptThread();

// Loads one extension (UTF-8 name): ".py" runs a script file, ".dll" loads a DLL and runs its
// MorvixDLLInit on the UI thread, anything else imports the Python module of that name. The
// caller holds the interpreter lock. Failures are silent, or printed for script errors.
void LoadDLLExtension(const std::string& name);

enum ExtensionKind { EXT_SCRIPT, EXT_DLL, EXT_MODULE };
// By the name's end, byte by byte and case-sensitively.
ExtensionKind GetExtensionKind(const std::string& name);
// Where a script or DLL named by name is loaded from: an absolute path (drive or network) as
// it is; any other name from the program's folder, else its plugins folder, never from the
// current folder. "" when no such file exists.
std::wstring ResolveLoadPath(const std::wstring& name, const std::wstring& appDir);

// Runs the script file at path in the main module. -1: not found or not readable (no
// message); 0: it raised (the error is printed); 1: it ran.
int RunScriptFile(const std::wstring& path);
