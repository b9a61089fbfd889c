#include "rvdba/mapping/CDBDirIterator.h"

#include "platform/base/CString.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/CDBDirInfo.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "rvdba/mapping/RVDBWork.h"

namespace rvdba {

namespace {

std::string SelectFolders() { return std::string("SELECT ") + CDBDirectory::kColumns + CDBDirectory::kTables + " WHERE "; }

}  // namespace

CDBDirIterator::CDBDirIterator(int flags, int mode) {
  const std::string mask = std::to_string(flags);
  query_ = SelectFolders();
  switch (mode) {
    case 0:
      query_ += "bin_and(C_DirectoryFlags," + mask + ")!=0";
      break;
    case 1:
      query_ += "bin_and(C_DirectoryFlags," + mask + ")='" + mask + "'";
      break;
    case 2:
      query_ += "bin_and(C_DirectoryFlags," + mask + ")=0";
      break;
    default:
      CRVDBTrace::Write(2, "", "IRVDBDirIterator::GetDirsWithFlags: invalid arg");
      break;
  }
}

CDBDirIterator::CDBDirIterator(CDBDirectory& folder) {
  int volumeId = -1;
  int directoryId = -1;
  CString directory;
  if (folder.GetVolumeID(&volumeId) != RVDB_OK || folder.GetDirectory(&directory) != RVDB_OK) return;
  folder.GetDirectoryID(&directoryId);
  // A folder inserted by this object knows its row but not yet its volume's.
  const std::string volume = volumeId >= 0 ? "'" + std::to_string(volumeId) + "'"
                             : directoryId > 0
                                 ? "(SELECT C_RefVolumeID FROM T_Directory WHERE C_DirectoryID=" +
                                       std::to_string(directoryId) + ")"
                                 : std::string();
  if (volume.empty()) return;
  // Every text that starts with the folder's text (which ends in a
  // backslash) lies below the same text ending in the next character, ']'.
  // Cutting the backslash and appending "~" instead would take in the
  // neighbours \Photosx\ and \Photos2\ of \Photos\.
  std::string upper = directory.str();
  if (upper.empty() || upper.back() != '\\') upper += '\\';
  upper.back() = ']';
  query_ = SelectFolders() + "D.C_Directory>=" + SqlQuote(directory.str()) + " AND D.C_Directory<" +
           SqlQuote(upper) + " AND C_RefVolumeID=" + volume;
}

uint32_t CDBDirIterator::Execute() { return reader_.Execute(query_, "CDBDirIterator::Execute_intern: "); }

uint32_t CDBDirIterator::Fetch(CDBDirectory** out) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  try {
    const fb::FbStatement* row = reader_.Next();
    if (!row) return RVDB_E_FAIL;
    auto* folder = new CDBDirectory(*row);
    folder->AddRef();
    *out = folder;
    return RVDB_OK;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(2, "CDBDirIterator::Fetch", std::string(" ") + error.what());
    return RVDB_E_FAIL;
  } catch (const std::bad_alloc&) {
    return RVDB_E_FAIL;
  }
}

uint32_t CDBDirIterator::GetSubDirsOf(IRVDBDirIterator** out, CDBDirectory& folder) {
  return RVDBCreateObject<CDBDirIterator>(out, folder);
}

uint32_t IRVDBDirIterator::GetDirsWithFlags(IRVDBDirIterator** out, int flags, int mode) {
  if (!out) return RVDB_E_INVALIDARG;
  return RVDBCreateObject<CDBDirIterator>(out, flags, mode);
}

uint32_t IRVDBDirIterator::GetSubDirsOnVolume(IRVDBDirIterator** out, const char* path, int location, int serial) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  IRVDBDirectory* directory = nullptr;
  const uint32_t result = IRVDBDirectory::ConstructDir(&directory, path, location, serial);
  if (result != RVDB_OK) return result;
  const uint32_t made = CDBDirIterator::GetSubDirsOf(out, *static_cast<CDBDirectory*>(directory));
  directory->Release();
  return made;
}

uint32_t IRVDBDirIterator::GetSubDirs(IRVDBDirIterator** out, const char* path) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  if (!path || !*path) return RVDB_E_INVALIDARG;
  const CDBDirInfo folder(path, false);
  return GetSubDirsOnVolume(out, path, folder.location, folder.serial);
}

}  // namespace rvdba
