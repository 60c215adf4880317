// The program's AppContext: handed to the library's start-up export and to every extension DLL.
#pragma once
#include "core/abi/app_context.hpp"

// Static: version, windowClassName and accelTable (pointing into the shell state). Start-up
// writes the handles, flags, stores and services before the library's start-up export runs.
extern AppContext appContext;

// Fills the record's services and store pointers; start-up calls it before the library's
// start-up export.
void InstallHostServices();
