#pragma once
// Path text of device folders, in drive form, for the program and the
// plug-ins alike.

#include <string>

// The text without the backslashes and slashes at its end.
std::string WithoutTrailingSeparators(std::string text);
// `path` with its drive part (and leading separators) replaced by `root`.
std::string PathOnRoot(const std::string& path, std::string root);
