// The window object's message boxes, input, choice, folder and file dialogs and popup menus.
#include "app/host/host_context.hpp"
#include "app/host/shell_state.hpp"
#include "app/script/window/dialog_answers.hpp"
#include "app/script/window/py_window.hpp"
#include "app/settings/translation.hpp"
#include "core/dialogs/dialogs.hpp"
#include "core/script/py_binding.hpp"

namespace {
// Read on the UI thread when the box is about to be shown.
HWND BoxOwner() { return OwnWindowOr(GetForegroundWindow(), appContext.uiThreadId, shellState.mainWindow); }

int ShowBox(const std::wstring& text, std::wstring title, const char* defaultTitle, UINT flags) {
  int answer = 0;
  RunModalOnUIThread([&] {
    if (title.empty() && defaultTitle) title = Translate(defaultTitle);
    answer = MessageBoxW(BoxOwner(), text.c_str(), title.c_str(), flags);
  });
  return answer;
}

PyObject* TextOrNone(const std::wstring& text) {
  if (text.empty()) Py_RETURN_NONE;
  return ToPyObject(text);
}

// A result built after the UI-thread call, unless the call could not run (the main window is
// gone) and left its error.
PyObject* Checked(PyObject* result) {
  if (!PyErr_Occurred()) return result;
  Py_XDECREF(result);
  return nullptr;
}

// The native functions: called with the interpreter lock held, they return with it held; the
// lock is let go while the box is up, on whichever thread called them.
void PyAlert(const std::wstring& text, const std::wstring& title) { ShowBox(text, title, "Info", MB_ICONINFORMATION); }

void PyWarn(const std::wstring& text, const std::wstring& title) { ShowBox(text, title, "Warning!", MB_ICONERROR); }

bool PyConfirm(const std::wstring& text, const std::wstring& title) {
  return ShowBox(text, title, "Question", MB_YESNO | MB_ICONWARNING) == IDYES;
}

int PyMsgBox(const std::wstring& text, const std::wstring& title, unsigned flags) {
  int answer = 0;
  RunModalOnUIThread([&] { answer = MessageBoxW(shellState.mainWindow, text.c_str(), title.c_str(), flags); });
  return answer;
}

std::wstring PyInputDlg(const std::wstring& prompt, const std::wstring& title, const std::wstring& text,
                        const std::vector<std::wstring>& list) {
  std::wstring answer;
  RunModalOnUIThread([&] { answer = InputDialog(BoxOwner(), title, prompt, text, list); });
  return answer;
}

int PyChoiceDlg(const std::wstring& prompt, const std::wstring& title, const std::vector<std::wstring>& options,
                int initialSelection) {
  int answer = -1;
  RunModalOnUIThread([&] { answer = ChoiceDialog(BoxOwner(), title, prompt, options, initialSelection); });
  return answer;
}

std::wstring PyFolderDlg(const std::wstring& folder, const std::wstring& title, const std::wstring& root,
                         bool showFiles) {
  std::wstring answer;
  RunModalOnUIThread([&] { answer = FolderDialog(BoxOwner(), folder, title, root, showFiles); });
  return answer;
}

morvi_any PyFileDlg(bool open, const std::wstring& file, const std::wstring& title, const FilterPairs& filters,
                    int initialFilter, bool multiple) {
  multiple = open && multiple;
  int mode = open ? (multiple ? FILE_DIALOG_OPEN_MULTIPLE : FILE_DIALOG_OPEN) : FILE_DIALOG_SAVE;
  std::wstring filterText = FilterText(filters);
  int filterNumber = initialFilter;
  std::wstring answer;
  RunModalOnUIThread([&] { answer = FileDialog(BoxOwner(), mode, file, title, filterText, &filterNumber); });
  return ShapeFileAnswer(answer, multiple, !filterText.empty(), filterNumber);
}

int PyShowPopupMenu(const std::vector<std::wstring>& items) {
  int answer = -1;
  RunModalOnUIThread([&] {
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (size_t i = 0; i < items.size(); ++i) AppendMenuW(menu, MF_STRING, i + 1, items[i].c_str());
    POINT cursor = {};
    GetCursorPos(&cursor);
    int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, cursor.x, cursor.y, 0, BoxOwner(), nullptr);
    DestroyMenu(menu);
    answer = chosen - 1;
  });
  return answer;
}

typedef void (*BoxFunction)(const std::wstring&, const std::wstring&);

template <BoxFunction show>
PyObject* WindowBox(PyObject*, PyObject* args) {
  PyObject *text, *title = nullptr;
  std::wstring message, caption;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "O|O", &text, &title) || errors(Convert(title, caption))(Convert(text, message)).Raised())
    return nullptr;
  show(message, caption);
  Py_INCREF(Py_None);
  return Checked(Py_None);
}

PyObject* WindowConfirm(PyObject*, PyObject* args) {
  PyObject *text, *title = nullptr;
  std::wstring message, caption;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "O|O", &text, &title) || errors(Convert(title, caption))(Convert(text, message)).Raised())
    return nullptr;
  return Checked(PyBool_FromLong(PyConfirm(message, caption)));
}

PyObject* WindowMessageBox(PyObject*, PyObject* args) {
  PyObject *text, *title, *flags;
  std::wstring message, caption;
  unsigned value = 0;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OOO", &text, &title, &flags) ||
      errors(ConvertFlags(flags, value))(Convert(title, caption))(Convert(text, message)).Raised())
    return nullptr;
  return Checked(PyLong_FromLong(PyMsgBox(message, caption, value)));
}

PyObject* WindowPrompt(PyObject*, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"prompt", "title", "text", "list", nullptr};
  PyObject *prompt, *title, *text = nullptr, *list = nullptr;
  std::wstring label, caption, initial;
  std::vector<std::wstring> suggestions;
  ConversionErrors errors;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "OO|OO", const_cast<char**>(names), &prompt, &title, &text, &list) ||
      errors(ConvertItems(list, suggestions))(Convert(text, initial))(Convert(title, caption))(Convert(prompt, label))
          .Raised())
    return nullptr;
  return Checked(TextOrNone(PyInputDlg(label, caption, initial, suggestions)));
}

PyObject* WindowChoice(PyObject*, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"prompt", "title", "options", "initialSelection", nullptr};
  PyObject *prompt, *title, *options, *initial = nullptr;
  std::wstring label, caption;
  std::vector<std::wstring> texts;
  int selection = 0;
  ConversionErrors errors;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "OOO|O", const_cast<char**>(names), &prompt, &title, &options,
                                   &initial) ||
      errors(Convert(initial, selection))(ConvertItems(options, texts))(Convert(title, caption))(Convert(prompt, label))
          .Raised())
    return nullptr;
  return Checked(PyLong_FromLong(PyChoiceDlg(label, caption, texts, selection)));
}

PyObject* WindowChooseFolder(PyObject*, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"folder", "title", "root", "showFiles", nullptr};
  PyObject *folder = nullptr, *title = nullptr, *root = nullptr, *showFiles = nullptr;
  std::wstring start, caption, top;
  bool files = false;
  ConversionErrors errors;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "|OOOO", const_cast<char**>(names), &folder, &title, &root,
                                   &showFiles) ||
      errors(Convert(showFiles, files))(Convert(root, top))(Convert(title, caption))(Convert(folder, start)).Raised())
    return nullptr;
  return Checked(TextOrNone(PyFolderDlg(start, caption, top, files)));
}

template <bool open>
PyObject* WindowFileDialog(PyObject*, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"file", "title", "filters", "initialFilter", "multiple", nullptr};
  PyObject *file = nullptr, *title = nullptr, *filters = nullptr, *initialFilter = nullptr, *multiple = nullptr;
  std::wstring name, caption;
  FilterPairs pairs;
  int initial = 0;
  bool several = false;
  ConversionErrors errors;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "|OOOOO", const_cast<char**>(names), &file, &title, &filters,
                                   &initialFilter, &multiple) ||
      errors(Convert(multiple, several))(Convert(initialFilter, initial))(ConvertPairs(filters, pairs))(
          Convert(title, caption))(Convert(file, name))
          .Raised())
    return nullptr;
  return Checked(ToPyObject(PyFileDlg(open, name, caption, pairs, initial, several)));
}

PyObject* WindowShowPopupMenu(PyObject*, PyObject* args) {
  PyObject* items;
  std::vector<std::wstring> labels;
  if (!PyArg_ParseTuple(args, "O", &items) || !ConvertItems(items, labels)) return nullptr;
  return Checked(PyLong_FromLong(PyShowPopupMenu(labels)));
}

}  // namespace

std::vector<PyMethodDef> WindowDialogMethods() {
  return {{"alert", WindowBox<PyAlert>, METH_VARARGS, nullptr},
          {"warning", WindowBox<PyWarn>, METH_VARARGS, nullptr},
          {"confirm", WindowConfirm, METH_VARARGS, nullptr},
          {"messageBox", WindowMessageBox, METH_VARARGS, nullptr},
          {"prompt", WithKeywords(WindowPrompt), METH_VARARGS | METH_KEYWORDS, nullptr},
          {"choice", WithKeywords(WindowChoice), METH_VARARGS | METH_KEYWORDS, nullptr},
          {"chooseFolder", WithKeywords(WindowChooseFolder), METH_VARARGS | METH_KEYWORDS, nullptr},
          {"openDialog", WithKeywords(WindowFileDialog<true>), METH_VARARGS | METH_KEYWORDS, nullptr},
          {"saveDialog", WithKeywords(WindowFileDialog<false>), METH_VARARGS | METH_KEYWORDS, nullptr},
          {"showPopupMenu", WindowShowPopupMenu, METH_VARARGS, nullptr}};
}
