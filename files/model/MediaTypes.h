#pragma once
// Media type codes, their classes and capability masks, and the services
// that derive a code from a path through the extension table.

#include "platform/base/WinTypes.h"

class CString;

// Media classes of the type codes.
constexpr UINT MediaClassOther = 0;
constexpr UINT MediaClassAudio = 1;
constexpr UINT MediaClassVideo = 2;
constexpr UINT MediaClassPicture = 3;
constexpr UINT MediaClassPlaylist = 4;

// Type codes the file model names in code.
constexpr DWORD FileTypeNone = 0;
constexpr DWORD FileTypeUnknown = 1;
constexpr DWORD FileTypeCdTrack = 2;
constexpr DWORD FileTypeMp3 = 4;
// Audio read through the media importer (.asf among them), Windows Media
// video and audio, and a protected file that cannot be played.
constexpr DWORD FileTypeImportedAudio = 5;
constexpr DWORD FileTypeWmv = 17;
constexpr DWORD FileTypeWma = 26;
constexpr DWORD FileTypeProtected = 32;
constexpr DWORD FileTypeFolder = 25;
constexpr DWORD FileTypePicture = 27;
constexpr DWORD FileTypeEditSideFile = 28;
constexpr DWORD FileTypeRadioStream = 35;
constexpr DWORD FileTypeMediaServer = 36;
constexpr DWORD FileTypeLast = 38;

UINT GetMediaClassOfType(DWORD type);
// Whether the extension table lists the type to the user (media files and
// play lists; not folders or edit side files).
BOOL IsListedType(DWORD type);
DWORD GetCapabilityMaskOfType(DWORD type);

// Type by the extension alone (a full path or a bare file name); never
// touches the disk.
DWORD GetFileTypeOfExtension(const char* path);
// Type of a path; a folder on disk is 25 whatever its name.
DWORD GetFileTypeOfPath(const char* path);

// Open-dialog filter for kind 0 (all files), 1 (audio) or 3 (pictures):
// "<heading>|*.ext;*.ext...". Returns 1 when it holds a pattern; any other
// kind returns 0 and leaves `out` as it was.
BOOL BuildFileFilterString(CString& out, int kind);
