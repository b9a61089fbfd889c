/*
 * Lists folders by media type with a single SELECT that groups by C_RefDirectoryID and
 * C_MediatypeFlags. Each selectable column has a fixed SQL text in kItems, and GetStatement
 * strings together the texts of the selected ones. In a grouped select each item must be a
 * grouping key, an aggregate or a value that depends on the keys, and a new entry in kItems has to
 * fit one of these forms.
 */
#include "rvdba/dbview/CFolderViewGroupedByType.h"

#include <sstream>

#include "rvdba/conditions/CBaseCondition.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

namespace {

// Looks up a folder's column by the group's C_RefDirectoryID, so it has one value per group and
// needs no aggregate.
#define RVDB_FOLDER(column) \
  "(select " column " FROM T_Directory WHERE C_DirectoryID=T_files.C_RefDirectoryID)"
// Goes one step further, from the folder to its volume.
#define RVDB_VOLUME(column)                                                                    \
  "(SELECT " column " FROM T_Volume WHERE C_VolumeID = (SELECT C_RefVolumeID FROM T_Directory " \
  "WHERE C_DirectoryID=T_files.C_RefDirectoryID))"

struct Item {
  const CRVDBCol& column;
  const char* text;
};

// The entries hold references to the column objects, which are first read when GetStatement runs.
const Item kItems[] = {
    {RVDBF_C_Directory, RVDB_FOLDER("C_Directory")},
    {RVDBF_C_Drive, RVDB_VOLUME("C_Drive")},
    {RVDBF_C_VolumeName, RVDB_VOLUME("C_VolumeName")},
    {RVDBF_C_VolumeSerial, RVDB_VOLUME("C_VolumeSerial")},
    {RVDBF_C_FilesystemName, RVDB_VOLUME("C_FilesystemName")},
    {RVDBF_C_Filesize, "SUM(C_Filesize)"},
    {RVDBF_C_MediaCreationTm, "MAX(C_MediaCreationTm)"},
    {RVDBF_C_LastWriteTime, "MAX(C_LASTWRITETIME)"},
    {RVDBF_C_CreationTime, "MAX(C_CREATIONTIME)"},
    {RVDBF_C_DirectoryType, RVDB_FOLDER("C_DirectoryType")},
    {RVDBF_C_RefDirectoryID, "C_RefDirectoryID"},
    {RVDBF_C_RefVolumeID, "(SELECT C_RefVolumeID FROM T_Directory WHERE C_DirectoryID=T_files.C_RefDirectoryID)"},
    {RVDBF_C_DirectoryFlags, RVDB_FOLDER("C_DirectoryFlags")},
    {RVDBF_C_Location, RVDB_VOLUME("C_Location")},
    {RVDBF_C_MediatypeFlags, "C_MediatypeFlags"},
    {RVDBF_C_Count, "COUNT(C_RefDirectoryID)"},
    {RVDBF_C_FolderCreationTm, RVDB_FOLDER("C_FolderCreationTm")},
};

#undef RVDB_FOLDER
#undef RVDB_VOLUME

}  // namespace

// Both grouping keys are selected from the start, so each row tells which folder and media type it
// stands for.
CFolderViewGroupedByType::CFolderViewGroupedByType(CBaseCondition* condition) : CRead(condition) {
  AddColumnOfInterest(RVDBF_C_RefDirectoryID | RVDBF_C_MediatypeFlags, 0);
}

// Writes the items in ascending column id. An unsupported column throws when part of the text is
// already in the stream, so the caller must discard what was written.
void CFolderViewGroupedByType::GetStatement(std::ostream& out, int) {
  out << "SELECT ";
  bool first = true;
  for (size_t id = 0; id < Columns().size(); ++id) {
    if (!Columns().Has(id)) continue;
    const Item* item = nullptr;
    for (const Item& candidate : kItems)
      if (candidate.column.Has(id)) item = &candidate;
    if (!item)
      throw CIBPPExtensionException("CFolderViewGroupedByType::GetStatement", "Fatal error: unsupported column",
                                    RVDB_E_FAIL);
    out << (first ? "" : ",") << item->text;
    first = false;
  }
  // T_Files keeps its name: the items refer to it by that name.
  out << " FROM t_extension LEFT JOIN T_Files ON C_RefExtensionID=C_ExtensionID ";
  if (condition_) {
    std::ostringstream where;
    condition_->AppendFromWhere(where, nullptr);
    // An extension without files comes out of the left join with NULL file columns, and the two
    // NOT NULL tests drop it. The parentheses matter because AND binds tighter than OR: with a
    // condition "a OR b", rows matching b would otherwise skip those tests.
    out << "WHERE C_RefDirectoryID IS NOT NULL AND C_MediatypeFlags IS NOT NULL AND (" << where.str() << ")";
  }
  out << " group BY C_RefDirectoryID,C_MediatypeFlags";
}

uint32_t RVDBCreateFolderViewGroupedByType(IRVDBCondition* condition, IRVDBRead** out) {
  if (!out) return RVDB_E_INVALIDARG;
  return RVDBCreateObject<CFolderViewGroupedByType>(out, CBaseCondition::From(condition));
}

}  // namespace rvdba
