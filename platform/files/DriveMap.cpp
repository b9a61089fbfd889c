/*
 * Builds the table of drive letters from the mount table, the optical drives and the desktop's SMB
 * shares. Each lookup takes mutex_, calls RefreshIfChanged and then reads drives_, so a changed
 * mount shows at the next lookup without a thread of its own. Load gathers the volumes, has
 * Describe fill in type, label and serial, replaces the list and signals the watches of optical
 * roots. C: is the root file system and stands first; the other letters run from D: in the order
 * in which Load finds the volumes.
 */
#include "platform/files/DriveMap.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <libudev.h>

#include "platform/base/NoCase.h"
#include "platform/files/ChangeNotification.h"
#include "platform/files/FileSupport.h"
#include "platform/files/FoldCase.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The first three fields of a mount table line, with source and mount point already unescaped.
struct MountEntry {
  std::string source;
  std::string mountPoint;
  std::string fsType;
};

// The mount table escapes blanks, tabs, newlines and backslashes as \ooo.
std::string UnescapeMountField(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // Needs a backslash and three octal digits; anything else is copied as it stands. For \040 the
    // digits give 0, 4 << 3 and 0, which is 32, a blank. The skip of 3 and the loop's own step
    // pass all four characters.
    if (field[i] == '\\' && i + 3 < field.size() &&
        std::all_of(field.begin() + i + 1, field.begin() + i + 4, [](char c) { return c >= '0' && c <= '7'; })) {
      out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// Labels under /dev/disk/by-label escape unsafe bytes as \xHH.
std::string UnescapeLabel(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      // \x20 becomes a blank. Both digits were checked above, since stoi throws when it finds no
      // number.
      out += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += name[i];
    }
  }
  return out;
}

std::vector<MountEntry> ReadMountTable(const std::string& file) {
  std::vector<MountEntry> entries;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    MountEntry e;
    // Later fields are left unread, and a line with fewer than three is skipped. Splitting has to
    // come before unescaping, as an unescaped blank in a folder's name would cut the field in two.
    if (!(fields >> e.source >> e.mountPoint >> e.fsType)) continue;
    e.source = UnescapeMountField(e.source);
    e.mountPoint = UnescapeMountField(e.mountPoint);
    if (e.mountPoint.empty() || e.mountPoint[0] != '/') continue;
    entries.push_back(std::move(e));
  }
  return entries;
}

// Such mounts get no letter, even when they lie where volumes are mounted.
bool IsPseudoFileSystem(const std::string& type) {
  static const char* const kPseudo[] = {
      "proc",     "sysfs",   "devtmpfs",  "devpts", "cgroup",  "cgroup2", "securityfs", "debugfs",
      "tracefs",  "autofs",  "binfmt_misc", "mqueue", "hugetlbfs", "pstore", "bpf",     "configfs",
      "fusectl",  "rpc_pipefs", "nsfs",   "efivarfs", "selinuxfs", "overlay-pseudo",
  };
  return std::find(std::begin(kPseudo), std::end(kPseudo), type) != std::end(kPseudo);
}

// These types make Describe report DRIVE_REMOTE and take label and serial from the source instead
// of a disk link.
bool IsRemoteFileSystem(const std::string& type) {
  static const char* const kRemote[] = {"nfs", "nfs4", "cifs", "smb", "smb3", "smbfs", "sshfs", "fuse.sshfs",
                                        "9p", "afs", "ncpfs", "davfs", "fuse.davfs2"};
  return std::find(std::begin(kRemote), std::end(kRemote), type) != std::end(kRemote);
}

bool IsOpticalFileSystem(const std::string& type) { return type == "iso9660" || type == "udf"; }

std::vector<std::string_view> SplitSlashes(std::string_view path) { return SplitElements(path, "/"); }

// True when the mount point lies where volumes are mounted; `underMnt` tells
// the administrator's /mnt apart from the desktop's /media.
bool IsVolumeMountPoint(const std::string& mountPoint, const std::string& root, bool& underMnt) {
  // The root must match as whole elements: with the root /tmp/m, /tmp/m/media/x is accepted and
  // /tmp/mx/media/x is not. An empty root lets every absolute path through to the test below.
  if (mountPoint.size() <= root.size() || mountPoint.compare(0, root.size(), root) != 0 ||
      (!root.empty() && mountPoint[root.size()] != '/'))
    return false;
  // Accepts /media/DISK, /media/user/DISK, /run/media/user/DISK and /mnt/data. The depth is
  // limited, so /mnt itself and /mnt/data/inner are no volumes.
  const auto parts = SplitSlashes(std::string_view(mountPoint).substr(root.size()));
  underMnt = false;
  if (parts.size() >= 2 && parts.size() <= 3 && parts[0] == "media") return true;
  if (parts.size() == 4 && parts[0] == "run" && parts[1] == "media") return true;
  if (parts.size() == 2 && parts[0] == "mnt") {
    underMnt = true;
    return true;
  }
  return false;
}

// The name under `folder` (a /dev/disk/by-* folder) whose link leads to `device`.
std::string DiskLinkName(const std::string& folder, const std::string& device) {
  // Sources such as tmpfs or server:/path are no device nodes, so no link can lead to them.
  if (device.empty() || device[0] != '/') return {};
  std::error_code ec;
  const fs::path target = fs::weakly_canonical(device, ec);
  if (ec) return {};
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code linkEc;
    // linkEc is separate from ec, so a link that cannot be resolved is passed over without ending
    // the scan.
    if (fs::weakly_canonical(it->path(), linkEc) == target && !linkEc) return it->path().filename().string();
  }
  return {};
}

// Case is folded first, so texts that differ only in ASCII case get the same number. The product
// wraps around, and empty text gives the start value.
DWORD HashSerial(std::string_view text) {
  DWORD h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<unsigned char>(AsciiLower(c));
    h *= 16777619u;
  }
  return h;
}

std::string LastComponent(const std::string& path) {
  const auto parts = SplitSlashes(path);
  return parts.empty() ? std::string() : std::string(parts.back());
}

// The share name of a network source: //server/share for SMB, server:/path
// for NFS and sshfs.
bool SplitNetworkSource(const std::string& source, std::string& server, std::string& path) {
  // //nas/photos/2020 gives the server nas and the path /photos/2020; //nas alone gives an empty
  // path and still succeeds.
  if (source.size() > 2 && source[0] == '/' && source[1] == '/') {
    const size_t slash = source.find('/', 2);
    server = source.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
    path = slash == std::string::npos ? std::string() : source.substr(slash);
    return !server.empty();
  }
  const size_t colon = source.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  server = source.substr(0, colon);
  // sshfs sources may name a user: ann@nas:/srv/photos gives the server nas.
  const size_t at = server.find('@');
  if (at != std::string::npos) server = server.substr(at + 1);
  path = source.substr(colon + 1);
  return !server.empty();
}

void Describe(DriveInfo& d, const std::string& root, bool underMnt) {
  // Tested first, so the root file system counts as fixed whatever it is made of, be it a live
  // disc, a network or memory.
  if (d.letter == 'C') {
    d.type = DRIVE_FIXED;
  } else if (IsOpticalFileSystem(d.fsType)) {
    d.type = DRIVE_CDROM;
  } else if (IsRemoteFileSystem(d.fsType)) {
    d.type = DRIVE_REMOTE;
  } else if (d.fsType == "tmpfs" || d.fsType == "ramfs") {
    d.type = DRIVE_RAMDISK;
  } else {
    d.type = underMnt ? DRIVE_FIXED : DRIVE_REMOVABLE;
  }

  // Label and serial come from the source alone: //nas/photos is labelled photos, and its serial
  // does not depend on where it is mounted.
  if (d.type == DRIVE_REMOTE) {
    std::string server, path;
    if (SplitNetworkSource(d.source, server, path)) d.label = LastComponent(path);
    d.serial = HashSerial(d.source);
    return;
  }
  const std::string uuid = DiskLinkName(root + "/dev/disk/by-uuid", d.source);
  d.label = UnescapeLabel(DiskLinkName(root + "/dev/disk/by-label", d.source));
  // The desktop names a volume's folder after its label when it has one.
  if (d.label.empty() && d.letter != 'C') {
    const std::string folder = LastComponent(d.mountPoint);
    // A folder named after the UUID shows that the volume has no label, so the label stays empty.
    if (!utf8::EqualNoCase(folder, uuid)) d.label = folder;
  }
  // Without a UUID the mount point is hashed too, so two tmpfs mounts with the same source still
  // get different serials.
  d.serial = uuid.empty() ? HashSerial(d.source + d.mountPoint) : FoldVolumeSerial(uuid);
  d.serialFromUuid = !uuid.empty();
}

// The optical drives udev knows, in device-node order.
std::vector<OpticalDevice> UdevOpticalDrives() {
  std::vector<OpticalDevice> drives;
  udev* context = udev_new();
  if (!context) return drives;
  udev_enumerate* e = udev_enumerate_new(context);
  if (e) {
    udev_enumerate_add_match_subsystem(e, "block");
    udev_enumerate_add_match_property(e, "ID_CDROM", "1");
    udev_enumerate_scan_devices(e);
    // The entries belong to the enumeration, which is therefore released only after the loop; each
    // device is released in its own round.
    for (udev_list_entry* entry = udev_enumerate_get_list_entry(e); entry; entry = udev_list_entry_get_next(entry)) {
      udev_device* dev = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
      if (!dev) continue;
      const char* node = udev_device_get_devnode(dev);
      if (node) {
        OpticalDevice d;
        d.device = node;
        const char* media = udev_device_get_property_value(dev, "ID_CDROM_MEDIA");
        // A missing property, or any value other than "1", counts as an empty drive.
        d.medium = media && std::string(media) == "1";
        const char* label = udev_device_get_property_value(dev, "ID_FS_LABEL");
        if (label) d.label = label;
        drives.push_back(std::move(d));
      }
      udev_device_unref(dev);
    }
    udev_enumerate_unref(e);
  }
  udev_unref(context);
  // Load gives out letters in this order, so they must not depend on the order in which udev lists
  // the drives.
  std::sort(drives.begin(), drives.end(),
            [](const OpticalDevice& a, const OpticalDevice& b) { return a.device < b.device; });
  return drives;
}

// The desktop's network mounts (GIO's gvfs) stand in one FUSE folder, one
// subfolder per mount named after its mount spec:
// "smb-share:server=nas,share=photos,user=ann", values %-escaped. Each SMB
// share becomes a network volume with the source //server/share.
std::string UnescapePercent(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // %20 becomes a blank; a percent sign without two hex digits after it is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> GvfsShares(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> shares;  // mount point, source
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    constexpr std::string_view kPrefix = "smb-share:";
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) continue;
    std::string server, share;
    // Split before unescaping, so that an escaped comma does not end a value: share=a%2Cb names
    // the share "a,b".
    for (std::string_view field : SplitElements(std::string_view(name).substr(kPrefix.size()), ",")) {
      const size_t equals = field.find('=');
      if (equals == std::string_view::npos) continue;
      const std::string_view key = field.substr(0, equals);
      if (key == "server") server = UnescapePercent(field.substr(equals + 1));
      if (key == "share") share = UnescapePercent(field.substr(equals + 1));
    }
    // A slash in either name would shift the border between server and share in the source built
    // below.
    if (server.empty() || share.empty() || server.find('/') != std::string::npos ||
        share.find('/') != std::string::npos)
      continue;
    shares.emplace_back(it->path().string(), "//" + server + "/" + share);
  }
  // A folder listing has no fixed order; sorting keeps the letters the same between loads while
  // the shares stay the same.
  std::sort(shares.begin(), shares.end());
  return shares;
}

// The same drive may be named through links such as /dev/cdrom, so the resolved paths are
// compared. If either cannot be resolved, only equal text counts.
bool SameDevice(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec1, ec2;
  const fs::path ca = fs::weakly_canonical(a, ec1), cb = fs::weakly_canonical(b, ec2);
  return !ec1 && !ec2 && ca == cb;
}

// /media/a holds itself and /media/a/x but not /media/ab. The root needs its own case, because its
// slash is already the separator.
bool IsPrefixFolder(std::string_view folder, std::string_view path) {
  if (folder == "/") return !path.empty() && path[0] == '/';
  return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

}  // namespace

// Keeps only the hex digits, so 1A2B-3C4D becomes 0x1A2B3C4D. Text without any hex digit is hashed
// instead.
DWORD FoldVolumeSerial(std::string_view uuid) {
  std::string hex;
  for (char c : uuid)
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
  if (hex.empty()) return HashSerial(uuid);
  // For 9 to 16 digits only the last eight count: 0123456789ABCDEF gives 89ABCDEF.
  if (hex.size() > 8 && hex.size() <= 16) hex = hex.substr(hex.size() - 8);
  DWORD serial = 0;
  // Takes groups of eight from the end and combines them by exclusive or: 32 digits make four
  // groups, 20 digits make groups of 8, 8 and 4. Up to eight digits make a single group, which is
  // the serial itself.
  for (size_t end = hex.size(); end > 0;) {
    const size_t begin = end >= 8 ? end - 8 : 0;
    serial ^= static_cast<DWORD>(std::stoul(hex.substr(begin, end - begin), nullptr, 16));
    end = begin;
  }
  return serial;
}

DriveMap& DriveMap::Instance() {
  static DriveMap map;
  return map;
}

DriveMap::DriveMap(MountSource source) : source_(std::move(source)) {}

DriveMap::~DriveMap() {
  if (procFd_ >= 0) ::close(procFd_);
}

// Only marks the list as stale; the next lookup loads it again.
void DriveMap::Invalidate() {
  std::lock_guard lock(mutex_);
  loaded_ = false;
}

// Works only for a source that names its optical drives itself; otherwise the call has no effect.
// The new list shows at the next lookup.
void DriveMap::SetOpticalDrives(std::vector<OpticalDevice> drives) {
  std::lock_guard lock(mutex_);
  if (!source_.opticalDrives) return;
  source_.opticalDrives = std::move(drives);
  loaded_ = false;
}

// Loads at once instead of at the next lookup. Trailing slashes are cut from the root because
// IsVolumeMountPoint expects a slash right after it; a root of "/" thus becomes empty.
void DriveMap::SetSource(MountSource source) {
  std::lock_guard lock(mutex_);
  // The descriptor belongs to the old source's file; Load opens the new one if it is under /proc.
  if (procFd_ >= 0) {
    ::close(procFd_);
    procFd_ = -1;
  }
  while (!source.root.empty() && source.root.back() == '/') source.root.pop_back();
  source_ = std::move(source);
  Load();
}

// Called with mutex_ held, like Load and RefreshIfChanged, as it reads the state that they share.
bool DriveMap::Changed() {
  if (!loaded_) return true;
  // The kernel's mount table is a proc file without a useful time stamp;
  // it signals a change by polling readable with POLLPRI.
  if (source_.mountsFile.rfind("/proc/", 0) == 0) {
    // If the file could not be opened, each lookup loads again, since nothing could report a
    // change.
    if (procFd_ < 0) return true;
    pollfd p{procFd_, POLLPRI, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLPRI | POLLERR));
  }
  struct stat st {};
  // A missing file counts as a change only if it was there at the last load; -1 records that it
  // was already missing.
  if (::stat(source_.mountsFile.c_str(), &st) != 0) return stamp_[0] != -1;
  // Size and inode are compared as well, so a file replaced within the same time stamp is still
  // noticed in many cases.
  return stamp_[0] != static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec ||
         stamp_[1] != static_cast<long long>(st.st_size) || stamp_[2] != static_cast<long long>(st.st_ino);
}

void DriveMap::Load() {
  // The change state is taken before the table is read. A mount that arrives during the reading
  // then causes another load; taken afterwards, it would be missed.
  if (source_.mountsFile.rfind("/proc/", 0) == 0) {
    if (procFd_ < 0) procFd_ = ::open(source_.mountsFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (procFd_ >= 0) {
      pollfd p{procFd_, POLLPRI, 0};
      ::poll(&p, 1, 0);  // consume the pending change so that the next poll reports only new ones
    }
  } else {
    struct stat st {};
    if (::stat(source_.mountsFile.c_str(), &st) == 0) {
      stamp_[0] = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
      stamp_[1] = static_cast<long long>(st.st_size);
      stamp_[2] = static_cast<long long>(st.st_ino);
    } else {
      stamp_[0] = -1;
    }
  }

  DriveInfo system;
  system.letter = 'C';
  system.mountPoint = "/";
  std::vector<DriveInfo> volumes;
  std::vector<bool> underMnt;
  // A fake machine (a root of its own) has only the optical drives it names.
  const std::vector<OpticalDevice> optical =
      source_.opticalDrives ? *source_.opticalDrives
                            : (source_.root.empty() ? UdevOpticalDrives() : std::vector<OpticalDevice>{});
  for (const OpticalDevice& o : optical) {
    // 23 letters, D to Z, are to be had. The letter is computed from the list's size, so one
    // volume more would run past Z.
    if (volumes.size() >= 'Z' - 'D' + 1) break;
    DriveInfo d;
    // With two optical drives these are D: and E:, and the first mounted volume becomes F:.
    d.letter = static_cast<char>('D' + volumes.size());
    d.optical = true;
    d.medium = o.medium;
    d.device = o.device;
    d.source = o.device;
    // A disc for which udev reports no label is shown as an audio disc until a mount proves
    // otherwise.
    d.label = o.label.empty() && o.medium ? "Audio CD" : o.label;
    volumes.push_back(std::move(d));
    // underMnt runs parallel to volumes, so each addition to the one needs an addition to the
    // other.
    underMnt.push_back(false);
  }
  // The optical drives fill the first opticalCount places; the search for a disc's drive below
  // looks only there.
  const size_t opticalCount = volumes.size();
  for (const MountEntry& e : ReadMountTable(source_.mountsFile)) {
    // If several lines name the root, the last one wins.
    if (e.mountPoint == "/") {
      system.source = e.source;
      system.fsType = e.fsType;
      continue;
    }
    // The FUSE folder gets no letter itself, but each SMB share in it does.
    if (e.fsType == "fuse.gvfsd-fuse") {
      for (const auto& [folder, share] : GvfsShares(e.mountPoint)) {
        if (volumes.size() >= 'Z' - 'D' + 1) break;
        DriveInfo d;
        d.letter = static_cast<char>('D' + volumes.size());
        d.mountPoint = folder;
        d.source = share;
        // This type makes Describe treat the share as a network drive.
        d.fsType = "cifs";
        volumes.push_back(std::move(d));
        underMnt.push_back(false);
      }
      continue;
    }
    bool mnt = false;
    if (IsPseudoFileSystem(e.fsType) || !IsVolumeMountPoint(e.mountPoint, source_.root, mnt)) continue;
    // A disc mounted from an optical drive takes the drive's letter.
    auto drive = std::find_if(volumes.begin(), volumes.begin() + static_cast<long>(opticalCount),
                              [&](const DriveInfo& d) { return SameDevice(d.device, e.source); });
    if (drive != volumes.begin() + static_cast<long>(opticalCount)) {
      drive->mountPoint = e.mountPoint;
      drive->fsType = e.fsType;
      // A mounted file system proves that a disc is present, whatever udev said.
      drive->medium = true;
      drive->label.clear();
      continue;
    }
    // A later mount over the same folder hides the earlier one but keeps its letter.
    auto same = std::find_if(volumes.begin(), volumes.end(),
                             [&](const DriveInfo& d) { return d.mountPoint == e.mountPoint; });
    if (same != volumes.end()) {
      same->source = e.source;
      same->fsType = e.fsType;
      underMnt[same - volumes.begin()] = mnt;
      continue;
    }
    // Goes on instead of stopping, because later lines may still name the root, a disc in an
    // optical drive or a mount over a known folder, and these need no new letter.
    if (volumes.size() >= 'Z' - 'D' + 1) continue;
    DriveInfo d;
    d.letter = static_cast<char>('D' + volumes.size());
    d.mountPoint = e.mountPoint;
    d.source = e.source;
    d.fsType = e.fsType;
    volumes.push_back(std::move(d));
    underMnt.push_back(mnt);
  }
  Describe(system, source_.root, false);
  // The old list is kept for the comparison at the end, which decides which optical watches to
  // signal.
  const std::vector<DriveInfo> previous = std::move(drives_);
  drives_.clear();
  drives_.push_back(std::move(system));
  for (size_t i = 0; i < volumes.size(); ++i) {
    // No mounted file system here, so Describe has nothing to go by. An empty drive gets the
    // serial 0 and a disc a hash of device and label, so changing to a disc with another label
    // changes the serial.
    if (volumes[i].optical && volumes[i].mountPoint.empty()) {
      volumes[i].type = DRIVE_CDROM;
      volumes[i].serial = volumes[i].medium ? HashSerial(volumes[i].device + "|" + volumes[i].label) : 0;
    } else {
      const std::string label = volumes[i].label;
      Describe(volumes[i], source_.root, underMnt[i]);
      if (volumes[i].optical) {
        // Describe goes by the file system, and a disc may carry another than iso9660 or udf.
        volumes[i].type = DRIVE_CDROM;
        if (volumes[i].label.empty()) volumes[i].label = label;
      }
    }
    drives_.push_back(std::move(volumes[i]));
  }
  loaded_ = true;
  // Watches of optical drive roots learn of inserted, ejected and replaced discs.
  for (const DriveInfo& d : drives_) {
    if (!d.optical) continue;
    // On the first load previous is empty, so each optical drive counts as changed. This runs
    // under mutex_: signalling must not wait for a thread that needs the drive map.
    auto before = std::find_if(previous.begin(), previous.end(), [&](const DriveInfo& p) { return p.letter == d.letter; });
    if (before == previous.end() || before->medium != d.medium || before->serial != d.serial ||
        before->mountPoint != d.mountPoint)
      ChangeNotification::SignalMediumChange(d.letter);
  }
}

void DriveMap::RefreshIfChanged() {
  if (Changed()) Load();
}

// Returns a copy, so the caller can go through it while another thread reloads the map.
std::vector<DriveInfo> DriveMap::Drives() {
  std::lock_guard lock(mutex_);
  RefreshIfChanged();
  return drives_;
}

std::optional<DriveInfo> DriveMap::Drive(char letter) {
  letter = AsciiUpper(letter);
  std::lock_guard lock(mutex_);
  RefreshIfChanged();
  for (const DriveInfo& d : drives_)
    if (d.letter == letter) return d;
  return std::nullopt;
}

// The longest mount point that holds the path wins, so /media/a/x belongs to the volume at
// /media/a and not to C:.
DriveInfo DriveMap::DriveOfLinuxPath(std::string_view linuxPath) {
  std::lock_guard lock(mutex_);
  RefreshIfChanged();
  // Load puts C: first, so the list is not empty. An optical drive without a mount has an empty
  // mount point, which is never longer than "/" and cannot win.
  const DriveInfo* best = &drives_.front();
  for (const DriveInfo& d : drives_)
    if (IsPrefixFolder(d.mountPoint, linuxPath) && d.mountPoint.size() > best->mountPoint.size()) best = &d;
  return *best;
}

// Finds the mount that covers most of a UNC path. With //nas/photos/2020 mounted, the share photos
// and the rest 2020\may match at depth 1, and inside becomes "may". It is written only on success.
std::optional<DriveInfo> DriveMap::DriveOfUncPath(std::string_view server, std::string_view share,
                                                   std::string_view rest, std::string& inside) {
  std::lock_guard lock(mutex_);
  RefreshIfChanged();
  const auto wanted = SplitElements(rest, "\\/");
  const DriveInfo* best = nullptr;
  size_t bestDepth = 0;
  for (const DriveInfo& d : drives_) {
    if (d.type != DRIVE_REMOTE) continue;
    std::string srv, path;
    if (!SplitNetworkSource(d.source, srv, path) || !utf8::EqualNoCase(srv, server)) continue;
    const auto parts = SplitSlashes(path);
    if (parts.empty()) continue;
    size_t depth = 0;  // folders of `rest` that the mount's root already stands for
    if (d.source.rfind("//", 0) == 0) {
      // A mount whose root lies deeper than the wanted path cannot hold it. The length test also
      // keeps wanted[i - 1] within range in the loop below.
      if (!utf8::EqualNoCase(parts.front(), share) || parts.size() - 1 > wanted.size()) continue;
      bool below = true;
      for (size_t i = 1; i < parts.size() && below; ++i) below = utf8::EqualNoCase(parts[i], wanted[i - 1]);
      if (!below) continue;
      depth = parts.size() - 1;
    } else if (!utf8::EqualNoCase(parts.back(), share)) {
      continue;
    }
    // A deeper match replaces a shallower one; among equals the first letter stays.
    if (!best || depth > bestDepth) {
      best = &d;
      bestDepth = depth;
    }
  }
  if (!best) return std::nullopt;
  inside.clear();
  for (size_t i = bestDepth; i < wanted.size(); ++i) {
    if (!inside.empty()) inside += '\\';
    inside += wanted[i];
  }
  return *best;
}

// Turns a drive back into the name that DriveOfUncPath understands: //nas/photos/2020 gives
// \\nas\photos\2020, while nas:/srv/photos gives \\nas\photos. Empty for a drive that is not
// remote or whose source names no share.
std::string UncRootOf(const DriveInfo& drive) {
  std::string server, path;
  if (drive.type != DRIVE_REMOTE || !SplitNetworkSource(drive.source, server, path)) return {};
  const auto parts = SplitSlashes(path);
  if (parts.empty()) return {};
  std::string unc = "\\\\" + server;
  if (drive.source.rfind("//", 0) == 0) {
    for (std::string_view part : parts) unc += "\\" + std::string(part);
  } else {
    unc += "\\" + std::string(parts.back());
  }
  return unc;
}

// Looks at the share only, not at folders below it, and returns the first match in letter order.
std::optional<DriveInfo> DriveMap::DriveOfShare(std::string_view server, std::string_view share) {
  std::lock_guard lock(mutex_);
  RefreshIfChanged();
  for (const DriveInfo& d : drives_) {
    if (d.type != DRIVE_REMOTE) continue;
    std::string srv, path;
    if (!SplitNetworkSource(d.source, srv, path) || !utf8::EqualNoCase(srv, server)) continue;
    const auto parts = SplitSlashes(path);
    // SMB names the share first; an NFS export is known by its last folder.
    if (!parts.empty() && (utf8::EqualNoCase(parts.front(), share) || utf8::EqualNoCase(parts.back(), share))) return d;
  }
  return std::nullopt;
}

}  // namespace platform
