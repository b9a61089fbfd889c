#pragma once
// A list of media-file records of real files, as the burn code sees a
// selection or (with a name) a play list; each entry keeps the text the
// burn gives it.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "files/arrays/IBurnFilesIface.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "platform/files/Volumes.h"

namespace burn_test {

class BurnRecordList : public IBurnFilesIface {
 public:
  explicit BurnRecordList(const char* name = nullptr) : m_name(name ? name : "") {}
  ~BurnRecordList() override {
    for (CFileInfo* record : m_records) record->Release();
  }
  CFileInfo* Add(const std::string& linuxPath, DWORD type) {
    CFileInfo* record = new CFileInfo;
    record->AddRef();
    record->SetPath(platform::ToDrivePath(linuxPath).c_str());
    record->SetType(type);
    record->m_driveType = DRIVE_FIXED;
    m_records.push_back(record);
    m_texts.emplace_back();
    return record;
  }
  CFileInfo* GetFileInfo(int index) override { return m_records.at(static_cast<size_t>(index)); }
  int GetCount() override { return static_cast<int>(m_records.size()); }
  int GetName(char* buffer, int size) override {
    if (m_name.empty() || size <= static_cast<int>(m_name.size())) return 0;
    std::copy(m_name.begin(), m_name.end(), buffer);
    buffer[m_name.size()] = 0;
    return static_cast<int>(m_name.size());
  }
  BOOL IsPlaylist() override { return m_name.empty() ? FALSE : TRUE; }
  void SetEntryText(const char* text, int index) override { m_texts.at(static_cast<size_t>(index)) = text; }
  const char* GetEntryText(int index) override { return m_texts.at(static_cast<size_t>(index)).c_str(); }

 private:
  std::string m_name;
  std::vector<CFileInfo*> m_records;
  std::vector<std::string> m_texts;
};

}  // namespace burn_test
