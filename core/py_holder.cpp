/*
 * Keeps counted references to script objects for native code and makes a page's script object on
 * first request. Copying adds a reference and destruction drops one, each under the interpreter
 * lock, while reset adopts a reference the caller already owns. GetPyData stores what the factory
 * made through reset, then returns one more reference that its caller must release.
 */
#include "core/page.hpp"
#include "core/page_internal.hpp"
#include "core/python34.hpp"

namespace {
// References change only under the interpreter lock; without an interpreter there can be no
// script object to hold.
void AddRef(_object* object) {
  if (!object || !Py_IsInitialized()) return;
  PyGILState_STATE gil = PyGILState_Ensure();
  Py_INCREF(object);
  PyGILState_Release(gil);
}

void Release(_object* object) {
  if (!object || !Py_IsInitialized()) return;
  PyGILState_STATE gil = PyGILState_Ensure();
  Py_DECREF(object);
  PyGILState_Release(gil);
}
}  // namespace

PyObjectHolder::PyObjectHolder(const PyObjectHolder& other) : object(other.object) { AddRef(object); }

PyObjectHolder& PyObjectHolder::operator=(const PyObjectHolder& other) {
  if (this != &other) {
    // Supplies the reference that reset adopts.
    AddRef(other.object);
    reset(other.object);
  }
  return *this;
}

PyObjectHolder::~PyObjectHolder() { Release(object); }

void PyObjectHolder::reset(_object* owned) {
  _object* old = object;
  // Replaced before the old reference goes, because that release can run script code that reaches
  // this holder.
  object = owned;
  Release(old);
}

_object* Page::GetPyData() {
  _object* held = scriptObject.get();
  bool stale = !held || held == Py_None || held == Py_False;
  if (stale) {
    if (!pageScriptObjectFactory) return nullptr;
    PagePtr self = shared_from_this();
    _object* created = pageScriptObjectFactory(self);
    if (!created) return nullptr;
    scriptObject.reset(created);
  }
  AddRef(scriptObject.get());
  return scriptObject.get();
}
