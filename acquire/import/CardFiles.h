#pragma once
// The media files of a card or of a camera shown as a drive: every photo,
// video and sound below its folder, sub folders included, in one flat list.
// A card is outside input: the walk is bounded in depth and count and
// never follows links.

#include <cstdint>
#include <memory>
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
  // The sound a camera recorded with this photo: it is no row of its own,
  // and goes wherever the photo goes, under the photo's name.
  std::shared_ptr<const CardFile> sound;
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
// A camera names a photo's sound as the photo but for a prefix of three
// ("IMG_0003.JPG", "SND_0003.WAV"): each sound whose title from the fourth
// character on equals a photo's is given to the first such photo that has
// none yet and leaves the list. Titles are compared as the camera spells
// them; a title of three characters or fewer matches nothing.
void AttachCameraSounds(std::vector<CardFile>& files);
// The media files of an opened phone or player.
CardListing ListPortableFiles(IPortableDevice* device, size_t maxFiles = kCardMaxFiles);
