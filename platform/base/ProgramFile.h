#pragma once
// Where the running program lives, as Linux paths: the program's data
// (resources, skins, libraries loaded by name) is installed beside it.

#include <string>

namespace platform {

// The executable's Linux path; empty when the system does not tell.
std::string ProgramLinuxFile();

// The executable's folder without a trailing slash; empty when unknown.
std::string ProgramLinuxFolder();

}  // namespace platform
