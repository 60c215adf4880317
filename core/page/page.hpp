// One open document: its text lives in a multi-line EDIT control (the zone) so that a screen
// reader reads it natively; the page adds the document's attributes, undo history, page
// groups, script object, .editorconfig properties and events.
//
// The order of the data members, of the virtual operations and of the signals is an interface
// between the library, the program and extension DLLs that derive page types: do not reorder.
#pragma once
#include "core/abi/any.hpp"
#include "core/abi/api.hpp"
#include "core/files/inifile.hpp"
#include "core/abi/py_holder.hpp"
#include "core/page/signals.hpp"
#include "core/text/line_endings.hpp"
#include <windows.h>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Page;
class PageGroup;

// A page's 64-bit flag word.
typedef uint64_t PageFlags;
enum : uint64_t {
  PF_READ_ONLY = 0x2,
  PF_UNTITLED = 0x4,
  PF_AUTO_LINE_BREAK = 0x8,
  PF_HEADLESS = 0x10,
  PF_NO_AUTO_INDENT = 0x8000,
  PF_NO_SMART_PASTE = 0x10000,
  PF_NO_SMART_HOME = 0x20000,
  PF_NO_SAFE_INDENT = 0x40000,
  PF_NO_RELOAD = 0x80000,
  PF_NO_SAVE = 0x100000,
  PF_NO_SELECT_ALL = 0x200000,
  PF_NO_UNDO = 0x400000,
  PF_NO_PASTE = 0x800000,
  PF_NO_COPY = 0x1000000,
  PF_NO_LINE_BREAK_TOGGLE = 0x2000000,
  PF_NO_LINE_ENDING_MENU = 0x4000000,
  PF_NO_INDENTATION_MENU = 0x8000000,
  PF_NO_ENCODING_MENU = 0x10000000,
  PF_NO_GOTO = 0x20000000,
  PF_NO_REPLACE = 0x40000000,
  PF_NO_FIND = 0x80000000ULL,
  PF_NO_MARK = 0x100000000ULL,
};

// The codes the attrChange event carries.
enum PageAttr : int {
  PA_NAME = 0,             // std::wstring
  PA_ENCODING = 1,         // int
  PA_LINE_ENDING = 2,      // int
  PA_INDENTATION = 3,      // int
  PA_AUTO_LINE_BREAK = 4,  // bool
  PA_FOCUS = 5,            // std::nullptr_t
  PA_TAB_WIDTH = 6,        // int
};

// An undo record. Records are held by std::shared_ptr; the kinds are in core/page/undo.hpp.
class TLM_API UndoState {
 public:
  virtual void undo(Page& page) = 0;
  virtual void redo(Page& page) = 0;
  // Absorbs next into this record; true when it did.
  virtual bool merge(const UndoState& next) { return false; }
  virtual int type() const { return 0; }
  virtual ~UndoState() {}
};

typedef std::shared_ptr<Page> PagePtr;

class TLM_API Page : public std::enable_shared_from_this<Page> {
 public:
  std::wstring name;
  std::wstring file;
  int encoding = -1;
  int indentationMode = -1;
  int tabWidth = -2;
  int lineEnding = -1;
  int markPosition = 0;
  int undoPosition = 0;
  PageFlags flags = 0;
  // The file's own last-write time seen at the last load or save; 0 = never.
  uint64_t fileTime = 0;
  // The file's size seen then (-1 = unknown): a rewrite within the time's resolution shows in it.
  long long fileSize = -1;
  HWND zone = nullptr;
  PyObjectHolder scriptObject;
  IniFile editorConfig;
  std::vector<std::shared_ptr<UndoState>> undoHistory;
  std::unordered_map<std::wstring, std::shared_ptr<PageGroup>> groups;

  boost::signals2::signal<void(PagePtr)> deactivated;
  boost::signals2::signal<void(PagePtr)> activated;
  boost::signals2::signal<void(PagePtr)> afterClose;
  boost::signals2::signal<void(PagePtr)> afterSave;
  boost::signals2::signal<void(PagePtr, int, morvi_any)> attrChange;
  boost::signals2::signal<bool(PagePtr), BoolSignalCombiner> queryClose;
  boost::signals2::signal<bool(PagePtr), BoolSignalCombiner> queryDeactivate;
  boost::signals2::signal<bool(PagePtr, int), BoolSignalCombiner> keyDown;
  boost::signals2::signal<bool(PagePtr, int), BoolSignalCombiner> keyUp;
  boost::signals2::signal<bool(PagePtr, int), BoolSignalCombiner> contextMenu;
  boost::signals2::signal<bool(PagePtr, const std::wstring&, int, int), BoolSignalCombiner> fileDropped;
  boost::signals2::signal<TextResult(PagePtr, const std::wstring&), TextSignalCombiner> save;
  boost::signals2::signal<TextResult(PagePtr, const std::wstring&), TextSignalCombiner> beforeSave;
  boost::signals2::signal<TextResult(PagePtr, const std::wstring&), TextSignalCombiner> load;
  boost::signals2::signal<TextResult(PagePtr, const std::wstring&), TextSignalCombiner> status;
  boost::signals2::signal<morvi_any(PagePtr, const std::wstring&), AnySignalCombiner> keyPress;
  boost::signals2::signal<morvi_any(PagePtr, const std::wstring&, int), AnySignalCombiner> enter;

  Page() {}
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  virtual ~Page();
  virtual void SetName(const std::wstring& name);
  virtual void SetEncoding(int encoding);
  virtual void SetLineEnding(int lineEnding);
  virtual void SetIndentationMode(int mode);
  virtual void SetTabWidth(int width);
  virtual void SetAutoLineBreak(bool on);
  virtual bool IsEmpty();
  virtual bool IsModified();
  virtual void SetModified(bool modified);
  virtual bool IsReadOnly();
  virtual void SetReadOnly(bool readOnly);
  virtual void AddPageGroup(std::shared_ptr<PageGroup> group);
  virtual void RemovePageGroup(std::shared_ptr<PageGroup> group);
  virtual void CreateZone(HWND parent, bool subclass);
  virtual void ResizeZone(const RECT& rect);
  virtual void HideZone();
  virtual void ShowZone(const RECT& rect);
  virtual void HidePageGroup(std::shared_ptr<PageGroup> group);
  virtual void ShowPageGroup(std::shared_ptr<PageGroup> group);
  virtual void FocusZone();
  virtual void Focus();
  virtual void SetFont(HFONT font);
  virtual bool Close();
  virtual int LoadFile(const std::wstring& path, bool guess);
  virtual bool LoadData(const std::string& bytes, bool guess);
  virtual bool Save(bool saveAs);
  virtual bool SaveFile(const std::wstring& path);
  virtual std::string SaveData();
  virtual bool CheckFileModification();
  // fileTime and fileSize become those of the file now on disk.
  void NoteFileOnDisk();
  virtual void Copy();
  virtual void Cut();
  virtual void Paste();
  virtual void Undo();
  virtual void Redo();
  virtual void PushUndoState(std::shared_ptr<UndoState> state, bool tryMerge);
  virtual PyObject* GetPyData();
  virtual void UpdateStatusBar(HWND statusBar);
  virtual void GetSelection(int& start, int& end);
  virtual std::wstring GetSelectedText();
  virtual std::wstring GetText();
  virtual std::wstring GetTextSubstring(int start, int end);
  virtual int GetTextLength();
  virtual void ReplaceTextRange(int start, int end, const std::wstring& text, bool keepSelection);
  virtual std::wstring GetLine(int line);
  virtual int GetLineCount();
  virtual int GetLineLength(int line);
  virtual int GetLineStartIndex(int line);
  virtual int GetLineSafeStartIndex(int line);
  virtual int GetLineIndentLevel(int line);
  virtual int GetLineOfPos(int offset);
  virtual void SetSelection(int start, int end);
  virtual void SetSelectedText(const std::wstring& text);
  virtual void SetText(const std::wstring& text);
  virtual void SelectAll();
  virtual int GetCurrentPosition();
  virtual void SetCurrentPosition(int offset);
  virtual void SetCurrentPositionLC(int line, int column);
  virtual int GoToDialog();
  virtual int FindDialog();
  virtual int FindReplaceDialog();
  virtual bool Find(const std::wstring& text, bool caseSensitive, bool regex, bool up, bool stealthy);
  virtual bool FindNext();
  virtual bool FindPrev();
  virtual void FindReplace(const std::wstring& search, const std::wstring& replacement, bool caseSensitive, bool regex,
                           bool stealthy);

  // Connects a script callable (wrapped in the event's PyFunc, which counts its own reference)
  // to the event of that name; the new connection id, or 0 for an unknown name, a null
  // callable or None.
  int AddEvent(const std::string& name, PyGenericFunc callable);
  // Disconnects the registered connection id (of any page or window event); true when it was
  // connected.
  bool RemoveEvent(const std::string& name, int id);
  // The page of a morvix.Page object. When the page is gone: ValueError "Page is closed" and a
  // new page that belongs to nothing, so the caller never gets a null pointer.
  static PagePtr FromPyData(PyObject* object);

 private:
  void ScrollWhenVisible();
};

// The thirteen event names scripts use, in the order they are looked up.
TLM_API int PageEventIndex(const std::string& name);
// Creates the script object of a page (a new reference, or null with the error set). Installed
// by the scripting layer; until then GetPyData gives null.
typedef PyObject* (*PageScriptObjectFactory)(const PagePtr& page);
TLM_API void SetPageScriptObjectFactory(PageScriptObjectFactory factory);
// Whether the page may save to the file at path: false when that would take another open page's
// file (the program has then told the user which). Installed by the program; until then every
// path may be used.
typedef bool (*SaveTargetCheck)(const PagePtr& page, const std::wstring& path);
TLM_API void SetSaveTargetCheck(SaveTargetCheck check);
