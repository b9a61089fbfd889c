#pragma once
// A media-file record the test owns: one reference, released at the end of
// the scope.

#include "files/model/CFileInfo.h"

namespace lumira::test {

class Record {
 public:
  Record() : m_record(new CFileInfo) { m_record->AddRef(); }
  ~Record() { m_record->Release(); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  CFileInfo* operator->() const { return m_record; }
  CFileInfo* get() const { return m_record; }

 private:
  CFileInfo* m_record;
};

}  // namespace lumira::test
