/*
 * Passes the explorer's folder calls on to the caches: folders are registered with, or cleaned
 * through, the RVC3 classes, while the access setting goes to CGlobalRVC2Cache and holds for no
 * particular folder. A null or empty folder path is ignored.
 */
#include "thumbs/thumbnail/CExplorerFolderCache.h"

#include "foundation/paths/RvPath.h"
#include "thumbs/rvc3/CRVC3Directory.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/thumbnail/CGlobalRVC2Cache.h"

void CExplorerFolderCache::RegisterFolder(const char* folder, UINT driveType, DWORD serial) {
  if (!folder || !*folder) return;
  CRVC3Manager::GetInstance()->RegisterFolder(RvOSAL::RvPath(folder), driveType, serial, kBufferMode);
}

void CExplorerFolderCache::SetLocalFolderAccess(BOOL local) { CGlobalRVC2Cache::SetDesiredFileAccess(local); }

void CExplorerFolderCache::RemoveMissingEntries(const char* folder, UINT driveType, DWORD serial) {
  if (!folder || !*folder) return;
  CRVC3Directory directory(RvOSAL::RvPath(folder), 0, driveType, serial);
  directory.RemoveMissingEntries();
}
