#pragma once
// The files of a folder that match a mask, as full paths in name order
// without case: the order slideshows and setup lists go through them.

#include <string>
#include <vector>

namespace RvOSAL {

// `folder` ends with a backslash; sub-folders are left out. Empty when the
// folder is missing or holds no match.
std::vector<std::string> ListFilesSorted(const std::string& folder, const char* mask);

}  // namespace RvOSAL
