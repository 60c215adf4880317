// A whole page moved from one indentation mode to another, as one edit.
#pragma once
#include "core/abi/api.hpp"
#include <memory>

class Page;

// Rewrites the page's indentation as an edit: one undo restores the text, the page becomes
// modified, the selection offsets stay. The page's mode is not changed.
TLM_API void PageReplaceIndent(std::shared_ptr<Page> page, int oldWidth, int newMode);
