#pragma once
// The explorer's pseudo roots and the tests it makes on path texts. A
// pseudo root names no folder: the drive list, the network root, the media
// servers, the work history and a database result.

#include "platform/base/WinTypes.h"

class CFileInfo;

inline constexpr const char* kDriveListPath = "DRIVELIST\\";
inline constexpr const char* kUNCRootPath = "UNC_ROOT\\";
inline constexpr const char* kUPnPPath = "upnp://";
inline constexpr const char* kWorkHistoryPath = "wrkhistlist\\";
inline constexpr const char* kDatabasePath = "database\\";

bool IsDriveListPath(const char* path);
// Ignoring case.
bool IsUNCRootPath(const char* path);
bool IsUPnPPath(const char* path);
bool IsWorkHistoryPath(const char* path);
// None of the drive list, the media servers, the work history and the
// network root.
bool IsRealExplorerPath(const char* path);
// One of ".alb", ".cue", ".m3x", ".m3u", ".plr", ".pls", ".plv", any case.
bool IsPlaylistExtension(const char* path);
bool IsPlaylistRecord(const CFileInfo& record);
// A root with a drive number: a drive's root or a UNC share's.
bool IsDriveRootPath(const char* path);
bool IsDesktopFolder(const char* path);
// The shared documents, the desktop, or a pseudo root.
bool IsSpecialLocation(const char* path);
// A file the explorer lists: its extension is one the program offers, or a
// presentation, which the player beside the program opens. A ".dat" file
// counts only without a drive or on a Video CD; ".cda" tracks come from the
// audio CD, never from a folder listing.
bool IsBrowsableMediaFile(const char* name);
// A presentation (".gvp"), by its name.
bool IsPresentationFile(const char* name);

// Registers the explorer's path tests with the file model (a pseudo root is
// no ordinary path, and it and the special folders are special).
void RegisterExplorerPathTests();
void UnregisterExplorerPathTests();
