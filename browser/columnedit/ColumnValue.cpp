/*
 * Turns an editor's text or date into a setter call on the record, chosen by column number. Only
 * the record in memory changes; renaming and writing tags are left to the callers.
 */
#include "browser/columnedit/ColumnValue.h"

#include "files/model/CFileInfo.h"
#include "ui/columnedit/ColumnEditRules.h"

namespace column_edit {

namespace {

// The chosen day with the time of day the stored date had.
SYSTEMTIME WithDay(SYSTEMTIME stored, const SYSTEMTIME& day) {
  // The copy keeps its hours, minutes and seconds: 2 June 18:45 with 9 June chosen gives 9 June
  // 18:45.
  stored.wYear = day.wYear;
  stored.wMonth = day.wMonth;
  stored.wDay = day.wDay;
  stored.wDayOfWeek = day.wDayOfWeek;
  return stored;
}

}  // namespace

BOOL ApplyColumnValue(CFileInfo* record, UINT column, BOOL titleMode, const ColumnValue& value) {
  if (!record || column >= kNoEditor) return FALSE;
  switch (column) {
    case kArtist:
      record->SetArtist(value.text);
      return TRUE;
    case kName:
      if (titleMode)
        record->SetTitle(value.text);
      else
        record->SetDisplayName(value.text);
      return TRUE;
    case kAlbum:
      record->SetAlbum(value.text);
      return TRUE;
    case kYear: {
      // Empty text clears the year and must be caught before the number is read. A track has no
      // such case, so an empty one is refused.
      if (value.text.IsEmpty()) {
        record->SetYearNumber(0);
        return TRUE;
      }
      int year = 0;
      if (!ReadSmallNumber(value.text, &year)) return FALSE;
      record->SetYearNumber(year);
      return TRUE;
    }
    case kContentDate:
      if (!value.hasDate) return FALSE;
      // TRUE says that a day was given; a record without a stored content date stays as it is.
      if (record->GetTagFlags() & CContentInfo::HasDate) record->SetDate(WithDay(record->m_date, value.date));
      return TRUE;
    case kGenre:
      record->SetGenre(value.text);
      return TRUE;
    case kCreated:
      if (!value.hasDate) return FALSE;
      if (record->HasCreationTime()) {
        SYSTEMTIME stored{};
        record->GetCreationTimeLocal(stored);
        record->SetCreationTimeFromSystemTime(WithDay(stored, value.date));
      }
      return TRUE;
    case kTrack: {
      int track = 0;
      if (!ReadSmallNumber(value.text, &track)) return FALSE;
      // The number is 9999 at most and fits a WORD.
      record->SetTrackNumber(static_cast<WORD>(track));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace column_edit
