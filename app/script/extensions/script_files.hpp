// Script files and extensions: where they are loaded from and how they run. The caller holds
// the interpreter lock.
#pragma once
#include <string>

// Runs source in the main module's namespace; false when it raised (the error is printed).
// Unlike the interpreter's simple-run functions this never ends the process on SystemExit: the
// error goes to PyPrintError, which asks the main window to close the normal way. systemExit,
// when given, tells whether the error was a SystemExit.
bool RunInMain(const std::string& source, const std::string& fileName, bool setFile, bool* systemExit = nullptr);
// The script or DLL of that name as ResolveLoadPath finds it beside the program.
std::wstring ResolveForRun(const std::wstring& name);
// A script or DLL named by "/run=" or "/extension=": a relative name from the folder the process
// started in, else as ResolveForRun finds it; "" when no such file exists.
std::wstring ResolveCommandLineItem(const std::wstring& name);

// Loads one extension (UTF-8 name): ".py" runs a script file, ".dll" loads a DLL and runs its
// MorvixDLLInit on the UI thread, anything else imports the Python module of that name. The
// caller holds the interpreter lock. Failures are silent, or printed for script errors.
void LoadDLLExtension(const std::string& name);
// The same for an extension named by "/extension=", found as ResolveCommandLineItem finds it.
void LoadCommandLineExtension(const std::string& name);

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
