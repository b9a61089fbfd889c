#pragma once
// The program's handle on one folder row of T_Directory: built from a path,
// from the parts of a folder, or from a fetched row; it looks its row up,
// inherits its parent's flags while it has no row, inserts itself and its
// missing parents on commit, changes flags, creation time and owner, and
// removes a folder with everything below it.

#include <cstdint>
#include <string>

#include "rvdba/mapping/CDBVolumeBase.h"
#include "rvdba/mapping/IRVDBDirectory.h"

namespace rvdba {

namespace fb {
class FbStatement;
class FbTransaction;
}  // namespace fb

class CBoundSql;

class CDBDirectory : public CDBVolumeBase<IRVDBDirectory> {
 public:
  static constexpr size_t kMaxDirectoryText = 252;
  static constexpr int kExcluded = 0x20;
  static constexpr const char* kColumns =
      "D.C_Directory,C_Drive,C_VolumeName,C_VolumeSerial,C_FilesystemName,C_Location,D.C_DirectoryType,"
      "D.C_DirectoryFlags,D.C_DirectoryID,D.C_RefVolumeID,D.C_FolderCreationTm,D.C_RefDirUserID,C_User";
  static constexpr const char* kTables =
      " FROM T_Directory D LEFT JOIN T_Volume ON D.C_RefVolumeID=T_Volume.C_VolumeID LEFT JOIN T_User ON "
      "D.C_RefDirUSerID=T_User.C_UserID";

  // Looks the folder of `path` up on the calling thread's connection.
  explicit CDBDirectory(const char* path);
  // Looks the folder up with the caller's statement (inside its
  // transaction), or with the connection's kept read statement for null.
  CDBDirectory(const std::string& directory, int type, const std::string& drive, const std::string& volumeName,
               const std::string& fileSystemName, int32_t serial, int location, fb::FbStatement* statement);
  // Reads the fetched row of kColumns; throws on a null in the first six.
  explicit CDBDirectory(const fb::FbStatement& row);

  uint32_t GetDirectory(CString* text) override;
  uint32_t GetPath(RvOSAL::RvPath* path) override;
  uint32_t GetPathText(CString* path) override;
  uint32_t GetDirectoryType(int* type) override;
  uint32_t GetDirectoryFlags(int* flags) override;
  uint32_t GetDirectoryID(int* id) override;
  uint32_t IsInDatabase(int* inDatabase) override;
  uint32_t GetFolderCreationTime(int64_t* time) override;
  uint32_t SetFolderCreationTime(const int64_t* time) override;
  uint32_t SetOwner(BOOL toCurrentUser, BOOL recursive) override;
  uint32_t IsOwnedByCurrentUser(int* mine) override;
  uint32_t GetOwnerName(CString* name) override;
  uint32_t CheckOwnership(int* allMine, CString* otherOwners) override;
  uint32_t SetFlags(int bits) override;
  uint32_t ClearFlags(int bits) override;
  uint32_t Commit() override;
  uint32_t Remove() override;

  uint32_t GetInitResult() const { return status_; }
  // Commits a folder without row first, with the caller's statement.
  uint32_t GetDirectoryIDInserting(int* id, fb::FbStatement& statement);

  // Inside the caller's transaction; both throw.
  void Commit(fb::FbStatement& statement);
  void Remove(fb::FbTransaction& transaction);

 private:
  void Init(const std::string& directory, int type, const std::string& drive, const std::string& volumeName,
            const std::string& fileSystemName, int32_t serial, int location, fb::FbStatement* statement);
  // One attempt of Init's lookup; false when Init ends early.
  void Lookup(fb::FbStatement* statement);
  // Runs the lookup and reads its row; false when the folder has none.
  bool FetchRow(const CBoundSql& sql, fb::FbStatement* statement);
  void ReadRow(const fb::FbStatement& row);
  std::string ParentText() const;
  void CheckForCommit() const;
  std::string UpdateText() const;
  std::string VolumeCondition() const;

  std::string directory_;
  int directoryType_ = 0;
  int flags_ = 0;
  int flagsToSet_ = 0;
  int flagsToClear_ = 0;
  int32_t directoryId_ = -1;
  bool inDatabase_ = false;
  bool creationTimeNull_ = true;
  int64_t creationTime_ = 0;
  bool newCreationTimeNull_ = true;
  int64_t newCreationTime_ = 0;
  int parentExcluded_ = 0;
  bool ownerNull_ = true;
  bool ownerIsCurrentUser_ = false;
  bool noOwnerChange_ = true;
  bool newOwnerIsCurrentUser_ = false;
  bool recursiveOwnerChange_ = false;
  bool ownerNameNull_ = true;
  std::string ownerName_;
};

}  // namespace rvdba
