#pragma once
// The paths a user sees and types. Inside, the program keeps drive form
// (`C:\home\ann\Pictures`); on screen it is the Linux form
// (`/home/ann/Pictures`), and what the user types in a path field is taken in
// either form, or from the home folder (`~`, `~/Pictures`). Every field,
// title and message that shows or takes a path goes through this pair, so
// that no drive letter or backslash reaches the screen.

#include <string>
#include <string_view>

namespace platform {

// The Linux form of a drive-form path: its file as the file functions would
// open it, with a trailing separator kept. A share that no mount holds is
// shown as the desktop names it (`smb://server/share/a`); what cannot be
// converted (a drive letter that is not mapped) keeps its text with '/' for
// '\', so no backslash reaches the screen.
std::string ShownPath(std::string_view drivePath);

// The name a user sees for a volume whose root is `rootDrivePath` (`D:\`):
// its label beside the folder it is mounted on (`STICK (/media/ann/STICK)`),
// or the folder alone when it has no label (`/`). A drive letter is no name
// on this system.
std::string ShownDriveName(std::string_view label, std::string_view rootDrivePath);

// The drive form of what a user typed: `/…`, `~`, `~/…`, `smb://…`, or drive
// form as it stands (`D:\DCIM`, `\\server\share`). Blanks around the text are
// dropped; a trailing separator is kept. Anything else (a bare name) is
// returned as typed, for the caller to take as it always has.
std::string TypedDrivePath(std::string_view typed);

// A message or a title with every path in it shown in Linux form. A path
// starts with a drive (`C:\`) or a share (`\\server`) after a blank, a
// quote or a bracket, and runs to the end of its line or to the quote that
// opened it: names hold blanks, so the words after a path on its line are
// taken along, which changes nothing in them but their backslashes.
std::string ShownText(std::string_view text);

}  // namespace platform
