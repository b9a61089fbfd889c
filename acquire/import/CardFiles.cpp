#include "acquire/import/CardFiles.h"

#include <algorithm>

#include "RVWIA/IRVWIA.h"
#include "acquire/devices/DeviceListMeters.h"
#include "acquire/devices/IPortableSources.h"
#include "acquire/import/ImportNames.h"
#include "files/model/MediaTypes.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Time.h"

namespace {

void Walk(const std::string& folder, int depth, size_t maxFiles, CardListing& listing) {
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
      folders.push_back(folder + name + "\\");
      continue;
    }
    const UINT media = GetMediaClassOfType(GetFileTypeOfExtension(name.c_str()));
    if (media != MediaClassPicture && media != MediaClassVideo && media != MediaClassAudio) continue;
    if (listing.files.size() >= maxFiles) {
      listing.truncated = true;
      break;
    }
    DeviceListTiming timing(GetCardLookupMeter());
    CardFile file;
    file.path = folder + name;
    file.name = name;
    file.size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    file.lastWrite = found.ftLastWriteTime;
    file.created = found.ftCreationTime;
    file.mediaClass = media;
    listing.files.push_back(std::move(file));
  } while (FindNextFile(find, &found));
  FindClose(find);
  for (const std::string& sub : folders) {
    if (listing.truncated) return;
    Walk(sub, depth + 1, maxFiles, listing);
  }
}

// The items of the module's current folder: files into the listing, folders
// into `folders` (their full names).
void ListCameraFolder(IRVWIA* module, size_t maxFiles, std::vector<std::string>& folders, CardListing& listing) {
  for (IRVWIAItem* item = module->GetFirstItem(); item; item = module->GetNextItem()) {
    const char* name = item->GetName();
    const char* fullName = item->GetFullName();
    if (name && *name && fullName && *fullName) {
      if (item->GetKind() == RVWIA_KIND_CONTAINER) {
        folders.push_back(fullName);
      } else if (listing.files.size() >= maxFiles) {
        listing.truncated = true;
      } else {
        CardFile file;
        file.path = fullName;
        // The module gives the title and the extension apart.
        const char* extension = item->GetExtension();
        file.name = extension && *extension ? std::string(name) + "." + extension : std::string(name);
        file.size = static_cast<uint64_t>(std::max<LONG>(0, item->GetItemSize()));
        SYSTEMTIME taken{};
        FILETIME local{};
        if (item->GetItemTime(&taken) && SystemTimeToFileTime(&taken, &local))
          LocalFileTimeToFileTime(&local, &file.lastWrite);
        // A camera tells the time a photo was taken only.
        file.created = file.lastWrite;
        file.mediaClass = GetMediaClassOfType(GetFileTypeOfExtension(file.name.c_str()));
        file.onCamera = true;
        if (file.mediaClass == MediaClassPicture || file.mediaClass == MediaClassVideo ||
            file.mediaClass == MediaClassAudio)
          listing.files.push_back(std::move(file));
      }
    }
    item->Release();
  }
}

}  // namespace

CardListing ListCameraFiles(IRVWIA* module, const std::string& deviceId, size_t maxFiles) {
  CardListing listing;
  if (!module || deviceId.empty() || !module->SelectDevice(deviceId.c_str())) {
    listing.reached = false;
    return listing;
  }
  // Folders are visited as they were found, each from the camera's top.
  std::vector<std::string> pending;
  module->SetCurrentItem(nullptr);
  ListCameraFolder(module, maxFiles, pending, listing);
  size_t visited = 0;
  for (size_t next = 0; next < pending.size() && !listing.truncated; ++next) {
    if (++visited > 10000) {
      listing.truncated = true;
      break;
    }
    IRVWIAItem* folder = module->FindItem(pending[next].c_str());
    if (!folder) continue;
    module->SetCurrentItem(folder);
    folder->Release();
    ListCameraFolder(module, maxFiles, pending, listing);
  }
  module->SetCurrentItem(nullptr);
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
  std::vector<bool> attached(files.size(), false);
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].mediaClass != MediaClassAudio) continue;
    const std::string key = tail(files[i]);
    if (key.empty()) continue;
    for (CardFile& photo : files)
      if (photo.mediaClass == MediaClassPicture && !photo.sound && tail(photo) == key) {
        photo.sound = std::make_shared<const CardFile>(files[i]);
        attached[i] = true;
        break;
      }
  }
  size_t kept = 0;
  for (size_t i = 0; i < files.size(); ++i)
    if (!attached[i]) {
      if (kept != i) files[kept] = std::move(files[i]);
      ++kept;
    }
  files.resize(kept);
}

CardListing ListPortableFiles(IPortableDevice* device, size_t maxFiles) {
  CardListing listing;
  if (!device) return listing;
  std::vector<CardFile> found;
  device->ListFiles(found, kCardMaxDepth, maxFiles, listing.truncated);
  for (CardFile& file : found) {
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

CardListing ListCardFiles(const std::string& folder, size_t maxFiles) {
  CardListing listing;
  const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    listing.reached = false;
    return listing;
  }
  Walk(WithTrailingBackslash(folder), 0, maxFiles, listing);
  std::sort(listing.files.begin(), listing.files.end(),
            [](const CardFile& a, const CardFile& b) { return a.path < b.path; });
  return listing;
}
