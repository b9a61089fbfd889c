#pragma once
// Linux file names may hold '\' and ':', which a drive path cannot: '\' would
// split the name into folders ("..\victim.mp3" naming a file one folder up)
// and ':' would read as a drive or stream. Such characters are carried inside
// the program as private-use characters (U+F05C, U+F03A, the mapping other
// Windows-on-POSIX layers use) and turned back at the system calls, so the
// file is listed, opened, renamed and deleted as itself. A Linux name that
// already holds one of those private-use characters could not be told apart
// and is not handed out at all.

#include <string>
#include <string_view>

namespace platform {

// The name as the program sees it; false when the Linux name cannot be
// represented (it holds one of the escape characters itself).
bool EscapedName(std::string_view linuxName, std::string& windowsName);

// The Linux name of a name the program holds. Never yields '/', so a name
// never turns into another path.
std::string UnescapedName(std::string_view windowsName);

}  // namespace platform
