#include "rvdba/mapping/RVDBFileWriter.h"

#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

// The write statement is not part of the library yet; until it is, a
// missing row cannot be created and the lookup says so.
int32_t WriteFileRow(const std::string&) {
  throw CIBPPExtensionException("CDBDirInfo::GetDirID", "could not construct IRVDBWrite", RVDB_E_FAIL);
}

}  // namespace rvdba
