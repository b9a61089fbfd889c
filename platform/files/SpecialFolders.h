#pragma once
// The shell's special folders, taken from the XDG folders of the desktop:
// application data is $XDG_CONFIG_HOME, local application data
// $XDG_DATA_HOME, the all-users data $LUMIRA_COMMON_DIR or
// $XDG_DATA_HOME/lumira/common, documents, pictures, music, videos, desktop
// and templates the XDG user folders (user-dirs.dirs). Folders that have no
// counterpart here (start menu, cookies, the Windows folder, ...) are not
// found, as a virtual folder is not on Windows.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

constexpr int CSIDL_DESKTOP = 0x00;
constexpr int CSIDL_PERSONAL = 0x05;
constexpr int CSIDL_FAVORITES = 0x06;
constexpr int CSIDL_MYMUSIC = 0x0D;
constexpr int CSIDL_MYVIDEO = 0x0E;
constexpr int CSIDL_DESKTOPDIRECTORY = 0x10;
constexpr int CSIDL_DRIVES = 0x11;
constexpr int CSIDL_NETWORK = 0x12;
constexpr int CSIDL_NETHOOD = 0x13;
constexpr int CSIDL_FONTS = 0x14;
constexpr int CSIDL_TEMPLATES = 0x15;
constexpr int CSIDL_COMMON_STARTMENU = 0x16;
constexpr int CSIDL_COMMON_PROGRAMS = 0x17;
constexpr int CSIDL_COMMON_STARTUP = 0x18;
constexpr int CSIDL_APPDATA = 0x1A;
constexpr int CSIDL_LOCAL_APPDATA = 0x1C;
constexpr int CSIDL_INTERNET_CACHE = 0x20;
constexpr int CSIDL_COOKIES = 0x21;
constexpr int CSIDL_COMMON_APPDATA = 0x23;
constexpr int CSIDL_WINDOWS = 0x24;
constexpr int CSIDL_SYSTEM = 0x25;
constexpr int CSIDL_PROGRAM_FILES = 0x26;
constexpr int CSIDL_MYPICTURES = 0x27;
constexpr int CSIDL_PROFILE = 0x28;
constexpr int CSIDL_PROGRAM_FILES_COMMON = 0x2B;
constexpr int CSIDL_COMMON_TEMPLATES = 0x2D;
constexpr int CSIDL_COMMON_DOCUMENTS = 0x2E;
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr int CSIDL_FLAG_MASK = 0xFF00;

// Fills `path` (MAX_PATH characters) with the folder in drive form, without a
// trailing backslash. With `create`, a missing folder is made.
BOOL SHGetSpecialFolderPath(HWND owner, LPSTR path, int csidl, BOOL create);
HRESULT SHGetFolderPath(HWND owner, int csidl, HANDLE token, DWORD flags, LPSTR path);
inline constexpr auto& SHGetSpecialFolderPathA = SHGetSpecialFolderPath;
inline constexpr auto& SHGetFolderPathA = SHGetFolderPath;

namespace platform {

// The Linux folder of a special folder; empty when it has none here.
std::string SpecialLinuxFolder(int csidl);
// The desktop's shared data and configuration folders as Linux paths, most
// important first: $XDG_DATA_DIRS (else /usr/local/share and /usr/share) and
// $XDG_CONFIG_DIRS (else /etc/xdg). Relative entries are no part of them.
std::vector<std::string> DesktopDataFolders();
std::vector<std::string> DesktopConfigFolders();
// A Linux path as a user types it: "~" and "~/..." stand for the home
// folder, as in a shell; any other path (also "~name/...") is returned as
// given.
std::string ExpandHomeFolder(std::string_view typed);
// $TMPDIR when it names a folder by its whole path, else /tmp.
std::string TemporaryLinuxFolder();
// The user's own temporary folder, what GetTempPath answers: "lumira-<uid>"
// in TemporaryLinuxFolder(), mode 0700, owned by the user and no link (a
// folder of that name that is not, another user's say, is never used: the
// user's local data folder then holds "lumira/tmp"). Copies of the user's
// photos made there are no one else's to read. Empty when none can be made.
std::string PrivateTemporaryLinuxFolder();
// The folders of the running program (platform/base/ProgramFile.h), in
// drive form without a trailing backslash, never written to: the programs'
// own folder (where the programs find each other), the folder of the
// program's data, and that of the libraries it loads by name.
std::string GetProgramFolder();
std::string GetProgramDataFolder();
std::string GetProgramModuleFolder();

}  // namespace platform
