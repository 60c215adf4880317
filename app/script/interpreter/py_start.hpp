// The script thread: the embedded interpreter, the start-up script, extensions and scripts,
// then the interactive loop.
#pragma once

// The script thread's whole life; started once, never joined.
void PyStart();
// Connects the shell's hooks to the scripting layer (window events, the console, the codecs that
// wait for the interpreter); before start-up.
void InstallScriptHooks();
// Starts the script thread running PyStart; later calls do nothing.
void StartScriptThread();
