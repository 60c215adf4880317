// The script type morvix.Page, registered by the library into the scripting module.
#pragma once
#include "core/abi/api.hpp"
#include "core/abi/python34.hpp"

// Readies the type and adds it to module as "Page"; false (and nothing added) when the type
// cannot be readied.
TLM_API bool PyRegister_Page(PyObject* module);
