#pragma once
// The drive letters the program sees. `C:` is the Linux root. Every optical
// drive holds a letter from `D:` on while it exists, with or without a disc,
// as a Windows CD drive does; a disc mounted from it takes that letter. Then
// mounted removable, optical and network volumes (/media/*, /media/*/*,
// /run/media/*/*, /mnt/*) get the next letters in mount-table order. The
// table is read again whenever the mount table changes (or Invalidate is
// called after a device event), so a stick plugged in while the program runs
// gets its letter at the next path conversion.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

constexpr UINT DRIVE_UNKNOWN = 0;
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;
constexpr UINT DRIVE_CDROM = 5;
constexpr UINT DRIVE_RAMDISK = 6;

namespace platform {

struct DriveInfo {
  char letter = 'C';
  std::string mountPoint;  // Linux folder the drive's root stands for
  std::string source;      // device or network source from the mount table
  std::string fsType;
  UINT type = DRIVE_UNKNOWN;
  std::string label;
  DWORD serial = 0;
  // The serial is the file system's UUID folded, not a stand-in made from
  // the device's name.
  bool serialFromUuid = false;
  // An optical drive: `device` is its device node, `medium` whether a disc
  // is in it. An audio disc is a medium without files (no mount point).
  bool optical = false;
  bool medium = true;
  std::string device;
};

// An optical drive as the device manager (udev) reports it.
struct OpticalDevice {
  std::string device;  // device node; matched against mount sources
  bool medium = false;
  std::string label;  // of the disc, when one is in the drive
};

// Where the mount table comes from. Tests point it at a file of their own
// and at a root prefix under which /media, /mnt, /run/media and /dev/disk
// are looked for, so that a fake stick can be "mounted" in a temp folder.
struct MountSource {
  MountSource() = default;
  MountSource(std::string file, std::string rootFolder = {}) : mountsFile(std::move(file)), root(std::move(rootFolder)) {}

  std::string mountsFile = "/proc/self/mounts";
  std::string root;  // empty: the real root
  // The optical drives; unset: asked of udev (ID_CDROM block devices), or
  // none under a root of the test's own.
  std::optional<std::vector<OpticalDevice>> opticalDrives;
};

class DriveMap {
 public:
  // The one map the file functions use.
  static DriveMap& Instance();

  explicit DriveMap(MountSource source = {});
  ~DriveMap();
  DriveMap(const DriveMap&) = delete;
  DriveMap& operator=(const DriveMap&) = delete;

  // Replaces the mount-table source and rereads it.
  void SetSource(MountSource source);
  // Rereads the drives at the next use: a disc was inserted or ejected
  // without a change of the mount table.
  void Invalidate();
  // The optical drives of an injected source; tests insert and eject discs
  // through it. Does nothing for a source that asks udev.
  void SetOpticalDrives(std::vector<OpticalDevice> drives);

  // All drives, C: first; rereads the mount table when it changed.
  std::vector<DriveInfo> Drives();
  std::optional<DriveInfo> Drive(char letter);
  // The drive whose mount point is the longest prefix of `linuxPath`
  // (absolute, normalised); C: when no volume holds it.
  DriveInfo DriveOfLinuxPath(std::string_view linuxPath);
  // A network mount of \\server\share, if one exists.
  std::optional<DriveInfo> DriveOfShare(std::string_view server, std::string_view share);
  // The network mount that holds \\server\share followed by `rest` (folders
  // below the share, '\' or '/' separated). An SMB mount of a folder below
  // the share holds only what lies in that folder, and the mount naming the
  // longest part of the path wins. `inside` receives the folders of `rest`
  // below the mount's root, '\' separated.
  std::optional<DriveInfo> DriveOfUncPath(std::string_view server, std::string_view share, std::string_view rest,
                                          std::string& inside);

 private:
  void RefreshIfChanged();
  void Load();
  bool Changed();

  std::mutex mutex_;
  MountSource source_;
  std::vector<DriveInfo> drives_;
  bool loaded_ = false;
  int procFd_ = -1;
  long long stamp_[3] = {0, 0, 0};
};

// Folds a file system's UUID text into the 32-bit volume serial: FAT's
// 8-digit id is the serial itself, NTFS's 16-digit id keeps its low half as
// Windows shows it, longer ids are XOR-folded.
DWORD FoldVolumeSerial(std::string_view uuid);

// The UNC name of a network drive's root: "\\server\share" and the folders
// below the share that the mount names, for an SMB source; for an NFS or
// sshfs export the last folder of the export stands for the share, as in
// DriveOfShare. Empty for other drives.
std::string UncRootOf(const DriveInfo& drive);

}  // namespace platform
