#include "rvdba/backup/CBackupableConstraint.h"

#include "platform/base/CString.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/CDBAccessMap.h"

namespace rvdba {

namespace {

std::string ConstraintText(int limitation) {
  short user = 0;
  std::string owner = CDBAccessMap::Instance().GetUserID(user) == RVDB_OK
                          ? "(C_RefUserID IS NULL OR C_RefUserID='" + std::to_string(user) + "')"
                          : "(C_RefUserID IS NULL)";
  std::string text = " bin_and( C_FileFlags, 15)=0 AND " + owner +
                     " AND C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE C_DirectoryType='0' AND "
                     "bin_and(C_DirectoryFlags,4)=0 AND "
                     "C_RefVolumeID IN (SELECT C_VolumeID FROM T_Volume WHERE (C_Location=1 OR C_Location=4)))";
  if (limitation == 1)
    text += " AND NOT EXISTS ( SELECT C_RefFileID FROM T_BackupInfo B WHERE B.C_RefFileID=T_Files.C_FileID AND "
            "(SELECT bin_and(C_FileFlags,262144) FROM T_Files WHERE C_FileID=B.C_BackupFile)=0)";
  else if (limitation == 2)
    text += "AND (bin_and(C_FileFlags,524288)=524288)";
  return text;
}

}  // namespace

CBackupableConstraint::CBackupableConstraint(int limitation) : CBaseCondition(ConstraintText(limitation)) {}

CRVDBCol CBackupableConstraint::GetColumns() const { return RVDBF_C_FileFlags | RVDBF_C_RefDirectoryID; }

}  // namespace rvdba
