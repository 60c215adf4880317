// The window object's status line, title and pages: status, title, curPage, pages, pageCount,
// and the methods open, new and focus. The shell's state is read and changed on the UI thread;
// the Page objects are built afterwards on the calling thread.
#include "app/host/shell_state.hpp"
#include "app/pages/pages.hpp"
#include "app/script/window/py_window.hpp"
#include "core/script/py_binding.hpp"
#include "core/win32/window_text.hpp"

namespace {
// The text of a shell window (the status line or the main window) on the UI thread.
PyObject* WindowTextOf(HWND ShellState::*window) {
  std::wstring text;
  if (!RunOnUIThread([&] { text = GetWindowTextW(shellState.*window); })) return nullptr;
  return ToPyObject(text);
}

// Deleting the attribute (no value) writes the empty text.
int SetWindowTextOf(HWND ShellState::*window, PyObject* value) {
  std::wstring text;
  if (!Convert(value, text)) return -1;
  return RunOnUIThread([&] { SetWindowTextW(shellState.*window, text.c_str()); }) ? 0 : -1;
}

PyObject* GetStatus(PyObject*, void*) { return WindowTextOf(&ShellState::statusBar); }
int SetStatus(PyObject*, PyObject* value, void*) { return SetWindowTextOf(&ShellState::statusBar, value); }
PyObject* GetTitle(PyObject*, void*) { return WindowTextOf(&ShellState::mainWindow); }
int SetTitle(PyObject*, PyObject* value, void*) { return SetWindowTextOf(&ShellState::mainWindow, value); }

PyObject* GetCurPage(PyObject*, void*) {
  PagePtr page;
  if (!RunOnUIThread([&] { page = shellState.currentPage; })) return nullptr;
  return ToPyObject(page);
}

PyObject* GetPages(PyObject*, void*) {
  std::vector<PagePtr> pages;
  if (!RunOnUIThread([&] { pages = shellState.openPages; })) return nullptr;
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(pages.size()));
  for (size_t i = 0; list && i < pages.size(); ++i) {
    PyObject* item = ToPyObject(pages[i]);
    if (!item) {
      Py_CLEAR(list);
      break;
    }
    PyList_SET_ITEM(list, i, item);
  }
  return list;
}

PyObject* GetPageCount(PyObject*, void*) {
  size_t count = 0;
  if (!RunOnUIThread([&] { count = shellState.openPages.size(); })) return nullptr;
  return PyLong_FromSize_t(count);
}

// The page that work makes on the UI thread, as its Page object (None when there is none).
// Opening may tell the user in a box that a file cannot be read.
PyObject* PageMadeBy(const std::function<PagePtr()>& work) {
  PagePtr page;
  if (!RunModalOnUIThread([&] { page = work(); })) return nullptr;
  return ToPyObject(page);
}

PyObject* Open(PyObject*, PyObject* args) {
  PyObject* a;
  std::wstring file;
  if (!PyArg_ParseTuple(args, "O", &a) || !Convert(a, file)) return nullptr;
  return PageMadeBy([&] { return file.empty() ? NewPage(true, "text") : OpenFileAsPage(file, 1); });
}

PyObject* New(PyObject*, PyObject* args) {
  PyObject* a = nullptr;
  std::string type;
  if (!PyArg_ParseTuple(args, "|O", &a) || !Convert(a, type)) return nullptr;
  if (type.empty()) type = "text";
  return PageMadeBy([&] { return NewPage(true, type); });
}

PyObject* Focus(PyObject*, PyObject*) {
  if (!RunOnUIThread([] {
        HWND window = shellState.mainWindow;
        if (GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZE) ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(window);
      }))
    return nullptr;
  Py_RETURN_NONE;
}
}  // namespace

std::vector<PyGetSetDef> WindowPageAttributes() {
  return {{const_cast<char*>("status"), GetStatus, SetStatus, nullptr, nullptr},
          {const_cast<char*>("title"), GetTitle, SetTitle, nullptr, nullptr},
          {const_cast<char*>("curPage"), GetCurPage, nullptr, nullptr, nullptr},
          {const_cast<char*>("pages"), GetPages, nullptr, nullptr, nullptr},
          {const_cast<char*>("pageCount"), GetPageCount, nullptr, nullptr, nullptr}};
}

std::vector<PyMethodDef> WindowPageMethods() {
  return {{"open", Open, METH_VARARGS, nullptr},
          {"new", New, METH_VARARGS, nullptr},
          {"focus", Focus, METH_NOARGS, nullptr}};
}
