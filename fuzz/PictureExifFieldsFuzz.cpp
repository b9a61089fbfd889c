// Feeds arbitrary bytes to the EXIF fields of the database's picture search
// and photo identification as an EXIF block: every field the library lists
// is read as a property and as text, and the search runs over all fields. A
// truncated or hostile block must give no value, never a crash.

#include <cstddef>
#include <cstdint>

#include "platform/imaging/CExifFile.h"
#include "mediadb/exif/ExifLibrary.h"
#include "mediadb/exif/ExifSearchMatch.h"

namespace {

volatile int g_sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CExifFile* file = GetExifInterface();
  if (!file) return 0;
  file->OpenData(data, size);
  for (unsigned index = 0; index < file->GetTagCount(); ++index) {
    const int tag = file->GetTagId(index);
    if (CExifProperty* property = file->GetProperty(tag)) {
      // Each value on its own: a sum of hostile values could overflow.
      g_sink = property->GetType();
      g_sink = property->GetInt();
      g_sink = property->GetText().GetLength();
      property->Release();
    }
    g_sink = file->GetValueText(tag).GetLength();
  }
  g_sink = ExifSearchMatch(*file, -1, "a");
  file->Release();
  return 0;
}
