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
  // The user stopped the walk; the files found so far are listed.
  bool stopped = false;
  // The card's folder could be read, the camera selected.
  bool reached = true;
};

// Reading a big card or a camera takes a while: the listing says how far it
// is, and the user may stop it.
class ICardListingProgress {
 public:
  virtual ~ICardListingProgress() = default;
  // The listing is long enough to be shown: a card's or a phone's always, a
  // camera's when it holds more than kCameraFilesShown files.
  virtual void Open() = 0;
  // `text` names what is read now; `percent` is how far the listing is (0 to
  // 100), or -1 when the device does not tell how much it holds. False stops
  // the listing.
  virtual bool Step(const std::string& text, int percent) = 0;
};

constexpr size_t kCameraFilesShown = 5;
// A card's or a phone's walk tells its progress every this many files.
constexpr size_t kCardFilesPerStep = 10;

constexpr int kCardMaxDepth = 16;
constexpr size_t kCardMaxFiles = 100000;
// The folders of a camera entered in all.
constexpr size_t kCameraMaxFolders = 10000;

// Sorted by path. A folder that cannot be read gives no files and is not
// reached.
// Where a medium's listing starts: a camera keeps its photos in several
// folders ("DCIM\100CANON", "DCIM\101CANON"), so a folder on a removable
// or optical drive is listed from the drive's root; any other folder (one
// handed over as a card) from itself.
std::string CardListingFolder(const std::string& folder);
// `progress` (may be null) sees the walk go through the card's files, of
// whatever kind, against the space used on its volume.
CardListing ListCardFiles(const std::string& folder, size_t maxFiles = kCardMaxFiles,
                          ICardListingProgress* progress = nullptr);
// The same for the camera `deviceId` of the acquisition module, which it
// selects; nothing, not reached, when it cannot be selected.
// The camera is counted first, so that `progress` (may be null) sees each
// file's share of the whole.
CardListing ListCameraFiles(IRVWIA* module, const std::string& deviceId, size_t maxFiles = kCardMaxFiles,
                            ICardListingProgress* progress = nullptr);
// A camera names a photo's sound as the photo but for a prefix of three
// ("IMG_0003.JPG", "SND_0003.WAV"): each sound whose title from the fourth
// character on equals a photo's is given to the first such photo that has
// none yet and leaves the list. Titles are compared as the camera spells
// them; a title of three characters or fewer matches nothing.
void AttachCameraSounds(std::vector<CardFile>& files);
// The media files of an opened phone or player.
// `progress` (may be null) is told the place on the device of every tenth
// file.
CardListing ListPortableFiles(IPortableDevice* device, size_t maxFiles = kCardMaxFiles,
                              ICardListingProgress* progress = nullptr);
// Deletes `file` where it lies: on the camera `camera`, the phone or player
// `portable`, or the card; a plain delete (a card has no wastebasket).
// False when the device kept it.
bool DeleteCardFile(const CardFile& file, IRVWIA* camera, IPortableDevice* portable);
