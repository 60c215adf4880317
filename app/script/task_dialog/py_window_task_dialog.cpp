// window.taskDialog: a task dialog shown plain, followed by a callable, or with a progress bar.
#include "app/script/task_dialog/py_window_task_dialog.hpp"
#include "app/host/shell_state.hpp"
#include "app/script/task_dialog/py_task_dialog.hpp"
#include "app/script/task_dialog/task_dialog_values.hpp"
#include "core/script/py_binding.hpp"
#include "core/script/py_callable.hpp"
#include "core/win32/kept_focus.hpp"
#include "core/win32/ui_call.hpp"
#include <atomic>
#include <memory>

namespace {
static_assert(sizeof(TASKDIALOGCONFIG) == 96, "the dialog configuration of 32-bit Windows");

// A text keyword: given or not (a null pointer in the configuration when not).
struct OptionalText {
  bool given = false;
  std::wstring text;
  PCWSTR get() const { return given ? text.c_str() : nullptr; }
};

// Everything the configuration points to; a progress dialog's job owns a copy of its own.
struct TaskDialogRequest {
  OptionalText title, heading, text, footer, details, checkbox, collapseText, expandText;
  DWORD flags = 0;
  PCWSTR icon = nullptr;
  bool commonButtons = false, customButtons = false;
  TASKDIALOG_COMMON_BUTTON_FLAGS common = 0;
  std::vector<std::wstring> buttons, radios;
  bool radioButtons = false;
  int defaultButton = 0, defaultRadio = 0;
  bool checked = false;

  // The configuration, pointing into this request and into the arrays.
  TASKDIALOGCONFIG Config(std::vector<TASKDIALOG_BUTTON>& buttonArray,
                          std::vector<TASKDIALOG_BUTTON>& radioArray) const {
    TASKDIALOGCONFIG config = {};
    config.cbSize = sizeof config;
    config.dwFlags = flags;
    config.pszWindowTitle = title.get();
    config.pszMainIcon = icon;
    config.pszMainInstruction = heading.get();
    config.pszContent = text.get();
    config.pszVerificationText = checkbox.get();
    config.pszExpandedInformation = details.get();
    config.pszExpandedControlText = collapseText.get();
    config.pszCollapsedControlText = expandText.get();
    config.pszFooter = footer.get();
    buttonArray.clear();
    radioArray.clear();
    if (commonButtons) {
      config.dwCommonButtons = common;
      config.nDefaultButton = defaultButton;
    } else if (customButtons) {
      for (size_t i = 0; i < buttons.size(); ++i)
        buttonArray.push_back({1000 + static_cast<int>(i), buttons[i].c_str()});
      config.cButtons = static_cast<UINT>(buttonArray.size());
      config.pButtons = buttonArray.empty() ? nullptr : buttonArray.data();
      config.nDefaultButton = 1000 + defaultButton;
    }
    if (radioButtons) {
      for (size_t i = 0; i < radios.size(); ++i) radioArray.push_back({2000 + static_cast<int>(i), radios[i].c_str()});
      config.cRadioButtons = static_cast<UINT>(radioArray.size());
      config.pRadioButtons = radioArray.empty() ? nullptr : radioArray.data();
      config.nDefaultRadioButton = 2000 + defaultRadio;
    }
    return config;
  }
};

// Shows the dialog on this thread, owned by owner (none: a window of its own), and gives the
// slots (button, radio, checked).
struct Answer {
  int button, radio;
  BOOL checked;
};
Answer Show(const TaskDialogRequest& request, PyTaskDialog* follower, HWND owner = nullptr) {
  std::vector<TASKDIALOG_BUTTON> buttons, radios;
  TASKDIALOGCONFIG config = request.Config(buttons, radios);
  config.hwndParent = owner;
  if (follower) {
    config.pfCallback = TaskDialogCallback;
    config.lpCallbackData = reinterpret_cast<LONG_PTR>(follower);
  }
  Answer answer = {request.defaultButton, request.defaultRadio, request.checked};
  TaskDialogIndirect(&config, &answer.button, &answer.radio, &answer.checked);
  return answer;
}

// The same on the calling thread (usually the script thread), with the UI thread's focus and the
// main window's state as they were once it has closed: an error its callable printed brings the
// console to the front, and keys must go where they went before. The interpreter lock is
// released.
Answer ShowOnThisThread(const TaskDialogRequest& request, PyTaskDialog* follower) {
  KeptFocus kept;
  RunOnUIThread([&kept] { kept = KeepFocus(shellState.mainWindow); });
  Answer answer = Show(request, follower);
  RunOnUIThread([&kept] { RestoreFocus(kept); });
  return answer;
}

// A text keyword that was given, as its text.
bool ConvertGiven(PyObject* object, OptionalText& out) {
  if (!object) return true;
  out.given = true;
  return Convert(object, out.text);
}

// None counts as not given, and False is taken as it is: followed, but never called. Anything
// else must be callable: one that cannot be called would fail at every click and so keep the
// dialog open for good, so it is refused before anything is shown.
bool ConvertCallback(PyObject* object, PyObject*& out) {
  if (object != Py_False) return ConvertCallableOrNone(object, out);
  out = object;
  return true;
}

// A value that is not a sequence is left alone.
bool ReadRadios(PyObject* radios, TaskDialogRequest& request) {
  if (!radios || !PySequence_Check(radios)) return true;
  request.radioButtons = true;
  return ConvertItems(radios, request.radios);
}

// Common buttons (an int), custom ones (a sequence), or none for anything else.
bool ReadButtons(PyObject* buttons, TaskDialogRequest& request) {
  if (!buttons) return true;
  if (PyLong_Check(buttons)) {
    unsigned flags = 0;
    if (!ConvertFlags(buttons, flags)) return false;
    request.commonButtons = true;
    request.common = flags;
    return true;
  }
  if (!PySequence_Check(buttons)) return true;
  request.customButtons = true;
  return ConvertItems(buttons, request.buttons);
}

PyObject* Tuple(const Answer& answer) {
  return Py_BuildValue("(iii)", ButtonAnswer(answer.button), RadioAnswer(answer.radio), answer.checked ? 1 : 0);
}

PyObject* ShowFollowed(const TaskDialogRequest& request, PyObject* callable) {
  PyObject* object = CreateTaskDialog(request.heading.text, request.text.text, request.details.text,
                                      request.footer.text, callable, request.defaultRadio, request.checked);
  if (!object) return nullptr;
  Answer answer;
  {
    PyUnlocked unlocked;
    answer = ShowOnThisThread(request, reinterpret_cast<PyTaskDialog*>(object));
  }
  Py_DECREF(object);
  return Tuple(answer);
}

// The progress dialog's job on the UI thread. ended lives in state the waiting thread shares:
// the window procedure deletes the job itself as soon as it has run.
struct ProgressJob {
  TaskDialogRequest request;
  PyObjectHolder object;
  std::shared_ptr<std::atomic<bool>> ended;
};

PyObject* RaiseProgressOnUIThread() {
  return Raise(PyExc_SystemError,
               "task dialogs with progress bars must be called from a working thread, not from the main UI thread.");
}

PyObject* ShowWithProgress(TaskDialogRequest request, PyObject* callable) {
  PyObject* object = CreateTaskDialog(request.heading.text, request.text.text, request.details.text,
                                      request.footer.text, callable, request.defaultRadio, request.checked);
  if (!object) return nullptr;
  if (IsUIThread()) {
    Py_DECREF(object);
    return RaiseProgressOnUIThread();
  }
  request.flags |= TDF_SHOW_PROGRESS_BAR | TDF_CALLBACK_TIMER;
  PyTaskDialog* self = reinterpret_cast<PyTaskDialog*>(object);
  auto job = std::make_shared<ProgressJob>();
  job->request = std::move(request);
  job->object = object;
  job->ended = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> ended = job->ended;
  {
    PyUnlocked unlocked;
    // Owned by the main window and modal to it while it lasts, like every other dialog: the user
    // cannot close the page the script works on meanwhile.
    auto* call = new std::function<void()>([job] {
      KeptFocus kept = KeepFocus(shellState.mainWindow);
      Show(job->request, reinterpret_cast<PyTaskDialog*>(job->object.get()), shellState.mainWindow);
      RestoreFocus(kept);
      job->object = PyObjectHolder();
      job->ended->store(true);
    });
    if (PostUICall(shellState.mainWindow, call))
      while (!ended->load() && TaskDialogClosed(self)) Sleep(10);
  }
  return object;
}

PyObject* WindowTaskDialog(PyObject*, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"title",
                                "heading",
                                "text",
                                "footer",
                                "details",
                                "checkbox",
                                "checked",
                                "collapseButtonText",
                                "expandButtonText",
                                "expanded",
                                "icon",
                                "buttons",
                                "radioButtons",
                                "defaultButton",
                                "defaultRadioButton",
                                "expandInFooter",
                                "commandLinks",
                                "commandLinksNoIcon",
                                "progressBar",
                                "callback",
                                nullptr};
  PyObject *title = nullptr, *heading = nullptr, *text = nullptr, *footer = nullptr, *details = nullptr,
           *checkbox = nullptr, *collapseText = nullptr, *expandText = nullptr, *icon = nullptr, *buttons = nullptr,
           *radios = nullptr, *callback = nullptr;
  int checked = 0, expanded = 0, expandInFooter = 0, commandLinks = 0, commandLinksNoIcon = 0, progressBar = 0;
  TaskDialogRequest request;
  PyObject* callable = nullptr;
  std::wstring iconName = L"none";
  // From the last keyword to the first, so that the error of the first wrong one stands.
  ConversionErrors errors;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "|$UUUUUUpUUpUOOiippppO", const_cast<char**>(names), &title,
                                   &heading, &text, &footer, &details, &checkbox, &checked, &collapseText, &expandText,
                                   &expanded, &icon, &buttons, &radios, &request.defaultButton, &request.defaultRadio,
                                   &expandInFooter, &commandLinks, &commandLinksNoIcon, &progressBar, &callback) ||
      errors(ConvertCallback(callback, callable))(ReadRadios(radios, request))(ReadButtons(buttons, request))(
          Convert(icon, iconName))(ConvertGiven(expandText, request.expandText))(
          ConvertGiven(collapseText, request.collapseText))(ConvertGiven(checkbox, request.checkbox))(
          ConvertGiven(details, request.details))(ConvertGiven(footer, request.footer))(
          ConvertGiven(text, request.text))(ConvertGiven(heading, request.heading))(ConvertGiven(title, request.title))
          .Raised())
    return nullptr;
  request.checked = checked != 0;
  TaskDialogOptions options;
  options.checked = request.checked;
  options.expanded = expanded != 0;
  options.expandInFooter = expandInFooter != 0;
  options.commandLinks = commandLinks != 0;
  options.commandLinksNoIcon = commandLinksNoIcon != 0;
  request.flags = TaskDialogFlags(options);
  request.icon = MainIcon(iconName);
  if (progressBar) return ShowWithProgress(std::move(request), callable);
  if (callable) return ShowFollowed(request, callable);
  Answer answer;
  {
    PyUnlocked unlocked;
    answer = ShowOnThisThread(request, nullptr);
  }
  return Tuple(answer);
}
}  // namespace

std::vector<PyMethodDef> WindowTaskDialogMethods() {
  return {{"taskDialog", WithKeywords(WindowTaskDialog), METH_VARARGS | METH_KEYWORDS, nullptr}};
}
