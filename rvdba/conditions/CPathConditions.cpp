/*
 * Builds the predicates that find one folder or one file from a path. T_Files refers to folders,
 * volumes and file names by ID, so each predicate nests sub-selects: the folder by its text and
 * volume, the volume by serial or share, the file name by its text. The factories check their
 * arguments, work out the volume and hand the finished text to a condition object. File conditions
 * made by the factories also carry the same predicate with parameters, which BoundFromWhere uses
 * for reads.
 */
#include <sstream>

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "rvdba/conditions/CDirectoryCnd.h"
#include "rvdba/conditions/CLocalFileCnd.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/frame/RVDBSqlText.h"
#include "rvdba/mapping/CDBDirInfo.h"
#include "rvdba/mapping/RVDBLocationClause.h"

namespace rvdba {

namespace {

// Folder (below the root, with leading and trailing backslash) and file
// name of a file path, each as an SQL literal.
void SplitFile(const char* path, std::string& folder, std::string& name) {
  folder = SqlQuote(FolderTextOf(path, true));
  name = SqlQuote(RvOSAL::RvPath(path).GetFileName().str());
}

// Begins with AND because it is appended to a finished folder test; name must already be a quoted
// SQL literal.
std::string FileNamePart(const std::string& name) {
  return " AND C_RefFilenameID=(SELECT C_FilenameID FROM T_Filename WHERE T_Filename.C_Filename=" + name + ")";
}

// The predicate of one file, as a literal text (for the nested forms and the
// change triggers, which cannot take parameters) and with its values apart.
uint32_t MakeFileCondition(IRVDBCondition** out, const char* path, int32_t serial, const char* share, int location) {
  // Location picks the volume test below, so a value outside 1 to 4 is refused before any text is
  // built.
  if (!(location >= 1 && location <= 4)) return RVDB_E_INVALIDARG;
  const std::string folderText = FolderTextOf(path, true);
  const std::string nameText = RvOSAL::RvPath(path).GetFileName().str();
  const std::string shareText = WithTrailingSeparator(share ? share : "");
  // Only the literal predicate needs quoted text; the bound one takes the unquoted values as
  // parameters.
  const std::string folder = SqlQuote(folderText), name = SqlQuote(nameText);
  const std::string head = "C_RefDirectoryID=(SELECT C_DirectoryID FROM T_Directory WHERE T_Directory.C_Directory=";
  const std::string volume = " AND C_RefVolumeID=(SELECT C_VolumeID FROM T_Volume WHERE ";
  std::string predicate = head + folder + volume;
  // From here both forms grow side by side and must keep the same meaning, since one condition
  // object carries both.
  CBoundSql bound = CBoundSql(head) + CBoundSql::Param(std::optional<std::string>(folderText)) + CBoundSql(volume);
  // Kinds 1 to 3 are identified by volume serial, kind 4 by its share. Serial 123 at location 1
  // gives C_VolumeSerial='123' AND C_Location='1' in the literal, and two parameters in the bound
  // form. The two closing parentheses end the volume and the folder sub-select, so the file name
  // test stands outside both.
  if (location <= 3) {
    predicate += "T_Volume.C_VolumeSerial='" + std::to_string(serial) + "' AND T_Volume.C_Location='" +
                 std::to_string(location) + "'))";
    bound += CBoundSql("T_Volume.C_VolumeSerial=") + CBoundSql::Param(std::optional<int32_t>(serial)) +
             CBoundSql(" AND T_Volume.C_Location=") + CBoundSql::Param(std::optional<int>(location)) + CBoundSql("))");
  } else {
    predicate += "T_Volume.C_Drive=" + SqlQuote(shareText) + " AND T_Volume.C_Location='4'))";
    bound += CBoundSql("T_Volume.C_Drive=") + CBoundSql::Param(std::optional<std::string>(shareText)) +
             CBoundSql(" AND T_Volume.C_Location=4))");
  }
  bound += CBoundSql(" AND C_RefFilenameID=(SELECT C_FilenameID FROM T_Filename WHERE T_Filename.C_Filename=") +
           CBoundSql::Param(std::optional<std::string>(nameText)) + CBoundSql(")");
  return RVDBCreateObject<CFileCnd>(out, predicate + "\t\t\t" + FileNamePart(name), std::move(bound));
}

}  // namespace

CDirectoryCnd::CDirectoryCnd(std::string predicate) : CBaseCondition(std::move(predicate)) {}
CRVDBCol CDirectoryCnd::GetColumns() const { return RVDBF_C_RefDirectoryID; }

CFileCnd::CFileCnd(std::string predicate, CBoundSql bound)
    : CBaseCondition(std::move(predicate)), bound_(std::move(bound)) {}
CRVDBCol CFileCnd::GetColumns() const { return RVDBF_C_RefFilenameID | RVDBF_C_RefDirectoryID | RVDBF_C_FileID; }

CBoundSql CFileCnd::BoundFromWhere(const CRVDBCol& columns) {
  // Conditions made without a bound form, such as CLocalFileCnd, fall back to the base class here.
  if (bound_.empty()) return CBaseCondition::BoundFromWhere(columns);
  std::ostringstream joins;
  std::set<std::string> seen;
  AppendJoins(joins, &columns, seen);
  // The parentheses keep the predicate one unit after WHERE.
  return CBoundSql(" T_Files " + joins.str() + " WHERE (") + bound_ + CBoundSql(")");
}

// The base starts with an empty predicate because the location clause has to be worked out first;
// text_ is filled at the end of the body.
CLocalFileCnd::CLocalFileCnd(const char* path) : CFileCnd("") {
  const CDBLocationInfo location(path);
  std::ostringstream clause;
  location.AppendLocationClause(clause);
  std::string folder, name;
  SplitFile(path, folder, name);
  text_ = "C_RefDirectoryID=(SELECT C_DirectoryID FROM T_Directory WHERE T_Directory.C_Directory=" + folder +
          " AND C_RefVolumeID=(SELECT C_VolumeID FROM T_Volume WHERE " + clause.str() + "))\t\t" + FileNamePart(name);
}

uint32_t RVDBCreateDirectoryCondition(IRVDBCondition** out, const char* path) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  // out is already null at this point, so a refused path never leaves an old pointer with the
  // caller.
  if (!path || !*path) return RVDB_E_INVALIDARG;
  const CDBDirInfo folder(path, false);
  std::string predicate = "C_RefDirectoryID=(SELECT C_DirectoryID FROM T_Directory WHERE T_Directory.C_Directory=" +
                          folder.quotedFolder + "  AND C_RefVolumeID=(SELECT C_VolumeID FROM T_Volume WHERE (";
  // The predicate opened an extra parenthesis after WHERE, so each branch closes three: that one,
  // the volume sub-select and the folder sub-select.
  if (folder.location >= 1 && folder.location <= 3)
    predicate += "T_Volume.C_Location='" + std::to_string(folder.location) + "' AND T_Volume.C_VolumeSerial='" +
                 std::to_string(folder.serial) + "')))";
  else if (folder.location == 4)
    predicate += "T_Volume.C_Location='4' AND T_Volume.C_Drive=" + SqlQuote(WithTrailingSeparator(folder.rootText)) +
                 ")))";
  else
    return RVDB_E_INVALIDARG;
  return RVDBCreateObject<CDirectoryCnd>(out, predicate);
}

uint32_t RVDBCreateFileCondition(IRVDBCondition** out, const char* path) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  if (!path || !*path) return RVDB_E_INVALIDARG;
  // Volume kind, serial and root are derived from the path; RVDBCreateFileConditionForVolume takes
  // them from the caller instead.
  const CDBLocationInfo location(path);
  return MakeFileCondition(out, path, location.serial, location.rootText.c_str(), location.location);
}

uint32_t RVDBCreateFileConditionForVolume(IRVDBCondition** out, const char* path, int serial, const char* share,
                                          int location) {
  if (!out) return RVDB_E_INVALIDARG;
  *out = nullptr;
  // A share is required only for location 4, since the other kinds are matched by serial and
  // ignore it.
  if (!path || !*path || (location == 4 && (!share || !*share))) return RVDB_E_INVALIDARG;
  return MakeFileCondition(out, path, serial, share, location);
}

}  // namespace rvdba
