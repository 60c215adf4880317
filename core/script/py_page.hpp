// The script type morvix.Page, registered by the library into the scripting module: one object
// per page for the page's whole life, holding only a weak reference to it.
//
// Every operation on the page runs on the UI thread (directly there, else through WM_UICALL with
// the interpreter lock released), so a page's data is only ever touched by the thread that owns
// its zone, and the strong reference taken for the operation is dropped there too.
#pragma once
#include "core/abi/api.hpp"
#include "core/abi/python34.hpp"
#include "core/script/py_binding.hpp"
#include <memory>
#include <vector>

class Page;
typedef std::shared_ptr<Page> PagePtr;

// The object's layout. page is constructed in place by CreatePyPageObject.
struct PyPage {
  PyObject_HEAD PyObject* dict;
  std::weak_ptr<Page> page;
  bool rangesInLines;
};

// Readies the type and adds it to module as "Page"; false (and nothing added) when the type
// cannot be readied. Also installs the page's script object factory and the caller of script
// undo records.
TLM_API bool PyRegister_Page(PyObject* module);
// The new script object of page (takes the interpreter lock itself, so any thread may call it).
TLM_API PyObject* CreatePyPageObject(std::shared_ptr<Page> page);
TLM_API PyTypeObject* PyPageType();

// The page of a morvix.Page object, or null with ValueError "Page is closed" when it is gone.
// The strong reference is the caller's: drop it on the UI thread (see OnPage).
TLM_API PagePtr LockPage(PyObject* self);

// Runs work(page) with the object's page on the UI thread. False with ValueError "Page is
// closed" when the page is gone (work does not run), or with the error of RunOnUIThread. work
// must touch no script object: off the UI thread the interpreter lock is released meanwhile,
// and for modal work (which may ask the user: closing, saving, reloading) on the UI thread too.
template <typename Work>
bool OnPage(PyObject* self, Work&& work, bool modal = false) {
  std::weak_ptr<Page> weak = reinterpret_cast<PyPage*>(self)->page;
  bool closed = false;
  if (!(modal ? RunModalOnUIThread : RunOnUIThread)([&] {
        PagePtr page = weak.lock();
        if (page)
          work(*page);
        else
          closed = true;
      }))
    return false;
  if (closed) {
    RaisePageClosed();
    return false;
  }
  return true;
}

// The method, property and mapping tables of the type (method and property tables without their
// closing null entry).
std::vector<PyMethodDef> PageMethods();
std::vector<PyGetSetDef> PageProperties();
PyMappingMethods* PageMapping();

// Calls method ("undo" or "redo") of a script undo record with the page's script object.
void CallScriptUndoRecord(Page& page, PyObject* record, const char* method);
