#pragma once
// Modules the platform serves itself: a name the program loads as a
// library ("USER32.DLL", "RICHED20.DLL") whose entry points are functions
// of the platform layer. LoadLibrary gives a counted handle for them,
// GetProcAddress their entry points, FreeLibrary counts down; the layer
// that provides the functions registers them.

#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

// Adds the module (by name, compared without case and with or without
// ".dll") and its entry points; registering a name again adds entries.
void RegisterBuiltInModule(const char* name, const std::vector<std::pair<const char*, FARPROC>>& entries);

namespace builtin {
// For the module functions: the module of that name, null when none is built in.
HMODULE Find(const std::string& name);
bool IsBuiltIn(HMODULE module);
// Counts a load; FALSE when the handle is not one of them.
bool AddReference(HMODULE module);
bool Release(HMODULE module);
bool Loaded(HMODULE module);
FARPROC Entry(HMODULE module, const char* name);
std::string Name(HMODULE module);
}  // namespace builtin

}  // namespace platform
