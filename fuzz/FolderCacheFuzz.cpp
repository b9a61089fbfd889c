// Feeds arbitrary bytes to the per-folder cache file reader: the bytes
// become a folder's "RVFileRelatedCache.RVC2", which is then opened, read,
// enumerated, written and compacted, and its thumbnails, stamps and folder
// sources are read. A hostile cache from a CD or a share must never crash,
// hang or read past the file.

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/cache/CFileRelatedCacheObject.h"
#include "files/cache/CFileRelatedCacheObject_SimpleFileAccess.h"
#include "platform/base/CString.h"
#include "files/cache/CDCacheFolder.h"
#include "platform/files/PathConversion.h"
#include "platform/registry/Registry.h"
#include "thumbs/thumbnail/CRvFolderThumbnailInfoObject.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "lumira-fuzz-folder-cache";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// Alternates the accepted thumbnail format, so that raw pictures and JPEG
// streams are both read.
void AlternateThumbnailFormat() {
  static DWORD format = 1;
  format = format == 1 ? 2 : 1;
  HKEY key = OpenThumbnailCacheKey();
  if (!key) return;
  RegSetValueExA(key, "Format", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&format), sizeof(format));
  RegCloseKey(key);
}

void ReadThumbnails(CFileRelatedCacheObject& cache, const std::string& folder) {
  AlternateThumbnailFormat();
  CRvFolderThumbnailInfoObject info(&cache);
  for (const std::string& path : {folder + "\\a.jpg", folder + "\\."}) {
    if (!info.SelectFile(path.c_str(), nullptr)) continue;
    for (BOOL anySize : {FALSE, TRUE}) {
      BITMAPINFOHEADER* block = nullptr;
      unsigned size = 0;
      if (info.ReadThumbnail(&block, &size, anySize)) info.Free(block, size);
    }
  }
  if (info.SelectFolder(folder.c_str(), nullptr)) {
    CString source;
    info.GetSource(&source);
    info.IsUpToDate();
  }
}

}  // namespace

// The thumbnail settings live in the registry under the user's folders:
// the target gets folders of its own, so that no real setting changes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path home = Folder() / "home";
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path cacheFile = Folder() / "RVFileRelatedCache.RVC2";
  {
    std::ofstream out(cacheFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  static const std::string folder = platform::ToDrivePath(Folder().string());
  CFileRelatedCacheObject cache(&CFileRelatedCacheObject_SimpleFileAccess::Instance());

  CString name;
  if (cache.SelectFirstFile(folder.c_str(), nullptr, name)) {
    for (int i = 0; i < 64; ++i) {
      for (int32_t key : {0, 1, 5}) {
        char buffer[64];
        cache.GetObjectSize(key);
        cache.ReadObject(key, buffer, sizeof(buffer), 0);
      }
      if (!cache.SelectNextFile(&name)) break;
    }
  }
  if (cache.SelectFile((folder + "\\a.jpg").c_str())) {
    char buffer[32];
    cache.ReadObject(5, buffer, sizeof(buffer), 4);
    cache.WriteObject(5, "fuzz", 4, 0, size % 200);
    cache.WriteObject(7, "data", 4, 2, 16);
  }
  ReadThumbnails(cache, folder);
  cache.RemoveFile((folder + "\\b.jpg").c_str());
  cache.CleanFolder(folder.c_str());
  return 0;
}
