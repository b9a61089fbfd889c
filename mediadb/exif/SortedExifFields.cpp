/*
 * Opens one picture through an EXIF interface object of its own and builds the list by insertion,
 * so it is in order after each field.
 */
#include "mediadb/exif/SortedExifFields.h"

#include <algorithm>

#include "mediadb/exif/ExifLibrary.h"
#include "platform/base/CRT.h"
#include "platform/imaging/CExifFile.h"

std::vector<ExifNameValue> ReadSortedExifFields(const char* path) {
  std::vector<ExifNameValue> fields;
  CExifFile* exif = path && *path ? GetExifInterface() : nullptr;
  if (!exif) return fields;
  if (exif->Open(path)) {
    const unsigned count = exif->GetTagCount();
    for (unsigned i = 0; i < count; ++i) {
      const CString value = exif->GetValueText(exif->GetTagId(i));
      char name[128] = {};
      if (value.IsEmpty() || exif->GetTagName(name, sizeof name, i) <= 0 || !name[0]) continue;
      // Stops at the first entry not less than the new name: with Artist and Model present, "make"
      // goes before Model.
      const auto at = std::find_if(fields.begin(), fields.end(),
                                   [&](const ExifNameValue& field) { return _stricmp(field.first.c_str(), name) >= 0; });
      fields.insert(at, ExifNameValue(name, value.GetString()));
    }
  }
  // Also reached when Open fails, since the object exists by then.
  exif->Release();
  return fields;
}
