#pragma once
// What the link actions of skinned tooltips and the news feed may open. The
// texts come from skins and downloaded news, so the shell opens only web
// addresses, and the "program file" actions only files that lie inside the
// program folder.
#include <string>

namespace linktargets {

// True for an "http://" or "https://" address (any case) without blanks or
// control characters.
bool IsWebAddress(const char* text);
// The drive-form path of `relative` under `programFolder` (drive form, no
// trailing backslash) when it names an existing file inside that folder once
// "..", "." and links are resolved; false otherwise.
bool ResolveProgramFile(const std::string& programFolder, const char* relative, std::string& drivePath);

}  // namespace linktargets
