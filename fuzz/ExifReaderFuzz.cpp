// Feeds arbitrary bytes to the Exif reader as a photo: it is opened, every
// public tag is read, formatted and changed, the thumbnail is read, and the
// data is written into a scratch copy of the photo, which is read again. A
// hostile photo from a camera card or a share must never crash, hang or
// read past its segment.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "platform/files/PathConversion.h"
#include "thumbs/tags/IRvExifTag.h"
#include "thumbs/tags/RvExifContext.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = fuzz::ScratchFolder("lumira-fuzz-exif-reader");
  return folder;
}

volatile unsigned g_sink;

void ReadEverything(RvExif::RvExifContext& context) {
  for (int id = -1; id <= 13; ++id) {
    RvExif::IRvExifTag* tag = nullptr;
    if (context.GetTag(id, &tag) != 0 || !tag) continue;
    std::string text;
    tag->GetName(text);
    tag->FormatValue(text);
    tag->GetString(text);
    WORD shortValue = 0;
    DWORD longValue = 0, numerator = 0, denominator = 0;
    LONG signedValue = 0, signedNumerator = 0, signedDenominator = 0;
    tag->GetShort(&shortValue);
    tag->GetLong(&longValue);
    tag->GetSLong(&signedValue);
    tag->GetRational(&numerator, &denominator);
    tag->GetSRational(&signedNumerator, &signedDenominator);
    g_sink = g_sink + static_cast<unsigned>(text.size()) + shortValue + longValue;
    tag->Release();
  }
  DWORD length = 0;
  const BYTE* thumbnail = context.GetThumbnailData();
  if (thumbnail && context.GetThumbnailLength(&length) == 0)
    for (DWORD i = 0; i < length; i += 97) g_sink = g_sink + thumbnail[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path photo = Folder() / "photo.jpg";
  const std::filesystem::path scratch = Folder() / "scratch.jpg";
  fuzz::WriteBytes(photo, data, size);
  fuzz::WriteBytes(scratch, data, size);
  static const std::string photoPath = platform::ToDrivePath(photo.string());
  static const std::string scratchPath = platform::ToDrivePath(scratch.string());

  RvExif::RvExifContext::CheckFile(photoPath.c_str());
  RvExif::RvExifContext context;
  if (context.Open(photoPath.c_str()) != 0) return 0;
  ReadEverything(context);
  // Writes flush to disk; every fourth input is enough for the writer.
  if (size % 4 != 1) return 0;
  // Change what the program changes: sizes, date, orientation, thumbnail.
  const struct {
    int id;
    int kind;
  } changes[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}};
  for (const auto& change : changes) {
    RvExif::IRvExifTag* tag = nullptr;
    if (context.GetTag(change.id, &tag) != 0 || !tag) continue;
    if (change.kind == 0) tag->SetLong(static_cast<DWORD>(size));
    if (change.kind == 1) tag->SetShort(1);
    if (change.kind == 2) tag->SetString(size % 2 ? "2024:05:07 13:45:10" : "a longer text than any date would be");
    tag->Release();
  }
  if (size % 3 == 0) {
    static const BYTE thumbnail[] = {0xFF, 0xD8, 0xFF, 0xD9};
    context.SetThumbnail(thumbnail, sizeof thumbnail);
  }
  if (context.Write(scratchPath.c_str()) == 0) {
    RvExif::RvExifContext again;
    if (again.Open(scratchPath.c_str()) == 0) ReadEverything(again);
  }
  return 0;
}
