/*
 * Walks the library's tag table by index to pair each name with its tag id, and builds the quoted
 * caption from a search text and an optional field name.
 */
#include "mediadb/exif/ExifSearchFields.h"

#include "foundation/text/ProgramText.h"
#include "platform/imaging/CExifFile.h"

namespace {

// The library's names are short; a longer one is cut, as the page reads them.
constexpr size_t kNameBuffer = 128;

}  // namespace

std::vector<ExifField> ListExifFields(const CExifFile& library) {
  std::vector<ExifField> fields;
  for (unsigned index = 0; index < library.GetTagCount(); ++index) {
    char name[kNameBuffer];
    // A skipped index leaves no gap, so a position in the result need not equal the library's
    // index.
    if (!library.GetTagName(name, sizeof name, index)) continue;
    fields.push_back({CString(name), library.GetTagId(index)});
  }
  return fields;
}

CString ExifSearchCaption(const CString& searchText, const CString* fieldName) {
  CString subject = "\"" + searchText + "\"";
  if (fieldName) subject = *fieldName + " = " + subject;
  CString caption;
  caption.Format(ProgramText(62285, "Search for: %s").GetString(), subject.GetString());
  return caption;
}
