#include "export/slideshow/SlideshowDescription.h"

#include <cstdio>

#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"
#include "platform/imaging/CodecFiles.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/registry/Profile.h"

namespace {

// The extension the copy gets, by the picture's first bytes; empty for a
// picture the packager cannot show.
std::string ShownKind(const std::string& path, int* width, int* height) {
  std::vector<uint8_t> head;
  if (!lumira::imaging::codec::ReadFileStart(path.c_str(), 26, head) || head.size() < 26) return {};
  if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
    return lumira::imaging::ReadJpegFileSize(path.c_str(), *width, *height) ? ".jpg" : "";
  }
  if (head[0] == 'B' && head[1] == 'M') {
    const auto field = [&](size_t at) {
      return static_cast<int>(head[at] | head[at + 1] << 8 | head[at + 2] << 16 | static_cast<unsigned>(head[at + 3]) << 24);
    };
    *width = field(18);
    *height = field(22) < 0 ? -field(22) : field(22);
    return ".bmp";
  }
  return {};
}

}  // namespace

std::string SlideshowDescriptionLine(const std::string& name, int displayMs) {
  if (displayMs < 250) displayMs = 250;
  const int fade = displayMs >= 2000 ? 2000 : displayMs - 50;
  return name + "," + std::to_string(displayMs) + "," + std::to_string(fade) + ",0\r\n";
}

std::vector<std::string> PackagerArguments(bool screensaver, const std::string& target,
                                           const std::string& descriptionLinuxPath) {
  return {screensaver ? "/s" : "/e", target, descriptionLinuxPath};
}

std::string WriteSlideshowDescription(const std::vector<SlideshowPicture>& pictures, const std::string& folder) {
  std::string description;
  int number = 0;
  for (const SlideshowPicture& picture : pictures) {
    int width = 0, height = 0;
    const std::string kind = ShownKind(picture.path, &width, &height);
    if (kind.empty()) continue;
    char name[16];
    std::snprintf(name, sizeof name, "%04d", ++number);
    const std::string copy = folder + "\\" + name + kind;
    if (!CopyFile(picture.path.c_str(), copy.c_str(), FALSE)) return {};
    std::string side = copy;
    side.back() = 'x';
    std::string caption = picture.caption;
    for (char& c : caption)
      if (c == '\r' || c == '\n') c = ' ';
    if (!WritePrivateProfileString("Size", "Width", std::to_string(width).c_str(), side.c_str()) ||
        !WritePrivateProfileString("Size", "Height", std::to_string(height).c_str(), side.c_str()) ||
        (!caption.empty() && !WritePrivateProfileString("Description", "Comment", caption.c_str(), side.c_str()))) {
      return {};
    }
    description += SlideshowDescriptionLine(name + kind, kSlideshowPictureMs);
  }
  if (description.empty()) return {};
  const std::string path = folder + "\\Slideshow.r3v";
  std::string linuxPath;
  if (!platform::ResolveLinuxPath(path, linuxPath) || !platform::ReplaceFileContents(linuxPath, description)) return {};
  return path;
}
