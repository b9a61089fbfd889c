#include "platform/files/Trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "platform/files/FileSupport.h"
#include "platform/files/SpecialFolders.h"

namespace platform {

namespace {

std::string ParentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

std::string TrashNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool MakeFolder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }

// Makes `path` and the folders above it that are missing.
bool MakeFolders(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const std::string parent = ParentOf(path);
  return (parent == path || MakeFolders(parent)) && MakeFolder(path);
}

// The device of `path`, or of the nearest folder above it that exists.
bool DeviceOf(std::string path, dev_t& device) {
  for (;;) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
      device = st.st_dev;
      return true;
    }
    if (path == "/") return false;
    path = ParentOf(path);
  }
}

// A trash folder with its two parts; false when it cannot be made.
bool PrepareTrash(const std::string& trash) {
  return MakeFolders(trash) && MakeFolder(trash + "/files") && MakeFolder(trash + "/info");
}

// The top folder of the file system that holds `path`: the last folder up
// the tree on the same device.
std::string MountTopOf(const std::string& path, dev_t device) {
  std::string top = path;
  while (top != "/") {
    const std::string parent = ParentOf(top);
    struct stat st;
    if (::stat(parent.c_str(), &st) != 0 || st.st_dev != device) break;
    top = parent;
  }
  return top;
}

// The original path as the trash record keeps it: percent-escaped bytes.
std::string EscapePath(std::string_view path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string DeletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// Reserves a free name in the trash by creating its record exclusively, then
// moves the item under that name. `recorded` is the path the record keeps.
bool MoveInto(const std::string& trash, const std::string& linuxPath, const std::string& recorded) {
  const std::string name = TrashNameOf(linuxPath);
  const std::string record = "[Trash Info]\nPath=" + EscapePath(recorded) + "\nDeletionDate=" + DeletionDate() + "\n";
  for (int n = 1; n < 10000; ++n) {
    const std::string entry = n == 1 ? name : name + "." + std::to_string(n);
    const std::string info = trash + "/info/" + entry + ".trashinfo";
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
      ::unlink(info.c_str());
      errno = written || writeError == 0 ? EIO : writeError;
      return false;
    }
    const std::string target = trash + "/files/" + entry;
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0) {
      // An item left there without its record keeps its name.
      ::unlink(info.c_str());
      continue;
    }
    if (::rename(linuxPath.c_str(), target.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(info.c_str());
    errno = error;
    return false;
  }
  errno = EEXIST;
  return false;
}

}  // namespace

bool MoveToTrash(const std::string& linuxPath) {
  std::string path = linuxPath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat item;
  if (::lstat(path.c_str(), &item) != 0) return FailFromErrno(path);
  // The user's data folder may not exist yet on a fresh account.
  const std::string home = SpecialLinuxFolder(CSIDL_LOCAL_APPDATA);
  dev_t homeDevice{};
  if (!home.empty() && DeviceOf(home, homeDevice) && homeDevice == item.st_dev) {
    const std::string trash = home + "/Trash";
    if (PrepareTrash(trash) && MoveInto(trash, path, path)) return true;
    return FailFromErrno(path);
  }
  // Another volume: its own trash folder, with paths kept relative to its top.
  const std::string top = MountTopOf(path, item.st_dev);
  if (top == path) return Fail(ERROR_ACCESS_DENIED);
  const std::string trash = (top == "/" ? std::string() : top) + "/.Trash-" + std::to_string(::getuid());
  const std::string relative = path.substr(top == "/" ? 1 : top.size() + 1);
  if (PrepareTrash(trash) && MoveInto(trash, path, relative)) return true;
  return FailFromErrno(path);
}

bool IsInTrash(const std::string& linuxPath) {
  const std::string home = SpecialLinuxFolder(CSIDL_LOCAL_APPDATA);
  const std::string userTrash = home.empty() ? std::string() : home + "/Trash";
  if (!userTrash.empty() && linuxPath.compare(0, userTrash.size(), userTrash) == 0 &&
      (linuxPath.size() == userTrash.size() || linuxPath[userTrash.size()] == '/'))
    return true;
  // A volume's trash is a folder named .Trash-<uid> or .Trash at its top;
  // any folder of such a name counts, as the mount top is not known here.
  size_t start = 0;
  while (start < linuxPath.size()) {
    size_t end = linuxPath.find('/', start);
    if (end == std::string::npos) end = linuxPath.size();
    const std::string part = linuxPath.substr(start, end - start);
    if (part == ".Trash" || part.rfind(".Trash-", 0) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace platform
