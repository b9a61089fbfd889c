#pragma once
// The border between the program's Windows paths and Linux paths. Inside,
// paths keep drive letters, backslashes and UNC names; these functions turn
// them into Linux paths for the system calls, and turn Linux paths that come
// from outside (command line, drag and drop, file chooser) into drive form.

#include <string>
#include <string_view>

namespace platform {

// The full, normalised Windows form of `path`: "X:\a\b" or "\\server\share\a".
// Relative and drive-relative paths are taken against the current folder;
// "." and ".." are resolved; '/' counts as a separator; "\\?\" is dropped.
// A trailing separator is kept. False (ERROR_INVALID_NAME) for an empty or
// malformed path.
bool FullWindowsPath(std::string_view path, std::string& full);

// The one drive form of a Linux path: the letter of the volume whose mount
// point is its longest prefix, else C:. A relative path is taken against the
// current folder.
std::string ToDrivePath(std::string_view linuxPath);

// The Linux path of a Windows path (drive form, UNC or relative). False with
// ERROR_PATH_NOT_FOUND for a drive letter that is not mapped, ERROR_BAD_NETPATH
// for a UNC name with no mount of that share, ERROR_INVALID_NAME for a
// malformed path.
bool ToLinuxPath(std::string_view windowsPath, std::string& linuxPath);

// As ToLinuxPath, then every component that does not exist in the exact case
// is looked up case-insensitively in its folder. What does not exist at all
// is kept as given, so the result also serves for files about to be made.
bool ResolveLinuxPath(std::string_view windowsPath, std::string& linuxPath);

// Whether two Windows paths name the same file as the file functions would
// open it: the same spelling, another case of a name that resolves to the
// same entry, or two spellings of a name that does not exist yet. Two files
// whose names differ only in case are two files.
bool IsSameResolvedPath(std::string_view a, std::string_view b);

// The process's current folder, as a Linux path.
std::string CurrentLinuxFolder();

// For objects that convert paths from their destructors at exit (a usage
// counter writing its count): called from their constructor, it makes the
// drive map and the folder-name index first, so that those are destroyed
// after them.
void KeepPathConversionForExit();

}  // namespace platform
