#pragma once
// Whether a path names an existing file that lies inside a folder once "..",
// "." and symbolic links are resolved: for paths taken from outside input
// that may only reach files of one folder.
#include <string>

namespace platform {

// `folder` in drive form; `relative` is taken against it. On success the
// file's drive-form path goes to `drivePath`.
bool ResolveFileInsideFolder(const std::string& folder, const std::string& relative, std::string& drivePath);

}  // namespace platform
