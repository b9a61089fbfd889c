#pragma once
// One kind of file operation (copy, move, rename, recycle or delete for
// good) on any number of media files and folders, carried out in one go:
// the player lets go of them, the thumbnail caches close, write protection
// is lifted where the user agrees, the shell does the work, picture edit
// files (".jpx") and companion files travel along, and every verified
// change is reported to the main window (message 1366).

#include <vector>

#include "foundation/paths/CTessoPath.h"
#include "platform/base/WinTypes.h"

class CFileInfo;
class IMediaFileItem;
class CRegionOperation;
class CString;
class CWriteProtHandler;

class CMediaFileOperation {
 public:
  using CFileArray = std::vector<CTessoPath>;

  static constexpr DWORD OpMove = 1;
  static constexpr DWORD OpCopy = 2;
  static constexpr DWORD OpRecycle = 3;
  static constexpr DWORD OpRename = 4;
  static constexpr DWORD OpDelete = 0x80000000u;

  // Execute flags.
  static constexpr DWORD Quiet = 1;
  static constexpr DWORD SendReports = 2;
  static constexpr DWORD NoReports = 8;
  static constexpr DWORD MakeFolders = 0x10;

  CMediaFileOperation() = default;
  CMediaFileOperation(const CMediaFileOperation&) = delete;
  CMediaFileOperation& operator=(const CMediaFileOperation&) = delete;
  virtual ~CMediaFileOperation();

  // The first call fixes the operation; a call of another one returns 0.
  // A record of a region inside a container file is queued for the region
  // export, which writes it into a file of its own before the rest runs.
  BOOL AddCopy(const char* source, const char* target, BOOL confirm);
  BOOL AddCopyFileInfo(CFileInfo* record, const char* target, BOOL confirm);
  BOOL AddMove(const char* source, const char* target, BOOL confirm);
  BOOL AddMoveFileInfo(CFileInfo* record, const char* target, BOOL confirm);
  BOOL AddRename(const char* source, const char* target);
  // A list row's file, with the companion the row knows of.
  BOOL AddCopyItem(IMediaFileItem* item, const char* target, BOOL confirm);
  BOOL AddMoveItem(IMediaFileItem* item, const char* target, BOOL confirm);
  BOOL AddRenameItem(IMediaFileItem* item, const char* target);
  BOOL AddRecycle(const char* source);
  BOOL AddDelete(const char* source);

  BOOL Execute(DWORD flags);

  // Exports and releases every queued region, the last queued first; 0 when
  // the user stopped it.
  BOOL ExportRegions();
  static BOOL ExportMP3Region(CRegionOperation* region, const CString& target);
  static BOOL ExportWMARegion(CRegionOperation* region, const CString& target);
  int GetRegionCount() const { return static_cast<int>(m_regions.size()); }

  // Completes the target `t` of `source` in place: a folder gets the
  // source's name, the source's own folder a numbered "(Copy)" name.
  static BOOL MakeTargetName(DWORD operation, const CTessoPath& source, CTessoPath& t);
  // Whether the file or folder exists (a folder path with or without its
  // trailing backslash).
  static bool Exists(const CTessoPath& path);

  const CFileArray& GetSources() const { return m_sources; }
  const CFileArray& GetTargets() const { return m_targets; }
  const CFileArray& GetSideSources() const { return m_sideSources; }
  const CFileArray& GetSideTargets() const { return m_sideTargets; }

 private:
  BOOL AddPath(DWORD operation, const char* source, const char* target, BOOL confirm);
  BOOL AddItem(DWORD operation, IMediaFileItem* item, const char* target, BOOL confirm);
  // `companion` (a path, or null) travels with the record's file.
  BOOL AddRecord(DWORD operation, CFileInfo* record, const char* companion, const char* target, BOOL confirm);
  BOOL AddRegion(DWORD operation, CFileInfo* record, const char* target);
  void ReportChange(DWORD flags, const CTessoPath& source, const CTessoPath* target);

  CFileArray m_sources;
  CFileArray m_targets;
  CFileArray m_sideSources;
  CFileArray m_sideTargets;
  std::vector<CRegionOperation*> m_regions;
  BOOL m_confirm = TRUE;
  DWORD m_operation = 0;
};

// Moves, copies or deletes a picture's edit file along with the picture.
void MoveEditFile(DWORD operation, const CTessoPath& source, const CTessoPath* target, CWriteProtHandler* handler);
