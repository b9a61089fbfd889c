#pragma once
// A file row met in a listing walk: its name is its text; the listing reads
// its columns from the row.

#include "mediadb/catalogue/IScanner.h"
#include "platform/base/CString.h"

namespace rvdba {
class IRVDBDataSet;
}  // namespace rvdba

class CDBFileResult : public IScannerResult, public IFileResultBase {
 public:
  // Takes a reference on `row`.
  explicit CDBFileResult(rvdba::IRVDBDataSet* row);
  ~CDBFileResult() override;
  CDBFileResult(const CDBFileResult&) = delete;
  CDBFileResult& operator=(const CDBFileResult&) = delete;

  IScanner* CreateScanner() override { return nullptr; }
  CString GetText() override { return m_name; }

  rvdba::IRVDBDataSet* GetRow() const { return m_row; }
  // Whether the last GetPath could build the path.
  BOOL HasPath() const { return m_hasPath; }
  const CString& GetVolumeName() const { return m_volumeName; }
  const CString& GetDrive() const { return m_drive; }

  BOOL GetSize(int64_t* size) override;
  BOOL GetPath(CString* path) override;
  BOOL GetLastWriteTime(FILETIME* time) override;
  BOOL IsOnCdDvd() override { return m_location == 3; }
  BOOL IsOnFixedDisk() override { return m_location == 1; }
  BOOL IsOnNetwork() override { return m_location == 4; }
  BOOL IsOnRemovableDisk() override { return m_location == 2; }

 private:
  rvdba::IRVDBDataSet* m_row;
  CString m_name;
  int m_location = 0;
  FILETIME m_lastWrite{};
  CString m_volumeName;
  CString m_drive;
  BOOL m_hasPath = FALSE;
};
