/*
 * Turns a path into the values that identify its volume in SQL. A UNC path is settled from its
 * text alone, while other paths are looked up through the shared CVolumeManager. The resulting
 * location, serial and root text then feed the clause written by AppendLocationClause.
 */
#include "rvdba/mapping/CDBLocationInfo.h"

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "platform/files/ShellPath.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/CVolumeManager.h"
#include "rvdba/mapping/RVDBLocationClause.h"

namespace rvdba {

namespace {

constexpr DWORD kNameSize = 128;
constexpr DWORD kRootSize = 256;

}  // namespace

CDBLocationInfo::CDBLocationInfo(const char* path) {
  const std::string text = path ? path : "";
  if (!text.empty() && PathIsUNC(text.c_str())) {
    rootText = RvOSAL::RvPath(text.c_str()).GetDriveString().str();
    location = 4;
    valid = true;
  } else if (!text.empty()) {
    CVolumeManager& volumes = CVolumeManager::Instance();
    location = volumes.GetLocation(text.c_str());
    char name[kNameSize] = {};
    char fileSystem[kNameSize] = {};
    DWORD number = 0;
    // The name buffers and the number start zeroed, so a failed lookup leaves empty names and
    // serial 0, and valid is false.
    valid = volumes.GetVolumeInformation(text.c_str(), name, kNameSize, &number, nullptr, nullptr, fileSystem,
                                         kNameSize) != FALSE;
    volumeName = name;
    fileSystemName = fileSystem;
    serial = static_cast<int32_t>(number);
    if (location == 4) {
      char root[kRootSize] = {};
      if (volumes.GetNetworkRoot(text.c_str(), root, kRootSize)) rootText = root;
    } else {
      rootText = text.substr(0, 1) + ":";
    }
  }
  quotedVolumeName = SqlQuote(volumeName);
  quotedFileSystemName = SqlQuote(fileSystemName);
  // The serial is held signed, so 0x80000000 becomes '-2147483648' here.
  quotedSerial = "'" + std::to_string(serial) + "'";
}

void CDBLocationInfo::AppendLocationClause(std::ostream& sql) const {
  rvdba::AppendLocationClause(sql, location, serial, rootText);
}

}  // namespace rvdba
