/*
 * Answers the Windows volume and disk-space calls from the drive map and statvfs. The drive type
 * and volume information start from a root path, which DriveOfRoot looks up in DriveMap, while the
 * two free-space calls accept a folder and go through FreeSpaceOf. The drive mask and the drive
 * list are built directly from the map's drives. Null output pointers are skipped, so a caller can
 * ask for just the values it needs.
 */
#include "platform/files/Volumes.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/base/WinError.h"
#include "platform/files/FileSupport.h"
#include "platform/files/FoldCase.h"
#include "platform/files/PathConversion.h"

using namespace platform;

namespace {

// The drive a root path names; nullopt for what is not a root.
std::optional<DriveInfo> DriveOfRoot(LPCSTR root) {
  // A null root stands for the current folder's drive: the first three characters of "C:\home\ann"
  // are "C:\".
  std::string text = root ? std::string(root) : ToDrivePath(CurrentLinuxFolder()).substr(0, 3);
  std::replace(text.begin(), text.end(), '/', '\\');
  // The size is tested first, which keeps the indexing in range. "C:", "C:\" and "C:/" are roots,
  // "C:\DCIM" is not.
  if ((text.size() == 2 || (text.size() == 3 && text[2] == '\\')) && text[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(text[0])))
    return DriveMap::Instance().Drive(text[0]);
  if (text.rfind("\\\\", 0) == 0) {
    while (text.size() > 2 && text.back() == '\\') text.pop_back();
    // In "\\server\share" the cut is at 8, giving "server" and "share". A server alone, or a
    // further folder after the share, is not a root.
    const size_t cut = text.find('\\', 2);
    if (cut == std::string::npos || text.find('\\', cut + 1) != std::string::npos) return std::nullopt;
    return DriveMap::Instance().DriveOfShare(text.substr(2, cut - 2), text.substr(cut + 1));
  }
  return std::nullopt;
}

// Windows names for the file systems a program may show or test.
std::string FileSystemName(const std::string& type) {
  if (type == "vfat" || type == "msdos") return "FAT32";
  // FUSE drivers for block devices, ntfs-3g among them, report "fuseblk", so the name alone does
  // not tell which file system lies beneath.
  if (type == "ntfs" || type == "ntfs3" || type == "fuseblk") return "NTFS";
  if (type == "exfat") return "exFAT";
  if (type == "iso9660") return "CDFS";
  if (type == "udf") return "UDF";
  std::string name = type;
  std::transform(name.begin(), name.end(), name.begin(), [](char c) { return AsciiUpper(c); });
  return name;
}

bool CopyInto(const std::string& text, LPSTR buffer, DWORD size) {
  if (!buffer) return true;
  // An equal size is too small because of the closing NUL: a label of 5 characters needs 6.
  // Nothing is written then.
  if (size <= text.size()) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

bool FreeSpaceOf(LPCSTR directory, struct statvfs& vfs) {
  std::string path;
  if (directory) {
    if (!LinuxPathOf(directory, path)) return false;
  } else {
    path = CurrentLinuxFolder();
  }
  if (::statvfs(path.c_str(), &vfs) != 0) {
    FailFromErrno(path);
    return false;
  }
  return true;
}

}  // namespace

UINT GetDriveType(LPCSTR rootPathName) {
  const auto drive = DriveOfRoot(rootPathName);
  return drive ? drive->type : DRIVE_NO_ROOT_DIR;
}

BOOL GetVolumeInformation(LPCSTR rootPathName, LPSTR volumeNameBuffer, DWORD volumeNameSize,
                          LPDWORD volumeSerialNumber, LPDWORD maximumComponentLength, LPDWORD fileSystemFlags,
                          LPSTR fileSystemNameBuffer, DWORD fileSystemNameSize) {
  const auto drive = DriveOfRoot(rootPathName);
  // The length picks the error: "C:\DCIM" gives ERROR_DIR_NOT_ROOT, an unmapped "Q:\" gives
  // ERROR_INVALID_DRIVE. An unknown share is longer than 3 and so gets the first.
  if (!drive) return Fail(rootPathName && std::strlen(rootPathName) > 3 ? ERROR_DIR_NOT_ROOT : ERROR_INVALID_DRIVE);
  // Handled before statvfs, which needs a mount point to ask about.
  if (drive->optical && drive->mountPoint.empty()) {
    // An empty drive has no volume; an audio disc is a volume without files.
    if (!drive->medium) return Fail(ERROR_NOT_READY);
    if (!CopyInto(drive->label, volumeNameBuffer, volumeNameSize) ||
        !CopyInto("CDFS", fileSystemNameBuffer, fileSystemNameSize))
      return Fail(ERROR_BAD_LENGTH);
    if (volumeSerialNumber) *volumeSerialNumber = drive->serial;
    if (maximumComponentLength) *maximumComponentLength = 110;
    if (fileSystemFlags) *fileSystemFlags = FILE_CASE_PRESERVED_NAMES | FILE_READ_ONLY_VOLUME;
    return TRUE;
  }
  struct statvfs vfs {};
  if (::statvfs(drive->mountPoint.c_str(), &vfs) != 0) return Fail(ERROR_NOT_READY);
  // The label is copied first, so it may already be in its buffer when the second copy fails with
  // ERROR_BAD_LENGTH.
  if (!CopyInto(drive->label, volumeNameBuffer, volumeNameSize) ||
      !CopyInto(FileSystemName(drive->fsType), fileSystemNameBuffer, fileSystemNameSize))
    return Fail(ERROR_BAD_LENGTH);
  if (volumeSerialNumber) *volumeSerialNumber = drive->serial;
  if (maximumComponentLength) *maximumComponentLength = static_cast<DWORD>(std::min<unsigned long>(vfs.f_namemax, 255));
  if (fileSystemFlags) {
    *fileSystemFlags = FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK;
    if (vfs.f_flag & ST_RDONLY) *fileSystemFlags |= FILE_READ_ONLY_VOLUME;
  }
  return TRUE;
}

DWORD GetLogicalDrives() {
  DWORD mask = 0;
  // 'A' is bit 0, so drives C and D give 4 + 8 = 12.
  for (const DriveInfo& d : DriveMap::Instance().Drives()) mask |= 1u << (d.letter - 'A');
  return mask;
}

DWORD GetLogicalDriveStrings(DWORD bufferLength, LPSTR buffer) {
  std::string list;
  for (const DriveInfo& d : DriveMap::Instance().Drives()) {
    list += d.letter;
    list += ":\\";
    list += '\0';
  }
  // For "C:\" and "D:\" the list holds 8 characters with their NULs. A short buffer returns 9, the
  // size needed with the final NUL; success returns 8, so a result above bufferLength means
  // nothing was copied.
  if (!buffer || bufferLength < list.size() + 1) return static_cast<DWORD>(list.size() + 1);
  std::memcpy(buffer, list.data(), list.size());
  buffer[list.size()] = '\0';
  return static_cast<DWORD>(list.size());
}

BOOL GetDiskFreeSpaceEx(LPCSTR directoryName, ULARGE_INTEGER* freeBytesAvailableToCaller,
                        ULARGE_INTEGER* totalNumberOfBytes, ULARGE_INTEGER* totalNumberOfFreeBytes) {
  struct statvfs vfs {};
  if (!FreeSpaceOf(directoryName, vfs)) return FALSE;
  // statvfs counts its blocks in units of f_frsize; f_bsize serves only when that is zero.
  const unsigned long long unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
  // f_bavail leaves out blocks reserved for privileged users, which f_bfree includes, so this
  // value can be the smaller one.
  if (freeBytesAvailableToCaller) freeBytesAvailableToCaller->QuadPart = unit * vfs.f_bavail;
  if (totalNumberOfBytes) totalNumberOfBytes->QuadPart = unit * vfs.f_blocks;
  if (totalNumberOfFreeBytes) totalNumberOfFreeBytes->QuadPart = unit * vfs.f_bfree;
  return TRUE;
}

BOOL GetDiskFreeSpace(LPCSTR rootPathName, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                      LPDWORD numberOfFreeClusters, LPDWORD totalNumberOfClusters) {
  struct statvfs vfs {};
  if (!FreeSpaceOf(rootPathName, vfs)) return FALSE;
  const unsigned long long unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
  constexpr unsigned long long kSector = 512;
  // Counts beyond 32 bits stay at the highest DWORD instead of wrapping round to a small number.
  const auto clamp = [](unsigned long long v) { return static_cast<DWORD>(std::min<unsigned long long>(v, 0xFFFFFFFFu)); };
  // A unit of 4096 gives 8 sectors; one below 512 would give 0 and is raised to 1.
  if (sectorsPerCluster) *sectorsPerCluster = clamp(std::max<unsigned long long>(unit / kSector, 1));
  if (bytesPerSector) *bytesPerSector = static_cast<DWORD>(kSector);
  if (numberOfFreeClusters) *numberOfFreeClusters = clamp(vfs.f_bavail);
  if (totalNumberOfClusters) *totalNumberOfClusters = clamp(vfs.f_blocks);
  return TRUE;
}
