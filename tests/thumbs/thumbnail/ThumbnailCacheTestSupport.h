#pragma once
// What the tests of cached thumbnails share: an RVC3 cache kept beside the
// pictures (the global mode off) with 100 × 100 thumbnails, the image
// modules to decode and scale, file records as a listing makes them, and
// the sizes of the pictures cached for a file.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "imaging/bitmap/CThumbnailImaging.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/registry/Registry.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/CRVC3ObjectPhotoPreview.h"
#include "thumbs/rvc3/CRVC3ObjectThumbnail.h"
#include "thumbs/thumbnail/CThumbnailAllocator.h"
#include "thumbs/thumbnail/IBitmapAbstraction.h"

namespace thumbs_test {

inline void SetUserNumber(const char* key, const char* name, DWORD value) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(handle);
}

// The manager reads its sizes when it is made: it is made again, with its
// global cache folder in `root`/global.
inline void PrepareCache(const std::filesystem::path& root) {
  SetUserNumber("SOFTWARE\\Tavik\\Common\\RVC3\\Thumbnail", "SizeX", 100);
  SetUserNumber("SOFTWARE\\Tavik\\Common\\RVC3\\Thumbnail", "SizeY", 100);
  if (CRVC3Manager::HasInstance()) CRVC3Manager::GetInstance()->OnApplicationClosing();
  std::filesystem::create_directories(root / "global");
  CRVC3Manager* manager = CRVC3Manager::GetInstance();
  ASSERT_TRUE(manager->SetEnabled(true));
  ASSERT_TRUE(manager->SetGlobalMode(false));
  ASSERT_TRUE(manager->SetGlobalCacheDir(RvOSAL::RvPath(platform::ToDrivePath((root / "global").string()).c_str())));
  RegisterThumbnailImagingService();
}

// The record of a file as a listing makes it.
inline void Describe(CFileInfo& record, const std::string& path) {
  record.SetPath(path.c_str());
  record.SetType(GetFileTypeOfExtension(path.c_str()));
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (GetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data)) {
    record.SetLastWriteTime(data.ftLastWriteTime);
    record.SetFileSize((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  }
}

// The size of the file's cached thumbnail or preview; 0 × 0 without one.
inline SIZE CachedSize(const std::string& path, bool preview) {
  CThumbnailAllocator allocator;
  IBitmapAbstraction* bitmap = nullptr;
  SIZE size{0, 0};
  const RvOSAL::RvPath key(path.c_str());
  const int result = preview ? CRVC3ObjectPhotoPreview(key, 0, 0).Get(&bitmap, &allocator)
                             : CRVC3ObjectThumbnail(key, 0, 0).Get(&bitmap, &allocator);
  if (result == CRVC3File::kOk && bitmap) bitmap->GetSize(&size);
  if (bitmap) bitmap->Release();
  return size;
}

}  // namespace thumbs_test
