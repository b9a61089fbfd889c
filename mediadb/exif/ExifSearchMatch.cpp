/*
 * Decides by a substring test on the fields' value texts, for one tag or for each tag until the
 * first hit.
 */
#include "mediadb/exif/ExifSearchMatch.h"

#include "platform/imaging/CExifFile.h"

namespace {

// Both texts come by value, so lowering them leaves the caller's strings as they were.
bool Contains(CString text, CString searchText) {
  text.MakeLower();
  searchText.MakeLower();
  return text.Find(searchText) >= 0;
}

}  // namespace

bool ExifSearchMatch(const CExifFile& file, int tagId, const CString& searchText) {
  if (tagId != -1) {
    const CString value = file.GetValueText(tagId);
    // A field with empty text does not match, whatever the search text is.
    return !value.IsEmpty() && Contains(value, searchText);
  }
  for (unsigned index = 0; index < file.GetTagCount(); ++index) {
    const CString value = file.GetValueText(file.GetTagId(index));
    if (!value.IsEmpty() && Contains(value, searchText)) return true;
  }
  return false;
}
