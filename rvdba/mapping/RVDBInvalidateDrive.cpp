/*
 * Passes the call straight to the shared volume manager and returns its status.
 */
#include "rvdba/mapping/RVDBInvalidateDrive.h"

#include "rvdba/mapping/CVolumeManager.h"

namespace rvdba {

uint32_t RVDBInvalidateDrive(LPCSTR path) { return CVolumeManager::Instance().InvalidateDrive(path); }

}  // namespace rvdba
