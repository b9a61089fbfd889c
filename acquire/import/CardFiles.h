#pragma once
// The media files of a card or of a camera shown as a drive: every photo,
// video and sound below its folder, sub folders included, in one flat list.
// A card is outside input: the walk is bounded in depth and count and
// never follows links.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct IRVWIA;
class IPortableDevice;

struct CardFile {
  std::string path;  // drive form; on a camera, the item's full name there
  std::string name;
  uint64_t size = 0;
  FILETIME lastWrite{};
  // When the device tells none apart, the last-write time.
  FILETIME created{};
  UINT mediaClass = 0;
  // The file lies on a camera reached through the acquisition module.
  bool onCamera = false;
  // The file lies on a phone or player a device plug-in serves; `path` is
  // its place on the device.
  bool onPortable = false;
};

struct CardListing {
  std::vector<CardFile> files;
  // The walk stopped at a bound; the files found so far are listed.
  bool truncated = false;
  // The card's folder could be read, the camera selected.
  bool reached = true;
};

constexpr int kCardMaxDepth = 16;
constexpr size_t kCardMaxFiles = 100000;

// Sorted by path. A folder that cannot be read gives no files and is not
// reached.
CardListing ListCardFiles(const std::string& folder, size_t maxFiles = kCardMaxFiles);
// The same for the camera `deviceId` of the acquisition module, which it
// selects; nothing, not reached, when it cannot be selected.
CardListing ListCameraFiles(IRVWIA* module, const std::string& deviceId, size_t maxFiles = kCardMaxFiles);
// The media files of an opened phone or player.
CardListing ListPortableFiles(IPortableDevice* device, size_t maxFiles = kCardMaxFiles);
