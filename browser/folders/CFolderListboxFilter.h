#pragma once
// The browse state of a folder that the database knows but the disk no
// longer shows (a medium not inserted, a share not reachable): the folder's
// files as the database has them, together with the folder's record, so
// that the folder list can find its row again.

#include "mediadb/filters/CDatabaseFilter.h"

class CFileInfo;

class CFolderListboxFilter : public CDatabaseFilter {
 public:
  // Takes a reference on the condition and one on the record; starts with
  // one reference of its own, like every database filter.
  CFolderListboxFilter(rvdba::IRVDBCondition* condition, CFileInfo* record, const char* text);

  // Borrowed.
  CFileInfo* GetRecord() const { return m_record; }

 protected:
  ~CFolderListboxFilter() override;

 private:
  CFileInfo* m_record;
};
