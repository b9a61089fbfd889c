#pragma once
// The folder-relative path that an entry's stored name stands for, or the
// refusal of a name that would leave the folder.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The components of `storedName` ('/' and '\' both separate; "." is
// dropped, ".." removes the component before it). False for an empty name,
// an absolute one, one that starts with a drive ("C:"), one that climbs
// above the folder, and one with a component that no file system here can
// hold (a NUL byte or a colon, which Windows tools take for a drive).
bool SafeEntryComponents(std::string_view storedName, std::vector<std::string>& components);

}  // namespace platform
