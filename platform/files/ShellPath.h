#pragma once
// The shell's path-string helpers, over Windows path text. Only
// PathFileExists and PathIsDirectory look at the disk.

#include "platform/base/WinTypes.h"

BOOL PathIsUNC(LPCSTR path);
// "\\server" alone.
BOOL PathIsUNCServer(LPCSTR path);
// "\\server\share" alone.
BOOL PathIsUNCServerShare(LPCSTR path);
// "\", "X:\", "\\server" and "\\server\share" (with or without a trailing "\").
BOOL PathIsRoot(LPCSTR path);
// A scheme of two or more characters followed by ':' ("http:", "file:").
BOOL PathIsURL(LPCSTR path);
BOOL PathIsSameRoot(LPCSTR path1, LPCSTR path2);
// The first character after the root, or null when the path has none.
LPCSTR PathSkipRoot(LPCSTR path);
// 0-25 for "A:" to "Z:", -1 otherwise.
int PathGetDriveNumber(LPCSTR path);
LPCSTR PathFindFileName(LPCSTR path);
// The last extension of the file name with its dot, or the terminating NUL.
LPCSTR PathFindExtension(LPCSTR path);
void PathRemoveExtension(LPSTR path);
// Appends `extension` (".exe" when null) to `path`, a buffer of MAX_PATH
// characters, unless the file name already has an extension. False when the
// result would not fit.
BOOL PathAddExtension(LPSTR path, LPCSTR extension);
// "A:\" to "Z:\" for drive numbers 0 to 25 into `root` (at least 4
// characters); another number leaves `root` as it is. Returns `root`.
LPSTR PathBuildRoot(LPSTR root, int drive);
// Resolves "." and ".." elements into `out` (MAX_PATH characters); ".." never
// climbs above the root. False when the result does not fit.
BOOL PathCanonicalize(LPSTR out, LPCSTR path);
// The common leading run of whole elements, compared without regard to case;
// returns its length and, with `out`, copies it (MAX_PATH characters).
int PathCommonPrefix(LPCSTR path1, LPCSTR path2, LPSTR out);
// The relative path from `from` to `to` (".\x" or "..\x"); false when the
// two do not share a root. A `from` that is not a folder counts from its folder.
BOOL PathRelativePathTo(LPSTR out, LPCSTR from, DWORD attributesFrom, LPCSTR to, DWORD attributesTo);
BOOL PathFileExists(LPCSTR path);
// FILE_ATTRIBUTE_DIRECTORY for an existing folder, else FALSE.
BOOL PathIsDirectory(LPCSTR path);

inline constexpr auto& PathIsUNCA = PathIsUNC;
inline constexpr auto& PathIsRootA = PathIsRoot;
inline constexpr auto& PathIsURLA = PathIsURL;
inline constexpr auto& PathGetDriveNumberA = PathGetDriveNumber;
inline constexpr auto& PathRemoveExtensionA = PathRemoveExtension;
inline constexpr auto& PathAddExtensionA = PathAddExtension;
inline constexpr auto& PathBuildRootA = PathBuildRoot;
inline constexpr auto& PathIsSameRootA = PathIsSameRoot;
inline constexpr auto& PathCanonicalizeA = PathCanonicalize;
inline constexpr auto& PathFileExistsA = PathFileExists;
inline constexpr auto& PathIsDirectoryA = PathIsDirectory;
