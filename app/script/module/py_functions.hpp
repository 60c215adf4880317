// The functions of the module morvix, in the order the module lists them.
#pragma once
#include "core/abi/python34.hpp"
#include <vector>

// The entries without the closing null entry.
std::vector<PyMethodDef> ModuleFunctions();
