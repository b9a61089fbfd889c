/*
 * Writes the catalogue row for one path through a single write statement and turns failing result
 * codes into exceptions, so the caller gets the file id only once the commit has succeeded.
 */
#include "rvdba/mapping/RVDBFileWriter.h"

#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/write/IRVDBWrite.h"

namespace rvdba {

int32_t WriteFileRow(const std::string& path) {
  static const char* const origin = "CDBDirInfo::GetDirID";
  IRVDBWrite* write = nullptr;
  if (RVDBCreateWrite(&write) != RVDB_OK || !write)
    throw CIBPPExtensionException(origin, "could not construct IRVDBWrite", RVDB_E_FAIL);
  // Releases the statement on the throws below as well as on return.
  struct Release {
    IRVDBWrite* write;
    ~Release() { write->Release(); }
  } release{write};
  write->SetPath(path.c_str());
  // Only the top bit means failure: 0x80000001 throws, a nonzero 1 passes.
  if (const uint32_t result = write->Execute(); result & 0x80000000u)
    throw CIBPPExtensionException(origin, "IRVDBWrite::execute failed", result);
  int id = -1;
  if (const uint32_t result = write->GetFileID(&id); result & 0x80000000u)
    throw CIBPPExtensionException(origin, "IRVDBWrite::GetFileID failed", result);
  if (const uint32_t result = write->Commit(); result & 0x80000000u)
    throw CIBPPExtensionException(origin, "IRVDBWrite::Commit failed", result);
  return id;
}

}  // namespace rvdba
