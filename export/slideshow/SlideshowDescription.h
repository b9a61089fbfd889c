#pragma once
// What the export hands the slideshow packager: copies of the pictures in
// a folder of their own (the packager deletes what it has used), beside
// each a side file with its size and caption, and the description that
// lists them with their display times.

#include <string>
#include <vector>

struct SlideshowPicture {
  std::string path;     // drive form
  std::string caption;
};

// Display time of each picture; the packager shows at least this long.
constexpr int kSlideshowPictureMs = 4000;

// Writes the copies, side files and "Slideshow.r3v" into `folder` (drive
// form, existing). Pictures the packager cannot show (other than JPEG and
// BMP) are left out. The description's path, empty when no picture was
// taken or a write failed.
std::string WriteSlideshowDescription(const std::vector<SlideshowPicture>& pictures, const std::string& folder);
// The description line of one picture: name, display time, fade time, 0.
std::string SlideshowDescriptionLine(const std::string& name, int displayMs);
// The packager's argument vector for a description: the mode switch, the
// target and the description (Linux paths).
std::vector<std::string> PackagerArguments(bool screensaver, const std::string& target,
                                           const std::string& descriptionLinuxPath);
