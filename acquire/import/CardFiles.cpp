/*
 * Lists the photos, videos and sounds of three kinds of source into one path-sorted CardListing,
 * and deletes single files from them. A disk folder is walked by recursion, a camera by a queue of
 * folder names over the module's current item, and a phone lists its own files, which are then
 * filtered here. Bounds and a user's stop end a walk early through flags in the listing, with the
 * files found so far kept. On a camera, sounds are then folded into their photos, which relies on
 * the sort having run first.
 */
#include "acquire/import/CardFiles.h"

#include <algorithm>
#include <functional>

#include "plugins/RVWIA/IRVWIA.h"
#include "acquire/devices/CCameraInfo.h"
#include "acquire/devices/DeviceListMeters.h"
#include "acquire/devices/IPortableSources.h"
#include "acquire/import/ImportNames.h"
#include "files/model/MediaTypes.h"
#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"

namespace {

// How far a card's walk is: every file found, of whatever kind, counts
// against the space the volume has in use, in units of 1000 bytes.
struct CardWalkProgress {
  ICardListingProgress* progress = nullptr;
  // Stays at 1 or more, since the percentage divides by it.
  uint64_t used = 1;
  uint64_t scanned = 0;
  size_t seen = 0;
};

// `folder` must end in a backslash, as names are appended to it directly. A folder's files are
// taken before its sub folders are entered, and either flag in `listing` ends the recursion at
// every level.
void Walk(const std::string& folder, int depth, size_t maxFiles, CardListing& listing, CardWalkProgress& shown) {
  if (depth > kCardMaxDepth) {
    listing.truncated = true;
    return;
  }
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile((folder + "*.*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> folders;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Sub folders are only noted here and entered after FindClose, so a deep tree never holds
      // more than one search handle open.
      folders.push_back(folder + name + "\\");
      continue;
    }
    const uint64_t size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    // Counts files of any kind, because the used space it is measured against includes them too; a
    // file under 1000 bytes adds 0.
    shown.scanned += size / 1000;
    const UINT media = GetMediaClassOfType(GetFileTypeOfExtension(name.c_str()));
    if (media == MediaClassPicture || media == MediaClassVideo || media == MediaClassAudio) {
      // Checked before adding, so a card with exactly maxFiles media files is not marked truncated
      // by this bound.
      if (listing.files.size() >= maxFiles) {
        listing.truncated = true;
        break;
      }
      DeviceListTiming timing(GetCardLookupMeter());
      CardFile file;
      file.path = folder + name;
      file.name = name;
      file.size = size;
      file.lastWrite = found.ftLastWriteTime;
      file.created = found.ftCreationTime;
      file.mediaClass = media;
      listing.files.push_back(std::move(file));
    }
    if (shown.progress && ++shown.seen % kCardFilesPerStep == 0) {
      // With 4,000,000 units in use and 1,000,000 scanned this gives 25. The cap matters when the
      // used space could not be read and `used` is still 1.
      const int percent = static_cast<int>(std::min<uint64_t>(100, shown.scanned * 100 / shown.used));
      if (!shown.progress->Step(name, percent)) {
        listing.stopped = true;
        break;
      }
    }
  } while (FindNextFile(find, &found));
  FindClose(find);
  for (const std::string& sub : folders) {
    if (listing.truncated || listing.stopped) return;
    Walk(sub, depth + 1, maxFiles, listing, shown);
  }
}

// Walks the camera's items, each folder's as it was found, from the
// camera's top: `file` is given each item that is no folder and answers
// false to end the walk.
template <typename File>
void WalkCamera(IRVWIA* module, bool& truncated, File file) {
  // Folders wait here by full name, not as items, so no item reference is held between listings.
  std::vector<std::string> pending;
  bool going = true;
  const auto listFolder = [&] {
    // Once `going` is false the remaining items are still fetched and released, but no longer
    // looked at.
    for (IRVWIAItem* item = module->GetFirstItem(); item; item = module->GetNextItem()) {
      const char* name = item->GetName();
      const char* fullName = item->GetFullName();
      if (going && name && *name && fullName && *fullName) {
        if (item->GetKind() == RVWIA_KIND_CONTAINER)
          pending.push_back(fullName);
        else
          going = file(*item);
      }
      item->Release();
    }
  };
  module->SetCurrentItem(nullptr);
  listFolder();
  size_t visited = 0;
  // `pending` grows while this loop runs, as listFolder adds the sub folders it meets; an index
  // stays valid when the vector reallocates, an iterator would not.
  for (size_t next = 0; next < pending.size() && going; ++next) {
    if (++visited > kCameraMaxFolders) {
      truncated = true;
      break;
    }
    IRVWIAItem* folder = module->FindItem(pending[next].c_str());
    if (!folder) continue;
    module->SetCurrentItem(folder);
    folder->Release();
    listFolder();
  }
  // Leaves the camera at its top after a full walk, a stop or the folder bound alike.
  module->SetCurrentItem(nullptr);
}

CardFile CameraFileOf(IRVWIAItem& item) {
  CardFile file;
  file.path = item.GetFullName();
  // The module gives the title and the extension apart.
  const char* extension = item.GetExtension();
  file.name = extension && *extension ? std::string(item.GetName()) + "." + extension : std::string(item.GetName());
  // A negative size becomes 0; cast directly, it would turn into a huge unsigned number.
  file.size = static_cast<uint64_t>(std::max<LONG>(0, item.GetItemSize()));
  SYSTEMTIME taken{};
  FILETIME local{};
  // The camera's clock is taken as local time and converted to UTC, the form disk files' times
  // have. Without a usable time lastWrite stays zero.
  if (item.GetItemTime(&taken) && SystemTimeToFileTime(&taken, &local)) LocalFileTimeToFileTime(&local, &file.lastWrite);
  // A camera tells the time a photo was taken only.
  file.created = file.lastWrite;
  file.mediaClass = GetMediaClassOfType(GetFileTypeOfExtension(file.name.c_str()));
  file.onCamera = true;
  return file;
}

}  // namespace

CardListing ListCameraFiles(IRVWIA* module, const std::string& deviceId, size_t maxFiles,
                            ICardListingProgress* progress) {
  CardListing listing;
  if (!module || deviceId.empty() || !module->SelectDevice(deviceId.c_str())) {
    listing.reached = false;
    return listing;
  }
  size_t total = 0;
  if (progress) {
    bool counted = false;
    // The count stops one past maxFiles, so a huge camera is not walked in full twice. It covers
    // items of any kind that is no folder, as `seen` does below.
    WalkCamera(module, counted, [&](IRVWIAItem&) { return ++total <= maxFiles; });
    if (total > kCameraFilesShown) progress->Open();
  }
  size_t seen = 0;
  WalkCamera(module, listing.truncated, [&](IRVWIAItem& item) {
    if (listing.files.size() >= maxFiles) {
      listing.truncated = true;
      return false;
    }
    CardFile file = CameraFileOf(item);
    // Copied now, because the file may be moved into the list before Step needs its name.
    const std::string name = file.name;
    if (file.mediaClass == MediaClassPicture || file.mediaClass == MediaClassVideo ||
        file.mediaClass == MediaClassAudio)
      listing.files.push_back(std::move(file));
    ++seen;
    // The test of `total` also rules out a division by zero. With 8 items the third reports 37.
    // The cap is needed because `seen` can pass a total that stopped at maxFiles + 1.
    if (progress && total > kCameraFilesShown &&
        !progress->Step(name, static_cast<int>(std::min<size_t>(100, seen * 100 / total)))) {
      listing.stopped = true;
      return false;
    }
    return true;
  });
  // Sorting comes before the sounds are attached, so that the first matching photo is the first by
  // path and not by the camera's own order.
  std::sort(listing.files.begin(), listing.files.end(),
            [](const CardFile& a, const CardFile& b) { return a.path < b.path; });
  AttachCameraSounds(listing.files);
  return listing;
}

void AttachCameraSounds(std::vector<CardFile>& files) {
  const auto tail = [](const CardFile& file) {
    const size_t dot = file.name.rfind('.');
    const std::string title = dot == std::string::npos ? file.name : file.name.substr(0, dot);
    return title.size() > 3 ? title.substr(3) : std::string();
  };
  // Matched sounds are only marked at first; erasing them inside the loop would shift the indexes
  // in use.
  std::vector<bool> attached(files.size(), false);
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].mediaClass != MediaClassAudio) continue;
    const std::string key = tail(files[i]);
    if (key.empty()) continue;
    for (CardFile& photo : files)
      if (photo.mediaClass == MediaClassPicture && !photo.sound && tail(photo) == key) {
        // The photo gets its own copy, as the sound's entry in the list is overwritten or cut off
        // below.
        photo.sound = std::make_shared<const CardFile>(files[i]);
        attached[i] = true;
        break;
      }
  }
  // Closes the gaps in place and keeps the order: for photo, matched sound, photo, the entry at 2
  // moves to 1 and the size becomes 2.
  size_t kept = 0;
  for (size_t i = 0; i < files.size(); ++i)
    if (!attached[i]) {
      if (kept != i) files[kept] = std::move(files[i]);
      ++kept;
    }
  files.resize(kept);
}

CardListing ListPortableFiles(IPortableDevice* device, size_t maxFiles, ICardListingProgress* progress) {
  CardListing listing;
  if (!device) return listing;
  if (progress) progress->Open();
  std::vector<CardFile> found;
  size_t seen = 0;
  // Uses `progress` unchecked, which holds because it is handed to the device only when `progress`
  // is not null.
  const auto told = [&](const std::string& path) {
    if (++seen % kCardFilesPerStep != 0 || progress->Step(path, -1)) return true;
    listing.stopped = true;
    return false;
  };
  device->ListFiles(found, kCardMaxDepth, maxFiles, listing.truncated,
                    progress ? std::function<bool(const std::string&)>(told) : nullptr);
  for (CardFile& file : found) {
    // The class and both device flags are set here whatever the device filled in, so that
    // DeleteCardFile later takes the portable branch.
    file.mediaClass = GetMediaClassOfType(GetFileTypeOfExtension(file.name.c_str()));
    file.onPortable = true;
    file.onCamera = false;
    file.created = file.lastWrite;
    if (file.mediaClass == MediaClassPicture || file.mediaClass == MediaClassVideo ||
        file.mediaClass == MediaClassAudio)
      listing.files.push_back(std::move(file));
  }
  std::sort(listing.files.begin(), listing.files.end(),
            [](const CardFile& a, const CardFile& b) { return a.path < b.path; });
  return listing;
}

// "E:\DCIM\100CANON" on a removable drive gives "E:\"; a path without a drive letter, such as a
// network share, comes back unchanged.
std::string CardListingFolder(const std::string& folder) {
  CardFile probe;
  probe.path = folder;
  if (folder.size() >= 2 && folder[1] == ':' && IsItemOnRemovableDrive(probe)) return folder.substr(0, 2) + "\\";
  return folder;
}

CardListing ListCardFiles(const std::string& folder, size_t maxFiles, ICardListingProgress* progress) {
  CardListing listing;
  const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    listing.reached = false;
    return listing;
  }
  CardWalkProgress shown;
  if (progress) {
    shown.progress = progress;
    ULARGE_INTEGER available{}, total{}, free{};
    // An empty card, or one whose space cannot be read, still has a range.
    if (GetDiskFreeSpaceEx(folder.c_str(), &available, &total, &free) && total.QuadPart > free.QuadPart)
      shown.used = std::max<uint64_t>(1, (total.QuadPart - free.QuadPart) / 1000);
    progress->Open();
  }
  Walk(WithTrailingBackslash(folder), 0, maxFiles, listing, shown);
  std::sort(listing.files.begin(), listing.files.end(),
            [](const CardFile& a, const CardFile& b) { return a.path < b.path; });
  return listing;
}

// A device flag decides alone: when its device is null the result is false, and a path that lies
// on the device never reaches DeleteFile. A sound attached to the photo is not deleted along with
// it.
bool DeleteCardFile(const CardFile& file, IRVWIA* camera, IPortableDevice* portable) {
  if (file.onCamera) return camera && camera->DeleteItem(file.path.c_str()) != FALSE;
  if (file.onPortable) return portable && portable->Delete(file.path);
  return DeleteFile(file.path.c_str()) != FALSE;
}
