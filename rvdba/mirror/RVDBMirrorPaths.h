#pragma once
// Components of the paths the mirrored operations work with: paths in drive
// form with backslashes; folder texts as the rows keep them (\Photos\2005\).

#include <string>

namespace rvdba {

// The last component of a path ("a.jpg" of "C:\x\a.jpg").
std::string LastComponentOf(const std::string& path);
// The path without its last component and separator ("C:\x" of "C:\x\a.jpg").
std::string WithoutLastComponent(const std::string& path);
// The folder part after the root, as given ("\x\" of "C:\x\a.jpg" and of
// "C:\x\"); empty for "C:" or "".
std::string FolderPartOf(const std::string& path);
// The root ("C:" or "\\server\share").
std::string RootOf(const std::string& path);
// Whether the path's last component has a name or an extension (a file).
bool NamesFile(const std::string& path);
// Whether the last component has both a name and an extension ("name.ext").
bool HasTitleAndExtension(const std::string& path);

}  // namespace rvdba
