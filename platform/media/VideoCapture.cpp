/*
 * Describes a video capture device from its sysfs folder: the text of its name attribute and, as
 * the version, the name of its driver's kernel module. A missing attribute gives a fallback or an
 * empty text, while a missing device folder gives FALSE.
 */
#include "platform/media/VideoCapture.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The length counts the terminating zero, so a buffer of 10 takes 9 bytes of text. A null or empty
// buffer is skipped.
void CopyCut(const std::string& text, LPSTR out, int length) {
  if (!out || length <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(length - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// One line of a sysfs attribute; sysfs files are small, but the read is
// bounded all the same.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in) return line;
  char buffer[256] = {};
  // Keeps at most 255 characters; a longer line is cut there.
  in.getline(buffer, sizeof buffer);
  line = buffer;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

std::string ModuleName(const std::string& device) {
  char target[512] = {};
  const std::string link = device + "/device/driver/module";
  const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  if (n <= 0) return std::string();
  // readlink does not terminate its result, so the length comes from its return value. A link
  // ending in "/module/uvcvideo" gives "uvcvideo".
  const std::string path(target, static_cast<size_t>(n));
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

namespace lumira::media {

// The index is the number in the folder name, not a count of devices present, so a gap in the
// numbering gives FALSE while higher numbers may still exist.
BOOL CaptureDriverDescription(const char* classFolder, WORD index, LPSTR name, int nameLength, LPSTR version,
                              int versionLength) {
  if (!classFolder) return FALSE;
  const std::string device = std::string(classFolder) + "/video" + std::to_string(index);
  struct stat info {};
  if (stat(device.c_str(), &info) != 0) return FALSE;
  std::string description = FirstLine(device + "/name");
  if (description.empty()) description = "video" + std::to_string(index);
  CopyCut(description, name, nameLength);
  CopyCut(ModuleName(device), version, versionLength);
  return TRUE;
}

}  // namespace lumira::media

BOOL capGetDriverDescriptionA(WORD index, LPSTR name, int nameLength, LPSTR version, int versionLength) {
  return lumira::media::CaptureDriverDescription("/sys/class/video4linux", index, name, nameLength, version,
                                                 versionLength);
}
