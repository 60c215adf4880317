// The window object's sounds: playSound, beep and messageBeep, on the calling thread.
#include "app/script/window/py_window.hpp"
#include "core/script/py_binding.hpp"
#include "core/win32/system_function.hpp"
#include <windows.h>
#include <mmsystem.h>

namespace {
using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);

// winmm is loaded by the first sound: a start-up that plays none does not load it and the sound
// drivers it brings up.
PlaySoundFunction PlaySoundEntry() {
  static const PlaySoundFunction entry = SystemFunction<PlaySoundFunction>(L"winmm.dll", "PlaySoundW");
  return entry;
}

PyObject* PlaySoundFile(PyObject*, PyObject* args) {
  PyObject* a;
  std::wstring file;
  if (!PyArg_ParseTuple(args, "O", &a) || !Convert(a, file)) return nullptr;
  // Asynchronous, and without SND_NODEFAULT: a missing file plays the default sound.
  if (PlaySoundFunction play = PlaySoundEntry()) play(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC);
  Py_RETURN_NONE;
}

PyObject* BeepTone(PyObject*, PyObject* args) {
  PyObject *a, *b;
  int frequency = 0, duration = 0;
  ConversionErrors errors;
  if (!PyArg_ParseTuple(args, "OO", &a, &b) || errors(Convert(b, duration))(Convert(a, frequency)).Raised())
    return nullptr;
  return PyLong_FromLong(Beep(static_cast<DWORD>(frequency), static_cast<DWORD>(duration)));
}

PyObject* MessageBeepSound(PyObject*, PyObject* args) {
  PyObject* a;
  int type = 0;
  if (!PyArg_ParseTuple(args, "O", &a) || !Convert(a, type)) return nullptr;
  return PyLong_FromLong(MessageBeep(static_cast<UINT>(type)));
}
}  // namespace

std::vector<PyMethodDef> WindowSoundMethods() {
  return {{"playSound", PlaySoundFile, METH_VARARGS, nullptr},
          {"beep", BeepTone, METH_VARARGS, nullptr},
          {"messageBeep", MessageBeepSound, METH_VARARGS, nullptr}};
}
