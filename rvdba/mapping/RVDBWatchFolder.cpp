#include "rvdba/mapping/RVDBWatchFolder.h"

#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/IRVDBDirectory.h"
#include "rvdba/server/CDBAccess.h"

namespace rvdba {

namespace {

constexpr int kWatchedFolder = 0x10000;
constexpr int kVisibilityBits = 3;

// Runs the flag changes on the folder's object, then tells the background
// program that the watched folders changed, whatever the changes gave.
uint32_t ChangeWatchFlag(LPCSTR path, int set, int clear) {
  IRVDBDirectory* folder = nullptr;
  uint32_t result = RVDBCreateDirectory(&folder, path);
  if (IsNegative(result) || !folder) return IsNegative(result) ? result : RVDB_E_FAIL;
  if (set) result = folder->SetFlags(set);
  if (!IsNegative(result) && clear) result = folder->ClearFlags(clear);
  if (!IsNegative(result)) result = folder->Commit();
  CDBAccess::StartKORP(1);
  folder->Release();
  return result;
}

}  // namespace

uint32_t RVDBAddWatchFolder(LPCSTR path) { return ChangeWatchFlag(path, kWatchedFolder, kVisibilityBits); }

uint32_t RVDBRemoveWatchFolder(LPCSTR path) { return ChangeWatchFlag(path, 0, kWatchedFolder); }

}  // namespace rvdba
