#pragma once
// Camera-like photos made from Debian's sample photographs (python3-skimage,
// opencv-doc): scaled, 4:2:0 at quality 90, with the Exif of a camera
// written by exiftool, so that a benchmark reads what a card holds.

#include <filesystem>
#include <string>
#include <vector>

namespace lumira::bench {

// The photos in `folder`, made there once at `geometry` (ImageMagick's,
// "4000x3000!"); empty when none could be made (convert, exiftool or the
// sample photographs missing).
std::vector<std::filesystem::path> CameraLikePhotos(const std::filesystem::path& folder, const std::string& geometry);

}  // namespace lumira::bench
