#include "files/model/CBrowseFileInfo.h"

BOOL CBrowseFileInfo::IsSame(CBrowseFileInfo* other) {
  return other && GetKind() == other->GetKind() && GetName().CompareNoCase(other->GetName()) == 0;
}
