/*
 * Scan jobs write themselves into an ini section by chaining up the class hierarchy. SaveToIni in
 * a file or folder job first lets its base write and stops when that returns 0. A job deletes
 * itself once its reference count falls to zero. A folder job can also look up its database row
 * and lift an exclusion that a user's request overrides.
 */
#include "mediadb/scan/CMediaScanMessage.h"

#include <memory>

#include "files/manager/CTavikQZ.h"
#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/paths/CTessoPath.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/kernel/Synch.h"
#include "rvdba/mapping/IRVDBDirectory.h"

namespace {

constexpr int kExcludedFromDatabase = 0x20;

}  // namespace

int CMediaScanMessage::SaveToIni(LPCSTR section, CRVIniFile& iniFile) {
  if (m_type == TypeEnd) return 0;
  iniFile.WriteUInt(section, "Type", static_cast<UINT>(m_type));
  return 1;
}

LONG CMediaScanMessage::AddRef() { return InterlockedIncrement(&m_refCount); }

LONG CMediaScanMessage::Release() {
  const LONG count = InterlockedDecrement(&m_refCount);
  // The count starts at 0, so a job needs an AddRef before its first Release; without one the
  // count goes to -1 and nothing is deleted.
  if (count == 0) delete this;
  return count;
}

int CMSM_File::SaveToIni(LPCSTR section, CRVIniFile& iniFile) {
  if (!CMediaScanMessage::SaveToIni(section, iniFile)) return 0;
  iniFile.WriteString(section, "Path", path.GetString());
  iniFile.WriteUInt(section, "Options", options);
  return 1;
}

int CMSM_Dir::SaveToIni(LPCSTR section, CRVIniFile& iniFile) {
  if (!CMSM_File::SaveToIni(section, iniFile)) return 0;
  iniFile.WriteUInt(section, "FilesToScan", static_cast<UINT>(filesToScan));
  return 1;
}

int CMSM_Dir::WantsProgress() {
  // The first pass may lift the exclusion, the second reads the flags again and decides. With
  // flags 0x21 and UserRequest set, pass one calls ExcludeFolder and pass two returns 1 only if
  // bit 0x20 is now clear. A failed database call uses up a pass too.
  for (int attempt = 0; attempt < 2; ++attempt) {
    DbRef<rvdba::IRVDBDirectory> directory;
    int flags = 0;
    if (DbFailed(rvdba::RVDBCreateDirectory(directory.Put(), path.GetString())) ||
        DbFailed(directory->GetDirectoryFlags(&flags)))
      continue;
    if (!(flags & kExcludedFromDatabase)) return 1;
    if (!(options & UserRequest) || attempt != 0) continue;
    auto* handler = dynamic_cast<CDatabaseHandler*>(GetDatabaseHandler());
    CFileInfo* folder = new CFileInfo;
    folder->AddRef();
    if (handler && GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(path.GetString()), folder, TRUE, nullptr, nullptr))
      handler->ExcludeFolder(folder, FALSE, FALSE);
    folder->Release();
  }
  return 0;
}
