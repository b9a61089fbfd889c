/*
 * Holds the default identity test, in which a null never matches.
 */
#include "files/model/CBrowseFileInfo.h"

namespace filemodel {

BOOL CBrowseFileInfo::IsSame(CBrowseFileInfo* other) {
  return other && GetKind() == other->GetKind() && GetName().CompareNoCase(other->GetName()) == 0;
}

}  // namespace filemodel
