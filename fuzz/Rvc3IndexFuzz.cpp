// Feeds arbitrary bytes to the RVC3 cache file reader: the bytes become a
// folder's "Cache.rvc3", which is loaded, enumerated by every object kind
// and read object by object; some inputs also get a new object and a saved
// index. A hostile cache from a stick or a share must never crash, hang or
// read past the file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "thumbs/rvc3/CRVC3File.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::ScratchFolder("lumira-fuzz-rvc3-index");
  return folder;
}

volatile uint64_t g_sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path cache = Folder() / "Cache.rvc3";
  fuzz::WriteBytes(cache, data, size);
  static const std::string cachePath = platform::ToDrivePath(cache.string());
  static const std::string folder = platform::ToDrivePath(Folder().string()) + "\\";
  CRVC3File file;
  file.SetUp(RvOSAL::RvPath(cachePath.c_str()), 3, 1, size % 2 == 0, 5, 2);
  if (!file.Open(false)) return 0;
  std::vector<uint8_t> buffer;
  for (int kind = 1; kind <= 6; ++kind) {
    if (file.BeginEnumeration(kind) != CRVC3File::kOk) continue;
    RvOSAL::RvPath key;
    for (int i = 0; i < 4096 && file.NextEntry(key) == CRVC3File::kOk; ++i) {
      const RvOSAL::RvPath media((folder + key.GetFullPathString().GetString()).c_str());
      uint64_t length = 0, sourceSize = 0;
      FILETIME time{};
      file.GetObjectTime(media, kind, time);
      file.GetObjectSourceSize(media, kind, sourceSize);
      if (file.GetObjectLength(media, kind, length) != CRVC3File::kOk || length > (1u << 20)) continue;
      buffer.resize(static_cast<size_t>(length) + 1);
      file.ReadObject(media, buffer.data(), kind, length, size % 7);
      g_sink = g_sink + length + sourceSize;
    }
  }
  // Writes flush nothing here, but keep most inputs on the reading side.
  if (size % 4 == 1) {
    const RvOSAL::RvPath media((folder + "NEW.JPG").c_str());
    file.WriteObject(media, data, 1, size < 64 ? size : 64, size, nullptr, 0);
    file.RemoveEntry(RvOSAL::RvPath((folder + "A.JPG").c_str()));
    file.SaveIndex();
  }
  return 0;
}
