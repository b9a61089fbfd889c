#pragma once
// The archive class of the ZIP library, over minizip and zlib: standard ZIP
// files (zip64 where an entry needs it) that the usual tools read, with the
// classic ZIP encryption when a password is set. Paths are in drive form.
//
// Where it knowingly differs from the library it stands in for:
// - An archive made with zipCreate is written to a temporary file beside its
//   path and renamed over it by Close(); an archive abandoned by
//   CloseAfterException() or by the destructor leaves no file, and an older
//   archive of that name stays untouched.
// - ExtractFile() never writes outside the folder it is given: an entry whose
//   name is absolute, carries a drive or climbs above the folder with ".." is
//   refused, and links met on the way are not followed. A file appears whole
//   (it is written beside its name and renamed) or not at all.
// Errors of the archive arrive as CZipException*.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/zip/CZipException.h"

class CZipArchive {
 public:
  enum OpenMode { zipOpen, zipOpenReadOnly, zipCreate };
  // Entries read from one archive; an entry's data are bounded by the size
  // its header states.
  static constexpr size_t kMaxEntries = 1000000;

  CZipArchive();
  virtual ~CZipArchive();
  CZipArchive(const CZipArchive&) = delete;
  CZipArchive& operator=(const CZipArchive&) = delete;

  // Opens an archive for reading (zipOpen and zipOpenReadOnly alike; adding
  // to an existing archive is not offered) or starts a new one (zipCreate).
  // `volumeSize` must be 0: split archives are not made.
  void Open(LPCTSTR archivePath, int mode = zipOpen, int volumeSize = 0);
  // The password of the entries added or extracted afterwards; null or empty
  // for none. False while no archive is open.
  bool SetPassword(LPCTSTR password = nullptr);
  // Stored names of added files are taken relative to this folder.
  void SetRootPath(LPCTSTR rootPath = nullptr);

  // Adds the file at `path` under its name relative to the root path (when
  // it lies there), else its full path without the drive (`fullPath`) or its
  // bare name. `level` is zlib's (-1 the default, 0 stored). Returns false,
  // with the archive as it was, when the file cannot be opened; throws when
  // the archive cannot be written (the archive is then dropped and closed).
  bool AddNewFile(LPCTSTR path, int level = -1, bool fullPath = true, DWORD bufferSize = 65536);
  // Writes out what is pending; entries are complete once added, so only the
  // file's buffers remain.
  void Flush();

  int GetCount() const;
  CString GetEntryName(int index) const;
  // The size the entry's header states for its data; 0 outside the archive.
  ULONGLONG GetEntrySize(int index) const;
  // Extracts entry `index` into `folder` (made when missing), under its
  // stored path (`fullPath`) or its bare name, or under `newName`. False for
  // an entry refused for its name; throws for damaged data or a wrong
  // password (nothing of that entry is left on the disk).
  bool ExtractFile(int index, LPCTSTR folder, bool fullPath = true, LPCTSTR newName = nullptr,
                   DWORD bufferSize = 65536);

  // Finishes the archive: a new archive is renamed into place (throws when
  // that fails, leaving no file).
  void Close();
  // Drops the archive without finishing it: a new archive leaves no file.
  void CloseAfterException();
  bool IsClosed() const;

 private:
  [[noreturn]] void Abandon(int cause, const std::string& fileName);

  struct State;
  std::unique_ptr<State> m_state;
};
