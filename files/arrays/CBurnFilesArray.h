#pragma once
// A record array as the disc-burning code sees it: the records (one
// reference each) with a text per entry. Indexes outside 0..count-1 throw
// std::out_of_range.

#include <vector>

#include "files/arrays/IBurnFilesIface.h"
#include "platform/base/CString.h"

class CFileInfoArray;

class CBurnFilesArray : public IBurnFilesIface {
 public:
  explicit CBurnFilesArray(const CFileInfoArray& records);
  CBurnFilesArray(const CBurnFilesArray&) = delete;
  CBurnFilesArray& operator=(const CBurnFilesArray&) = delete;
  ~CBurnFilesArray() override;

  CFileInfo* GetFileInfo(int index) override;
  int GetCount() override { return static_cast<int>(m_entries.size()); }
  int GetName(char*, int) override { return 0; }
  BOOL IsPlaylist() override { return FALSE; }
  void SetEntryText(const char* text, int index) override;
  const char* GetEntryText(int index) override;

 private:
  struct Entry {
    CFileInfo* record;
    CString text;
  };
  std::vector<Entry> m_entries;
};
