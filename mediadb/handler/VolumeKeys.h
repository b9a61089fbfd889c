#pragma once
// How the database names a volume: its location kind (1 fixed disk, 2
// removable disk, 3 CD or DVD, 4 network share, 0 none of these) and its key
// text (the drive "C:" for kinds 1 to 3, the network root for kind 4).

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfo;

int LocationOfDriveType(LONG driveType);
// The Windows drive type of a location kind; 0 for a kind outside 1 to 4.
LONG DriveTypeOfLocation(int location);
int LocationOfPath(const char* path);
// False for location kind 0.
BOOL GetVolumeKey(CString& key, int& location, const CFileInfo& record);
// The database media-type flag of a media class: 1 audio, 2 video, 4
// picture, 8 play list, 0 any other.
int MediaClassToTypeMask(UINT mediaClass);
