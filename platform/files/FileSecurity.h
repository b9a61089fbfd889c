#pragma once
// What the program needs of Linux file ownership beyond the Win32 file
// functions: permission bits (the stand-in for access lists), symbolic
// links, which a tree walk must treat as themselves, and whole folder trees.
// Paths are in drive form, as everywhere above the platform; each function
// fails (with the thread's last error set) when a path does not convert.

#include <string>
#include <string_view>

namespace platform {

// The permission bits (rwx of owner, group and others, plus the set-id and
// sticky bits) of the file or folder at `path`, following links.
bool GetFilePermissions(std::string_view path, unsigned& bits);
// Replaces the permission bits of the file or folder at `path`.
bool SetFilePermissions(std::string_view path, unsigned bits);

// Whether `path` itself is a symbolic link (whatever it points at, if at all).
bool IsSymbolicLink(std::string_view path);
// Deletes the link at `path` without touching what it points at; false when
// `path` is no link.
bool RemoveSymbolicLink(std::string_view path);
// `path` with every link on its way resolved, in drive form. A tail that does
// not exist yet is kept as given.
bool ResolvedPath(std::string_view path, std::string& resolved);
// Makes `link` a symbolic link to `target` (both in drive form), replacing
// a link or file there in one step; true at once when it already points there.
bool PointLinkAt(std::string_view link, std::string_view target);

// Makes the folder `path` and every missing folder above it, each with
// `mode` (less the umask); folders that exist keep theirs. True when the
// folder exists afterwards.
bool CreateFolderTree(std::string_view path, unsigned mode = 0777);

}  // namespace platform
