#pragma once
// One edited list value applied to a media-file record, shared by the file
// and the database-folder editors. Column numbers are the list's.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfo;

namespace column_edit {

// The list columns the editors know.
enum Column : UINT {
  kArtist = 0,
  kName = 1,
  kLength = 2,
  kAlbum = 3,
  kYear = 4,
  kContentDate = 5,
  kGenre = 6,
  kCreated = 22,
  kInMarker = 25,
  kOutMarker = 26,
  kTrack = 27,
  kNoEditor = 28,
};

// What the editor's control held when the edit ended.
struct ColumnValue {
  CString text;       // the edit's or the combo box's text
  SYSTEMTIME date{};  // the calendar's day
  bool hasDate = false;
};

// TRUE when the record was changed. A year must be empty (clears the date)
// or 0 to 9999, a track non-empty and 0 to 9999; a date only replaces a date
// the record already has, keeping its time of day.
BOOL ApplyColumnValue(CFileInfo* record, UINT column, BOOL titleMode, const ColumnValue& value);

}  // namespace column_edit
