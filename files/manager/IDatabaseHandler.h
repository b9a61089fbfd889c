#pragma once
// The media database as the file model sees it. The database handler lives
// above the file model and registers itself once it exists; until then the
// database counts as closed and every record is read from the disk.

#include "platform/base/WinTypes.h"

class CFileInfo;
class CMultiReq;
class CUserInterfaceCallback;
namespace rvdba {
class IRVDBWrite;
}

class IDatabaseHandler {
 public:
  virtual ~IDatabaseHandler() = default;

  // Whether the database is logged in.
  virtual BOOL IsOpen() = 0;
  // Logs in once; nonzero when open.
  virtual BOOL EnsureOpen() = 0;
  // Logs in as EnsureOpen does, and on the window's thread also waits for a
  // catalogue a first start is still making, asking `progress` to go on
  // (it pumps the window's messages) in between: for a command the user
  // gave, which would otherwise do nothing. FALSE when the login failed or
  // the user cancelled.
  virtual BOOL WaitUntilOpen(CUserInterfaceCallback* progress) {
    (void)progress;
    return EnsureOpen();
  }
  // Fills the record from the path's row; 0 when there is none.
  virtual BOOL LookUpFileInfoFromDB(const char* path, CFileInfo* record) = 0;
  // Registers the folder and copies its stored flags into the record.
  virtual BOOL ReadFolderInfo(CFileInfo* record) = 0;
  // Writes the record's row and stores the database file id in it. With
  // `unhide` the file and its folder are shown again; errors are reported
  // only when asked, once per collector.
  virtual BOOL WriteFileInfo(CFileInfo* record, rvdba::IRVDBWrite* writer, BOOL unhide, BOOL reportErrors,
                             CMultiReq* collector) = 0;
  // For a record read while the database is not open yet: a copy is
  // written once a login under way ends well (the window's thread does not
  // wait for it). Written at once when the database is open.
  virtual void WriteWhenOpen(CFileInfo* record, BOOL unhide) = 0;
  // Writes the record's identity, times, changed sort value and pending
  // usage; without a writer through a statement of its own, committed.
  virtual BOOL WriteFileUsage(CFileInfo* record, rvdba::IRVDBWrite* writer, BOOL unhide, BOOL reportErrors,
                              CMultiReq* collector) = 0;
  // Puts the drive now holding the record's volume into its path; asks for
  // a missing volume unless quiet. 0 when the user gives up or quiet.
  virtual BOOL ResolveVolumePath(CFileInfo* record, BOOL quiet) = 0;
  // Moves the file's row to the new record's location.
  virtual void RelinkFile(CFileInfo* oldRecord, CFileInfo* newRecord) = 0;
  // Offers to delete the rows of the folder's files that no longer exist.
  virtual void CheckFolderEntries(const char* folder) = 0;
  // Offers to delete the rows of the record's volume.
  virtual void ForgetVolume(CFileInfo* record) = 0;
};

// The registered handler (not owned), or null.
IDatabaseHandler* GetDatabaseHandler();
void SetDatabaseHandler(IDatabaseHandler* handler);
// The handler's open flag; 0 without a handler.
BOOL IsDatabaseOpen();
