// Feeds arbitrary bytes to the camera RAW importer as a DNG: it sizes the
// picture, develops it when it is small enough to be quick, and reads its
// embedded thumbnail. A hostile file from a camera card must
// never crash, hang or write past the caller's rows.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "acquire/raw/CRawImport.h"
#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"

namespace {

// The seeds are a few KiB; larger inputs only slow each run without
// reaching more.
constexpr size_t kMostBytes = 1 << 16;

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::ScratchFolder("lumira-fuzz-raw-import");
  return folder;
}

void Read(CRawImport& import, const IMAGE_READ_OPTIONS* options) {
  IMAGE_IMPORT_INFO info{};
  if (import.GetImageInfo(&info, 0, options) != 0 || int64_t{info.width} * info.height > 1024 * 1024) return;
  // A buffer one row short as well: whole rows only.
  for (int shortBy : {0, 1}) {
    const int64_t bytes = int64_t{info.imageSize} - int64_t{shortBy} * ImportStride(info.width);
    if (bytes <= 0) continue;
    std::vector<BYTE> rows(static_cast<size_t>(bytes));
    BITMAPINFOHEADER header{};
    import.ReadPixels(&header, rows.data(), static_cast<unsigned>(rows.size()), options);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMostBytes) return 0;
  // LibRaw tells the makes by the content alone, so one name reaches what
  // a NEF or any other make's name would.
  const std::filesystem::path file = Folder() / "photo.dng";
  fuzz::WriteBytes(file, data, size);
  const std::string path = platform::ToDrivePath(file.string());
  CRawImport import;
  if (import.Open(path.c_str()) != IMPORT_OK) return 0;
  Read(import, nullptr);
  // Opened again for the thumbnail, as a second look at the same file.
  IMAGE_READ_OPTIONS thumbnail;
  thumbnail.flags = IMPORT_THUMBNAIL;
  if (import.Open(path.c_str()) == IMPORT_OK) Read(import, &thumbnail);
  return 0;
}
