// The script thread: the embedded interpreter, the start-up script, extensions and scripts,
// then the interactive loop.
#pragma once

// The script thread's whole life; started once, never joined.
void PyStart();
// Starts the script thread running PyStart.
void StartScriptThread();
