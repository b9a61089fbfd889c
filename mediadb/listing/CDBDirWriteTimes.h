#pragma once
// When the database last wrote each file of one folder, read with one
// query, so that a listing can tell which of its rows changed in the
// database since it last looked. Empty while the database is closed.

#include "mediadb/listing/ListingNameMap.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfo;

class CDBDirWriteTimes {
 public:
  explicit CDBDirWriteTimes(const char* folder);

  // The stored time of the listed record's file (day of week and
  // milliseconds 0); false for no record or a name the database lacks.
  bool GetLastDBWriteTime(const CFileInfo* record, SYSTEMTIME* time) const;
  size_t GetCount() const { return m_times.size(); }

 private:
  CString m_folder;
  ListingNameMap<SYSTEMTIME> m_times;
};
