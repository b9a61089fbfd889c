#pragma once
// After an older copy of the catalogue was loaded, the files on the local
// disks that changed since that copy: their tags may no longer match the
// restored rows. The user decides which side wins: the files' information
// is read into the catalogue, or the catalogue's tags are written into the
// files. Both run on the GUI thread and report progress as they go.

#include <cstdint>
#include <deque>
#include <functional>

class CFileInfo;

class CDBChangedFiles {
 public:
  enum Direction { FromFiles = 0, IntoFiles = 1 };
  // Told the position from 0 to 1000; false stops the run (the program is
  // closing).
  using Progress = std::function<bool(int position)>;

  CDBChangedFiles() = default;
  ~CDBChangedFiles();
  CDBChangedFiles(const CDBChangedFiles&) = delete;
  CDBChangedFiles& operator=(const CDBChangedFiles&) = delete;

  // Lists the files on fixed local volumes whose last-write time differs
  // from their row's. False after a database error (already reported) or
  // a stop.
  bool Search(const Progress& progress);
  // Settles every listed file in `direction`; the list is empty afterwards
  // unless a stop came first.
  void Apply(Direction direction, const Progress& progress);

  const std::deque<CFileInfo*>& GetChanged() const { return m_changed; }

 private:
  void Clear();

  std::deque<CFileInfo*> m_changed;
};
