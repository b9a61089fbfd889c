/*
 * Decides whether two history entries stand for one place, using only their virtual getters.
 */
#include "browser/stores/CBrowseFileInfo.h"

#include "platform/base/CRT.h"

BOOL CBrowseFileInfo::IsSame(CBrowseFileInfo* other) {
  if (!other || other->GetListId() != GetListId()) return FALSE;
  return lstrcmpi(other->GetDisplayText(), GetDisplayText()) == 0;
}
