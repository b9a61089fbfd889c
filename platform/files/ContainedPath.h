#pragma once
// Whether a path names an existing file that lies inside a folder once "..",
// "." and symbolic links are resolved: for paths taken from outside input
// that may only reach files of one folder.
#include <string>
#include <vector>

namespace platform {

// `folder` in drive form; `relative` is taken against it. On success the
// file's drive-form path goes to `drivePath`.
bool ResolveFileInsideFolder(const std::string& folder, const std::string& relative, std::string& drivePath);
// Whether `path` (drive form; the file itself need not exist yet) lies
// inside one of `folders` (drive form) once its existing part is resolved;
// its resolved drive-form path goes to `resolved`.
bool PathInsideFolders(const std::string& path, const std::vector<std::string>& folders, std::string& resolved);
// As PathInsideFolders, for what outside input may read or list: `path` may
// also be one of the folders itself, and no entry between the folder and the
// file is hidden (a name starting with a dot), since a folder that holds
// received files may be the home folder with its configuration and keys.
bool PathVisibleInsideFolders(const std::string& path, const std::vector<std::string>& folders, std::string& resolved);

// The Linux form of `path` (drive form) with its existing part resolved
// (links, "." and ".."), whether or not the file exists; empty when it has
// no Linux form.
std::string ResolvedLinuxPath(const std::string& path);
// Whether an entry of that name (drive form) is there, a dangling link
// included: writing through one would make a file elsewhere.
bool EntryExists(const std::string& path);

}  // namespace platform
