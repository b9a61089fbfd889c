/*
 * Runs a single cleanup of a folder's cache files: Start posts the value, Execute does the work on
 * the worker and then drops the queue's reference. CleanFolder needs no job and can be called
 * directly.
 */
#include "browser/explorer/CAsyncCleanCache.h"

#include "browser/explorer/IExplorerFolderCache.h"
#include "files/drives/CDriveManager.h"
#include "files/manager/FileChangeNotification.h"
#include "platform/files/DriveMap.h"
#include "platform/files/FileApi.h"

CAsyncCleanCache::CAsyncCleanCache(const RvOSAL::RvPath& folder) : m_folder(folder) {}

BOOL CAsyncCleanCache::Start(LONG value, DWORD priority) { return Post(value, priority, 0); }

void CAsyncCleanCache::Execute(LONG value) {
  const CString folder = m_folder.GetFullPath();
  // Another value or an empty path skips the cleaning, but the job still gives up its reference
  // below.
  if (value == kCleanValue && !folder.IsEmpty()) CleanFolder(folder);
  CAsyncWorking::Execute(value);
  // The reference the queue was given by Start.
  CAsyncWorking::Release();
}

void CAsyncCleanCache::CleanFolder(const char* folder) {
  CString path = folder;
  if (path.IsEmpty()) return;
  // File names are appended straight to the path, so it has to end in a backslash.
  if (path.Right(1) != "\\") path += "\\";
  UINT driveType = DRIVE_UNKNOWN;
  DWORD serial = 0;
  if (CDriveManager* drives = GetDriveManager()) {
    driveType = drives->GetDriveTypeOfPath(path);
    serial = drives->GetVolumeSerialOfPath(path);
  }
  if (IExplorerFolderCache* cache = GetExplorerFolderCache()) cache->RemoveMissingEntries(path, driveType, serial);
  const CString rvc3 = path + "Cache.rvc3";
  PostFileChangeNotification(rvc3, rvc3, 0);

  const CString rvc2 = path + "RVFileRelatedCache.RVC2";
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesEx(rvc2, GetFileExInfoStandard, &data)) return;
  // Both halves are joined so that a file over 4 GB is not taken for a tiny one.
  const LONGLONG size = (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  if (size > kHeaderOnlySize) return;
  if (data.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return;
  DeleteFile(rvc2);
}
