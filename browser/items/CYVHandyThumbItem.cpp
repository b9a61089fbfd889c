/*
 * Answers the two creation date columns from the record and leaves the other columns to the base
 * row; the state set at construction marks the thumbnail work as complete.
 */
#include "browser/items/CYVHandyThumbItem.h"

#include "files/model/CFileInfo.h"
#include "files/paths/PathTexts.h"
#include "platform/base/CRT.h"

namespace {

constexpr int kCreationDate = 5;
constexpr int kCreationDateOfFile = 22;
constexpr int kDateAndTime = 3;

}  // namespace

CYVHandyThumbItem::CYVHandyThumbItem(CFileInfo* record) : CYVFileItem(record) { SetThumbnailStateValue(kComplete); }

bool CYVHandyThumbItem::GetColumnText(int kind, char* buffer, int length) {
  CFileInfo* r = Record();
  if ((kind != kCreationDate && kind != kCreationDateOfFile) || !r || !buffer || length <= 0)
    return CYVFileItem::GetColumnText(kind, buffer, length);
  buffer[0] = '\0';
  CString value;
  // Only the first kind prefers the content date; the second goes straight to the file's creation
  // time.
  if (kind == kCreationDate && (r->GetTagFlags() & CContentInfo::HasDate)) {
    FormatSystemTimeToCString(r->m_date, value, kDateAndTime);
  } else if (r->HasCreationTime()) {
    SYSTEMTIME local{};
    r->GetCreationTimeLocal(local);
    FormatSystemTimeToCString(local, value, kDateAndTime);
  }
  // Cuts the text to length - 1 characters and ends it with a null.
  lstrcpyn(buffer, value, length);
  return buffer[0] != '\0';
}
