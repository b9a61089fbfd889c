#pragma once
// A media-file record that a test owns: made with one reference, released
// when the test's scope ends.

#include "files/model/CFileInfo.h"

namespace lumira::test {

class Record {
 public:
  Record() : m_record(new CFileInfo) { m_record->AddRef(); }
  ~Record() { m_record->Release(); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  CFileInfo* get() const { return m_record; }
  CFileInfo* operator->() const { return m_record; }

 private:
  CFileInfo* m_record;
};

}  // namespace lumira::test
