// The program's services as the library and extension DLLs reach them through AppContext.
#pragma once

// Fills the record's services and store pointers; start-up calls it before the library's
// start-up export.
void InstallHostServices();
