// Setting a path from a media-file record. The file model lies above this
// layer: only the record's declaration is seen here, and its virtual
// accessors are reached through the record's own table. The sanitizer's
// dynamic-type check would need the record's type information, which only
// the file model's library carries, so it is left out of this one function.
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/paths/RvPathText.h"

__attribute__((no_sanitize("vptr"))) CTessoPath& CTessoPath::SetFromFileItem(const CFileInfo& item) {
  CString text(item.GetPath() ? item.GetPath() : "");
  if (item.IsFolder()) RvOSAL::AddTrailingBackslash(text);
  return SetPath(text);
}
