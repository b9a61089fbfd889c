/*
 * Picks the volume manager's lookup by volume kind and returns that lookup's status unchanged.
 */
#include "rvdba/mapping/RVDBVolumeRoot.h"

#include "platform/base/CString.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CVolumeManager.h"

namespace rvdba {

uint32_t CurrentVolumeRoot(int location, int32_t serial, const std::string& networkRoot, CString& root) {
  if (location >= 1 && location <= 3) return CVolumeManager::Instance().FindDriveBySerial(serial, location, root);
  if (location == 4) return CVolumeManager::Instance().FindNetworkDrive(networkRoot.c_str(), root);
  // A kind outside 1 to 4 leaves root untouched and is traced as well as returned.
  CRVDBTrace::Write(2, "", "CDBDirectory::GetDrive unknown drive");
  return RVDB_E_FAIL;
}

}  // namespace rvdba
