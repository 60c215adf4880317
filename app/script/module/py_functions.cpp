// The module functions of morvix: translation, configuration, clipboard, speech and braille,
// scripts and extensions, the thread query, the regular-expression replace and the console's
// standard streams.
#include "app/script/module/py_functions.hpp"
#include "app/script/console/console_input.hpp"
#include "app/script/console/console_io.hpp"
#include "app/script/extensions/script_files.hpp"
#include "app/script/speech/speech.hpp"
#include "app/settings/config.hpp"
#include "app/settings/translation.hpp"
#include "core/files/inifile.hpp"
#include "core/script/py_binding.hpp"
#include "core/text/regex.hpp"
#include "core/win32/clipboard.hpp"

namespace {
// Stored texts are UTF-8; one that is not raises UnicodeDecodeError.
PyObject* FromUtf8(const std::string& bytes) {
  return PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), nullptr);
}

// The configuration store belongs to the UI thread: every access below runs there.
IniFile* Config() { return &ConfigStore(); }

PyObject* Msg(PyObject*, PyObject* args) {
  PyObject* text;
  std::string key;
  if (!PyArg_ParseTuple(args, "O", &text) || !Convert(text, key)) return nullptr;
  std::wstring translated;
  if (!RunOnUIThread([&] { translated = Translate(key.c_str()); })) return nullptr;
  return ToPyObject(translated);
}

PyObject* GetConfig(PyObject*, PyObject* args) {
  PyObject *key, *fallback = nullptr;
  std::string name, def;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "O|O", &key, &fallback) ||
      errors(ConvertOptional(fallback, def))(Convert(key, name)).Raised())
    return nullptr;
  std::string value;
  bool found = false;
  bool ran = RunOnUIThread([&] {
    const std::string* first = Config() ? Config()->first(name.c_str()) : nullptr;
    if (first) value = *first;
    found = first != nullptr;
  });
  if (!ran) return nullptr;
  if (found) return FromUtf8(value);
  if (IsGiven(fallback)) return FromUtf8(def);
  Py_RETURN_NONE;
}

PyObject* SetConfig(PyObject*, PyObject* args, PyObject* keywords) {
  static const char* names[] = {"key", "value", "multiple", nullptr};
  PyObject *key, *value, *multiple = nullptr;
  std::string name, text;
  bool add = false;
  ConversionErrors errors;
  if (!PyArg_ParseTupleAndKeywords(args, keywords, "OO|O", const_cast<char**>(names), &key, &value, &multiple) ||
      errors(Convert(multiple, add))(Convert(value, text))(Convert(key, name)).Raised())
    return nullptr;
  if (name.empty() || text.empty()) Py_RETURN_NONE;
  bool ran = RunOnUIThread([&] {
    if (!Config()) return;
    if (!add) Config()->keyValues.erase(name);
    // A multimap inserts after the equal keys, so the values keep the order they came in.
    Config()->keyValues.emplace(name, text);
  });
  if (!ran) return nullptr;
  Py_RETURN_NONE;
}

PyObject* GetConfigAsList(PyObject*, PyObject* args) {
  PyObject* key;
  std::string name;
  if (!PyArg_ParseTuple(args, "O", &key) || !Convert(key, name)) return nullptr;
  std::vector<std::string> values;
  bool ran = RunOnUIThread([&] {
    if (!Config()) return;
    auto range = Config()->keyValues.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) values.push_back(it->second);
  });
  if (!ran) return nullptr;
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(values.size()));
  for (size_t i = 0; list && i < values.size(); ++i) {
    PyObject* item = FromUtf8(values[i]);
    if (!item) {
      Py_DECREF(list);
      return nullptr;
    }
    PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item);
  }
  return list;
}

PyObject* ReloadConfig(PyObject*, PyObject* args) {
  if (!PyArg_ParseTuple(args, "") || !RunOnUIThread(ReloadConfiguration)) return nullptr;
  Py_RETURN_NONE;
}

PyObject* SetClipboard(PyObject*, PyObject* args) {
  PyObject* text;
  std::wstring wide;
  if (!PyArg_ParseTuple(args, "O", &text) || !Convert(text, wide)) return nullptr;
  SetClipboardText(wide);
  Py_RETURN_NONE;
}

PyObject* GetClipboard(PyObject*, PyObject* args) {
  if (!PyArg_ParseTuple(args, "")) return nullptr;
  return ToPyObject(GetClipboardText());
}

PyObject* StopSpeech(PyObject*, PyObject* args) {
  if (!PyArg_ParseTuple(args, "")) return nullptr;
  int result;
  {
    // The library may wait for its voice to start; event handlers and timers run meanwhile.
    PyUnlocked unlocked;
    result = SpeechStop();
  }
  return PyLong_FromLong(result);
}

PyObject* Say(PyObject*, PyObject* args) {
  PyObject *text, *interrupt = nullptr;
  std::wstring wide;
  bool now = false;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "O|O", &text, &interrupt) ||
      errors(Convert(interrupt, now))(Convert(text, wide)).Raised())
    return nullptr;
  bool said;
  {
    PyUnlocked unlocked;
    said = SpeechSay(wide, now);
  }
  return PyBool_FromLong(said);
}

PyObject* Braille(PyObject*, PyObject* args) {
  PyObject* text;
  std::wstring wide;
  if (!PyArg_ParseTuple(args, "O", &text) || !Convert(text, wide)) return nullptr;
  {
    PyUnlocked unlocked;
    BrailleDisplay(wide);
  }
  Py_RETURN_NONE;
}

PyObject* Include(PyObject*, PyObject* args) {
  PyObject* path;
  std::wstring text;
  if (!PyArg_ParseTuple(args, "O", &path) || !Convert(path, text)) return nullptr;
  return PyLong_FromLong(RunScriptFile(ResolveForRun(text)) == 1 ? 1 : 0);
}

PyObject* LoadExtension(PyObject*, PyObject* args) {
  PyObject* name;
  std::string text;
  if (!PyArg_ParseTuple(args, "O", &name) || !Convert(name, text)) return nullptr;
  LoadDLLExtension(text);
  Py_RETURN_NONE;
}

PyObject* LoadTranslation(PyObject*, PyObject* args) {
  PyObject* path;
  std::wstring file;
  if (!PyArg_ParseTuple(args, "O", &path) || !Convert(path, file)) return nullptr;
  bool loaded = false;
  if (!RunOnUIThread([&] { loaded = TranslationStore().load(file); })) return nullptr;
  return PyBool_FromLong(loaded);
}

PyObject* IsUIThreadFunction(PyObject*, PyObject* args) {
  if (!PyArg_ParseTuple(args, "")) return nullptr;
  return PyBool_FromLong(IsUIThread());
}

PyObject* PregReplace(PyObject*, PyObject* args) {
  PyObject *subject, *pattern, *replacement, *icase, *literal;
  std::wstring text, expression, format;
  bool ignoreCase = false, literally = false;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OOOOO", &subject, &pattern, &replacement, &icase, &literal) ||
      errors(Convert(literal, literally))(Convert(icase, ignoreCase))(Convert(replacement, format))(
          Convert(pattern, expression))(Convert(subject, text))
          .Raised())
    return nullptr;
  return ToPyObject(preg_replace(text, expression, format, ignoreCase, literally));
}

PyObject* SysPrint(PyObject*, PyObject* args) {
  PyObject *text, *speak;
  bool spoken = false;
  std::wstring wide;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OO", &text, &speak) || errors(Convert(speak, spoken))(Convert(text, wide)).Raised())
    return nullptr;
  {
    PyUnlocked unlocked;
    ConsolePrint(wide, spoken);
  }
  Py_RETURN_NONE;
}

PyObject* RaiseConsoleReadOnUIThread() {
  return Raise(PyExc_RuntimeError, "the console cannot be read on the UI thread (timers, events, menus)");
}

PyObject* SysRead(PyObject*, PyObject* args) {
  if (!PyArg_ParseTuple(args, "")) return nullptr;
  // Only the UI thread delivers console lines: waiting for one there would hang the editor.
  if (IsUIThread()) return RaiseConsoleReadOnUIThread();
  std::wstring line;
  {
    PyUnlocked unlocked;
    line = ConsoleReadLine();
  }
  return ToPyObject(line);
}

PyMethodDef Positional(const char* name, PyCFunction function) { return {name, function, METH_VARARGS, nullptr}; }
}  // namespace

std::vector<PyMethodDef> ModuleFunctions() {
  return {Positional("msg", Msg),
          Positional("getConfig", GetConfig),
          {"setConfig", WithKeywords(SetConfig), METH_VARARGS | METH_KEYWORDS, nullptr},
          Positional("getConfigAsList", GetConfigAsList),
          Positional("reloadConfig", ReloadConfig),
          Positional("setClipboardText", SetClipboard),
          Positional("getClipboardText", GetClipboard),
          Positional("stopSpeech", StopSpeech),
          Positional("say", Say),
          Positional("braille", Braille),
          Positional("include", Include),
          Positional("loadExtension", LoadExtension),
          Positional("loadTranslation", LoadTranslation),
          Positional("isUIThread", IsUIThreadFunction),
          Positional("preg_replace", PregReplace),
          Positional("sysPrint", SysPrint),
          Positional("sysRead", SysRead)};
}
