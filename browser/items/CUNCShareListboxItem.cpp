/*
 * Shows a share by its full path, both as the row's text and in column 1; other columns, and calls
 * without a record or usable buffer, go to the base class.
 */
#include "browser/items/CUNCShareListboxItem.h"

#include <algorithm>
#include <cstring>

#include "files/model/CFileInfo.h"
#include "foundation/paths/RvPath.h"

// Needs a record; both callers test for one first.
CString CUNCShareListboxItem::GetFullPath() const { return RvOSAL::RvPath(Record()->GetPath()).GetFullPath(); }

CString CUNCShareListboxItem::GetText() {
  if (Record()) SetText(GetFullPath());
  return CYVFileItem::GetText();
}

bool CUNCShareListboxItem::GetColumnText(int kind, char* buffer, int length) {
  if (kind != 1 || !Record() || !buffer || length <= 0) return CYVFileItem::GetColumnText(kind, buffer, length);
  const CString path = GetFullPath();
  // One byte stays free for the terminator: a length of 4 copies at most 3 characters.
  const size_t size = std::min(static_cast<size_t>(path.GetLength()), static_cast<size_t>(length - 1));
  std::memcpy(buffer, path.GetString(), size);
  buffer[size] = '\0';
  return true;
}
