#pragma once
// The video capture drivers as the video-for-windows query names them:
// driver `index` is the V4L2 device /dev/video<index>, its description the
// name the kernel gives it and its version the driver module's name.

#include "platform/base/WinTypes.h"

// TRUE when capture driver `index` exists; the texts (may be null) are cut
// to their lengths, their zero always inside.
BOOL capGetDriverDescriptionA(WORD index, LPSTR name, int nameLength, LPSTR version, int versionLength);

namespace lumira::media {
// The same over a sysfs "video4linux" class folder of the caller's.
BOOL CaptureDriverDescription(const char* classFolder, WORD index, LPSTR name, int nameLength, LPSTR version,
                              int versionLength);
}  // namespace lumira::media
