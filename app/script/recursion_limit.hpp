// The deepest recursion scripts may ask for. The interpreter's recursion guard keeps recursion
// off the end of the C stack only as long as its limit fits the stack: a limit of a million
// let a recursion through str() into window.status run past the stack and take the editor down.
// The threads that run scripts (the UI thread, the script thread, the scripts' own threads)
// have the program's default stack of 8 MB (the linker's stack reserve for Morvi++), and one
// level of the guard took at most 1.8 KB of it in the recursions measured (a menu item calling
// itself, a page event fired from its own handler, sorted with a key that sorts), script
// callbacks counting a level of their own.
#pragma once

// sys.setrecursionlimit lowers any limit above this one to it.
constexpr int kMaxRecursionLimit = 4000;

// Puts the ceiling into sys.setrecursionlimit; the interpreter lock is held.
void CapRecursionLimit();
