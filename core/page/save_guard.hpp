// Saves under way, page by page. A save hands the page to script handlers (beforeSave, save)
// that may ask for another save of the same page or for its close, the window's included: a
// save inside the save would write between the outer one's steps, and a close would take the
// page's zone, and with it the text being written, away. Both are refused while the page saves.
#pragma once
#include "core/abi/api.hpp"

class Page;

// True while a save of page is under way (UI thread).
TLM_API bool IsPageSaving(const Page& page);

// Marks page as saving for its own lifetime, unless a save of it is under way already: then
// Entered() is false and the caller refuses.
class SaveInProgress {
 public:
  explicit SaveInProgress(const Page& page);
  ~SaveInProgress();
  SaveInProgress(const SaveInProgress&) = delete;
  SaveInProgress& operator=(const SaveInProgress&) = delete;
  bool Entered() const { return entered; }

 private:
  const Page* page;
  bool entered;
};
