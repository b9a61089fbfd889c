#pragma once
// A new file under a name nobody else can predict or take over: made
// exclusively (never an existing file or a link planted in its place) and
// readable by the user only, for files left in shared folders such as the
// temporary folder.

#include <string>

namespace platform {

// Creates the empty file "<prefix><six random characters><suffix>" in the
// Linux folder `folder`; its Linux path, or empty on failure.
std::string CreateUniqueFile(const std::string& folder, const std::string& prefix, const std::string& suffix);

}  // namespace platform
