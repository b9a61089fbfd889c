#pragma once
// The program's arguments after the start-up ini filter: a first argument
// that names a start-up ini is replaced by the command line the ini carries
// (its start path and its switches); every other argument stays as given.

#include <string>
#include <vector>

// `arguments` without the program's own name. Paths in the result are Linux
// paths, as on the program's own command line.
std::vector<std::string> ApplyStartupIni(const std::vector<std::string>& arguments);
