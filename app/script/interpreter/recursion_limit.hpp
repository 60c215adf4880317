// The deepest recursion scripts may ask for. The interpreter's recursion guard keeps recursion
// off the end of the C stack only while its limit fits the stack: a limit of a million let a
// recursion through str() into window.status run past the stack and take the editor down.
// The threads that run scripts (the UI thread, the script thread, the scripts' own threads)
// have the program's default stack of 8 MB (the linker's stack reserve for Morvi++). One level
// of the guard took at most 1.5 KB of it in the recursions measured (sorted with a key that
// sorts again 1.2 KB, a ctypes callback calling itself 1.4 KB, a page event fired from its own
// handler 0.8 KB, script callbacks counting a level of their own), so 3000 levels leave more
// than half of the stack to the native code beneath them and to printing the error.
#pragma once

// sys.setrecursionlimit lowers any limit above this one to it.
constexpr int kMaxRecursionLimit = 3000;

// Puts the ceiling into sys.setrecursionlimit; the interpreter lock is held.
void CapRecursionLimit();
