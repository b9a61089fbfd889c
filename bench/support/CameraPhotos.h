#pragma once
// Camera-like photos made from Debian's sample photographs (python3-skimage,
// opencv-doc): scaled, 4:2:0 at quality 90, with the Exif of a camera
// written by exiftool, so that a benchmark reads what a card holds.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lumira::bench {

// The photos in `folder`, made there once at `geometry` (ImageMagick's,
// "4000x3000!"); empty when none could be made (convert, exiftool or the
// sample photographs missing).
std::vector<std::filesystem::path> CameraLikePhotos(const std::filesystem::path& folder, const std::string& geometry);

// The sample photographs installed here, by path.
std::vector<std::string> SamplePhotographs();

// One of them scaled to `width` x `height` (not keeping its aspect, as a
// camera's sensor fills the frame), as a DIB's pixels: 8-bit B, G, R rows,
// bottom-up, each padded to 4 bytes. `scratch` is a file it may write.
// Empty when convert failed.
std::vector<uint8_t> ScaledPhotographDib(const std::string& source, int width, int height,
                                         const std::filesystem::path& scratch);

}  // namespace lumira::bench
