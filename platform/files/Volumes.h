#pragma once
// Drives and volumes as the drive map lays them out (see DriveMap.h).

#include "platform/base/WinTypes.h"
#include "platform/files/DriveMap.h"

constexpr DWORD FILE_CASE_SENSITIVE_SEARCH = 0x00000001;
constexpr DWORD FILE_CASE_PRESERVED_NAMES = 0x00000002;
constexpr DWORD FILE_UNICODE_ON_DISK = 0x00000004;
constexpr DWORD FILE_READ_ONLY_VOLUME = 0x00080000;

// `rootPathName` is "X:\", "X:" or "\\server\share\"; null means the
// current drive. Anything else is DRIVE_NO_ROOT_DIR.
UINT GetDriveType(LPCSTR rootPathName);
BOOL GetVolumeInformation(LPCSTR rootPathName, LPSTR volumeNameBuffer, DWORD volumeNameSize,
                          LPDWORD volumeSerialNumber, LPDWORD maximumComponentLength, LPDWORD fileSystemFlags,
                          LPSTR fileSystemNameBuffer, DWORD fileSystemNameSize);
DWORD GetLogicalDrives();
// "C:\<NUL>D:\<NUL><NUL>"; the length without the last NUL, or the size
// needed when the buffer is too small.
DWORD GetLogicalDriveStrings(DWORD bufferLength, LPSTR buffer);
BOOL GetDiskFreeSpaceEx(LPCSTR directoryName, ULARGE_INTEGER* freeBytesAvailableToCaller,
                        ULARGE_INTEGER* totalNumberOfBytes, ULARGE_INTEGER* totalNumberOfFreeBytes);
// The cluster counts saturate at 32 bits, as on large Windows volumes.
BOOL GetDiskFreeSpace(LPCSTR rootPathName, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                      LPDWORD numberOfFreeClusters, LPDWORD totalNumberOfClusters);

// The network name of a path on a network drive ("Z:\a" on a mount of
// //server/share gives "\\server\share\a", see UncRootOf). Returns NO_ERROR,
// ERROR_NOT_CONNECTED for a path that is not on a network drive,
// ERROR_MORE_DATA with the size needed in `bufferSize`, or
// ERROR_NOT_SUPPORTED for another level than UNIVERSAL_NAME_INFO_LEVEL.
// The last error is not set.
constexpr DWORD UNIVERSAL_NAME_INFO_LEVEL = 1;
constexpr DWORD REMOTE_NAME_INFO_LEVEL = 2;
struct UNIVERSAL_NAME_INFO {
  LPSTR lpUniversalName;
};
using UNIVERSAL_NAME_INFOA = UNIVERSAL_NAME_INFO;
DWORD WNetGetUniversalName(LPCSTR localPath, DWORD infoLevel, LPVOID buffer, LPDWORD bufferSize);

inline constexpr auto& WNetGetUniversalNameA = WNetGetUniversalName;
inline constexpr auto& GetDriveTypeA = GetDriveType;
inline constexpr auto& GetVolumeInformationA = GetVolumeInformation;
inline constexpr auto& GetLogicalDriveStringsA = GetLogicalDriveStrings;
inline constexpr auto& GetDiskFreeSpaceExA = GetDiskFreeSpaceEx;
inline constexpr auto& GetDiskFreeSpaceA = GetDiskFreeSpace;
