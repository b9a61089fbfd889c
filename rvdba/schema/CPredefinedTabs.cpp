/*
 * Builds the catalogue of built-in tables and columns and answers questions about it by column id
 * or table name. The constructor runs through kColumns once, opening a table when the table name
 * changes and creating or reusing a column for each row. tables_ owns the tables, columns_ holds
 * the columns, and byId_ points into columns_ so that a column set can be resolved by id.
 * GetColumnPosition stands apart from the catalogue and works on two column sets alone.
 */
#include "rvdba/schema/CPredefinedTabs.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "rvdba/schema/CColumn.h"
#include "rvdba/schema/CTable.h"

namespace rvdba {

namespace {

struct JoinSpec {
  const char* table;
  const char* join;
};

// Three joins hang on another joined table, which a query must therefore join first: T_Volume
// needs C_RefVolumeID from T_Directory, T_SPInstrGroup needs C_RefSPInstrGroupID from T_SPInstr,
// and T_SPStyleGroup needs C_RefSPStyleGroupID from T_SPStyle. The others hang on columns of
// T_Files. C_RefFileID is written with its table name because several tables have a column of that
// name.
const JoinSpec kJoins[] = {
    {"T_Filename", " LEFT JOIN T_Filename ON T_Filename.C_FilenameID=C_RefFilenameID "},
    {"T_Directory", " LEFT JOIN T_Directory ON T_Directory.C_DirectoryID=C_RefDirectoryID "},
    {"T_Volume", " LEFT JOIN T_Volume ON T_Volume.C_VolumeID=C_RefVolumeID "},
    {"T_Extension", " LEFT JOIN T_Extension ON T_Extension.C_ExtensionID=C_RefExtensionID "},
    {"T_Album", " LEFT JOIN T_Album ON T_Album.C_AlbumID=C_RefAlbumID "},
    {"T_Genre", " LEFT JOIN T_Genre ON T_Genre.C_GenreID=C_RefGenreID "},
    {"T_Artist", " LEFT JOIN T_Artist ON T_Artist.C_ArtistID=C_RefArtistID "},
    {"T_StreamInfo", " LEFT JOIN T_StreamInfo ON T_StreamInfo.C_RefFileID=C_FileID"},
    {"T_VisualInfo", " LEFT JOIN T_VisualInfo ON T_VisualInfo.C_RefFileID=C_FileID"},
    {"T_BackupInfo", " LEFT JOIN T_backupinfo ON C_FileID=t_backupinfo.C_RefFileID"},
    {"VT_CatAssignCount", " LEFT JOIN VT_CatAssignCount ON VT_CatAssignCount.C_RefFileID=C_FileID"},
    {"T_SPInstr", " LEFT JOIN T_SPInstr ON T_SPInstr.C_SPInstrID=C_RefSPInstrID "},
    {"T_SPInstrGroup", " LEFT JOIN T_SPInstrGroup ON T_SPInstrGroup.C_SPInstrGroupID=C_RefSPInstrGroupID "},
    {"T_SPStyle", " LEFT JOIN T_SPStyle ON T_SPStyle.C_SPStyleID=C_RefSPStyleID "},
    {"T_SPStyleGroup", " LEFT JOIN T_SPStyleGroup ON T_SPStyleGroup.C_SPStyleGroupID=C_RefSPStyleGroupID "},
    {"T_User", " LEFT JOIN T_User ON T_User.C_UserID=C_RefUserID"},
};

// A row whose shared flag is false gets a column object of its own, even if the name was seen
// before. C_RefFileID of T_BackupInfo is such a row: it allows NULL, whereas the shared
// C_RefFileID is NOT NULL.
struct TableSpec {
  const char* table;
  CColumnSpec column;
  bool shared;  // one column object serves every table that lists it shared
};

// name, type, default, NOT NULL, text collation, computed, id.
// C_Filename and C_Directory keep the binary UTF-8 collation: their unique
// keys are case-sensitive, so two names differing only in case are both kept.
const TableSpec kColumns[] = {
    {"T_Files", {"C_FileID", "INT", nullptr, true, false, nullptr, 0}, false},
    {"T_Files", {"C_RefFilenameID", "INT", nullptr, true, false, nullptr, 33}, false},
    {"T_Files", {"C_RefDirectoryID", "INT", nullptr, true, false, nullptr, 34}, false},
    {"T_Files", {"C_LastWriteTime", "BIGINT", nullptr, true, false, nullptr, 21}, false},
    {"T_Files", {"C_LastDBWriteTime", "TIMESTAMP", nullptr, false, false, nullptr, 43}, false},
    {"T_Files", {"C_CreationTime", "BIGINT", nullptr, false, false, nullptr, 22}, false},
    {"T_Files", {"C_UsageCounter", "INT", "0", false, false, nullptr, 28}, false},
    {"T_Files", {"C_Filesize", "BIGINT", nullptr, false, false, nullptr, 9}, false},
    {"T_Files", {"C_RefExtensionID", "SMALLINT", nullptr, true, false, nullptr, 42}, false},
    {"T_Files", {"C_FACFlags", "INT", nullptr, false, false, nullptr, 38}, false},
    {"T_Files", {"C_FileFlags", "INT", nullptr, true, false, nullptr, 37}, false},
    {"T_Files", {"C_Title", "VARCHAR(250)", nullptr, false, false, nullptr, 10}, false},
    {"T_Files", {"C_RefGenreID", "INT", nullptr, false, false, nullptr, 40}, false},
    {"T_Files", {"C_RefArtistID", "INT", nullptr, false, false, nullptr, 39}, false},
    {"T_Files", {"C_RefAlbumID", "INT", nullptr, false, false, nullptr, 41}, false},
    {"T_Files", {"C_Comment", "VARCHAR(1024)", nullptr, false, false, nullptr, 15}, false},
    {"T_Files", {"C_MediaCreationTm", "BIGINT", nullptr, false, false, nullptr, 14}, false},
    {"T_Files", {"C_Year", "INT", nullptr, false, false, "C_MediaCreationTm/100000000000000", 36}, false},
    {"T_Files", {"C_TrackNr", "SMALLINT", nullptr, false, false, nullptr, 27}, false},
    {"T_Files", {"C_UserSort", "SMALLINT", nullptr, false, false, nullptr, 44}, false},
    {"T_Files", {"C_RefUserID", "SMALLINT", nullptr, false, false, nullptr, 50}, false},
    {"T_Files", {"C_UserRating", "SMALLINT", nullptr, false, false, nullptr, 54}, false},
    {"T_Files", {"C_MetaDataSource", "SMALLINT", nullptr, false, false, nullptr, 55}, false},
    {"T_Files", {"C_RefSPInstrID", "INT", nullptr, false, false, nullptr, 60}, false},
    {"T_Files", {"C_RefSPStyleID", "INT", nullptr, false, false, nullptr, 62}, false},
    {"T_Files", {"C_LocSonvex", "BIGINT", nullptr, false, false, nullptr, 67}, false},
    {"T_Filename", {"C_FilenameID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_Filename", {"C_Filename", "VARCHAR(252)", nullptr, true, false, nullptr, 1}, false},
    {"T_Directory", {"C_DirectoryID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_Directory", {"C_Directory", "VARCHAR(252)", nullptr, true, false, nullptr, 2}, false},
    {"T_Directory", {"C_RefVolumeID", "INT", nullptr, true, false, nullptr, 35}, false},
    {"T_Directory", {"C_DirectoryType", "INT", nullptr, false, false, nullptr, 29}, false},
    {"T_Directory", {"C_DirectoryFlags", "INT", nullptr, false, false, nullptr, 45}, false},
    {"T_Directory", {"C_RefParentDirID", "INT", nullptr, false, false, nullptr, -1}, false},
    {"T_Directory", {"C_FolderCreationTm", "BIGINT", nullptr, false, false, nullptr, 66}, false},
    {"T_Directory", {"C_RefDirUserID", "SMALLINT", nullptr, false, false, nullptr, -1}, false},
    {"T_Volume", {"C_VolumeID", "INT", nullptr, true, false, nullptr, -1}, false},
    {"T_Volume", {"C_VolumeName", "VARCHAR(250)", nullptr, false, true, nullptr, 4}, false},
    {"T_Volume", {"C_VolumeSerial", "INT", nullptr, false, false, nullptr, 5}, false},
    {"T_Volume", {"C_FilesystemName", "VARCHAR(250)", nullptr, false, true, nullptr, 6}, false},
    {"T_Volume", {"C_Location", "INT", nullptr, true, false, nullptr, 48}, false},
    {"T_Volume", {"C_Drive", "VARCHAR(250)", nullptr, false, true, nullptr, 3}, false},
    {"T_Volume", {"C_UniqueVolume", "VARCHAR(250)", nullptr, true, true, nullptr, -1}, false},
    {"T_Extension", {"C_ExtensionID", "SMALLINT", nullptr, true, false, nullptr, -1}, false},
    {"T_Extension", {"C_Extension", "VARCHAR(32)", nullptr, false, true, nullptr, 7}, false},
    {"T_Extension", {"C_ExtensionFlags", "INT", nullptr, false, false, nullptr, -1}, false},
    {"T_Extension", {"C_MediatypeFlags", "INT", nullptr, false, false, nullptr, 52}, false},
    {"T_Album", {"C_AlbumID", "INT", nullptr, true, false, nullptr, -1}, false},
    {"T_Album", {"C_Album", "VARCHAR(250)", nullptr, true, false, nullptr, 13}, false},
    {"T_Genre", {"C_GenreID", "INT", nullptr, true, false, nullptr, -1}, false},
    {"T_Genre", {"C_Genre", "VARCHAR(250)", nullptr, true, false, nullptr, 11}, false},
    {"T_Artist", {"C_ArtistID", "INT", nullptr, true, false, nullptr, -1}, false},
    {"T_Artist", {"C_Artist", "VARCHAR(250)", nullptr, true, false, nullptr, 12}, false},
    {"T_Category", {"C_CategoryID", "INT", nullptr, true, false, nullptr, -1}, false},
    {"T_Category", {"C_Category", "VARCHAR(180)", nullptr, true, false, nullptr, -1}, false},
    {"T_Category", {"C_ParentID", "INT", nullptr, false, false, nullptr, -1}, false},
    {"T_Category", {"C_CategoryIcon", "BLOB SEGMENT SIZE 80", nullptr, false, false, nullptr, -1}, false},
    {"T_Category", {"C_CategoryFlags", "INT", nullptr, false, false, nullptr, -1}, false},
    {"T_CatAssign", {"C_RefCategoryID", "INT", nullptr, true, false, nullptr, -1}, false},
    {"T_CatAssign", {"C_RefFileID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_CatAssign", {"C_RefCatAssignDescID", "INT", nullptr, false, false, nullptr, -1}, false},
    {"T_BackupInfo", {"C_RefFileID", "INT", nullptr, false, false, nullptr, -1}, false},
    {"T_BackupInfo", {"C_BackupFile", "INT", nullptr, false, false, nullptr, -1}, false},
    {"T_BackupInfo", {"C_FilenameID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_BackupInfo", {"C_DirectoryID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_BackupInfo", {"C_BackupTime", "BIGINT", nullptr, false, false, nullptr, 47}, false},
    {"T_VisualInfo", {"C_RefFileID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_VisualInfo", {"C_HRes", "INT", nullptr, false, false, nullptr, 30}, false},
    {"T_VisualInfo", {"C_VRes", "INT", nullptr, false, false, nullptr, 31}, false},
    {"T_VisualInfo", {"C_AspectRatio", "FLOAT", nullptr, false, false, nullptr, 32}, false},
    {"T_VisualInfo", {"C_JpxLastWrite", "BIGINT", nullptr, false, false, nullptr, 49}, false},
    {"T_StreamInfo", {"C_RefFileID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_StreamInfo", {"C_Streamlen", "BIGINT", nullptr, false, false, nullptr, 26}, false},
    {"T_StreamInfo", {"C_Bitrate", "FLOAT", nullptr, false, false, nullptr, 19}, false},
    {"T_StreamInfo", {"C_BitrateType", "SMALLINT", nullptr, false, false, nullptr, 20}, false},
    {"T_StreamInfo", {"C_StreamStart", "BIGINT", nullptr, false, false, nullptr, 23}, false},
    {"T_StreamInfo", {"C_StreamEnd", "BIGINT", nullptr, false, false, nullptr, 24}, false},
    {"T_StreamInfo", {"C_Tempo", "FLOAT", nullptr, false, false, nullptr, 16}, false},
    {"T_StreamInfo", {"C_InMarker", "BIGINT", nullptr, false, false, nullptr, 17}, false},
    {"T_StreamInfo", {"C_OutMarker", "BIGINT", nullptr, false, false, nullptr, 18}, false},
    {"T_StreamInfo", {"C_AutoLoudness", "FLOAT", nullptr, false, false, nullptr, 25}, false},
    {"T_SoftReference", {"C_RefFileID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_SoftReference", {"C_RefedFileID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_HardReference", {"C_RefFileID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_HardReference", {"C_RefedFileID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_User", {"C_UserID", "SMALLINT", nullptr, true, false, nullptr, -1}, false},
    {"T_User", {"C_User", "VARCHAR(250)", nullptr, true, true, nullptr, 51}, false},
    {"VT_CatAssignCount", {"C_CatAssignCount", "SMALLINT", nullptr, false, false, nullptr, 53}, false},
    {"VT_CatAssignCount", {"C_RefFileID", "INT", nullptr, true, false, nullptr, -1}, true},
    {"T_SPInstr", {"C_SPInstrID", "INT", nullptr, true, false, nullptr, -1}, false},
    {"T_SPInstr", {"C_SPInstr", "VARCHAR(128)", nullptr, true, true, nullptr, 56}, false},
    {"T_SPInstr", {"C_RefSPInstrGroupID", "INT", nullptr, false, false, nullptr, 61}, false},
    {"T_SPInstrGroup", {"C_SPInstrGroupID", "INT", nullptr, true, false, nullptr, -1}, false},
    {"T_SPInstrGroup", {"C_SPInstrGroup", "VARCHAR(128)", nullptr, true, true, nullptr, 57}, false},
    {"T_SPStyle", {"C_SPStyleID", "INT", nullptr, true, false, nullptr, -1}, false},
    {"T_SPStyle", {"C_SPStyle", "VARCHAR(128)", nullptr, true, true, nullptr, 58}, false},
    {"T_SPStyle", {"C_RefSPStyleGroupID", "INT", nullptr, false, false, nullptr, 63}, false},
    {"T_SPStyleGroup", {"C_SPStyleGroupID", "INT", nullptr, true, false, nullptr, -1}, false},
    {"T_SPStyleGroup", {"C_SPStyleGroup", "VARCHAR(128)", nullptr, true, true, nullptr, 59}, false},
    {"T_CatAssignDesc", {"C_CatAssignDescID", "INT", nullptr, true, false, nullptr, -1}, false},
    {"T_CatAssignDesc", {"C_GXR_Desc_X1", "FLOAT", nullptr, false, false, nullptr, -1}, false},
    {"T_CatAssignDesc", {"C_GXR_Desc_Y1", "FLOAT", nullptr, false, false, nullptr, -1}, false},
    {"T_CatAssignDesc", {"C_GXR_Desc_X2", "FLOAT", nullptr, false, false, nullptr, -1}, false},
    {"T_CatAssignDesc", {"C_GXR_Desc_Y2", "FLOAT", nullptr, false, false, nullptr, -1}, false},
    {"T_CatAssignDesc", {"C_GXR_Desc_Angle", "FLOAT", nullptr, false, false, nullptr, -1}, false},
    {"T_CatAssignDesc", {"C_GXR_AssignFlags", "INT", nullptr, false, false, nullptr, -1}, false},
};

}  // namespace

// Compares names with exact case, unlike Table(). A table without an entry, such as T_Files or
// T_Category, gives an empty string and not null, so the result can be used as text directly.
const char* CPredefinedTabs::JoinOf(const char* table) {
  for (const JoinSpec& j : kJoins)
    if (std::strcmp(j.table, table) == 0) return j.join;
  return "";
}

// The query returns rows per column of each relation, with the relation name in column 1, where
// the check expects the object name. The LEFT JOIN keeps columns without array bounds, whose two
// bound values are then null.
CPredefinedTabs::CPredefinedTabs()
    : CNamedObjects(
          "SELECT RDB$RELATION_FIELDS.RDB$RELATION_NAME,RDB$RELATION_FIELDS.RDB$FIELD_NAME,RDB$LOWER_BOUND,"
          "RDB$UPPER_BOUND FROM RDB$RELATION_FIELDS LEFT JOIN rdb$field_dimensions ON "
          "RDB$RELATION_FIELDS.rdb$field_source=rdb$field_dimensions.rdb$field_name") {
  // Must precede the loop, since collationClause_ is passed to each table's constructor.
  SetTextCollation(kDefaultCollation);
  CTable* table = nullptr;
  std::vector<CColumn*> shared;
  for (const TableSpec& spec : kColumns) {
    // Only the current table is compared, so the rows of one table must stay together in kColumns.
    // A row placed further down would open a second table object of the same name, and lookup by
    // name would go on finding the first.
    if (!table || std::strcmp(table->Name(), spec.table) != 0) {
      const char* join = JoinOf(spec.table);
      if (std::strcmp(spec.table, "VT_CatAssignCount") == 0)
        tables_.push_back(std::make_unique<CVTableCatAssignCount>(join, collationClause_));
      else
        tables_.push_back(std::make_unique<CTable>(spec.table, join, collationClause_));
      // The unique_ptr keeps the table at a fixed address, so this pointer and the one given to
      // Add survive growth of tables_.
      table = tables_.back().get();
      Add(*table);
    }
    CColumn* column = nullptr;
    // Only the name is compared, so the type, NOT NULL flag and id in a later shared row have no
    // effect. C_RefFileID is created for T_CatAssign and reused for T_VisualInfo and T_StreamInfo,
    // among others.
    if (spec.shared)
      for (CColumn* c : shared)
        if (std::strcmp(c->Name(), spec.column.name) == 0) column = c;
    if (!column) {
      // A shared column keeps the join text of the table that listed it first: C_FilenameID is
      // created under T_Filename and still carries that join when T_BackupInfo reuses it.
      columns_.emplace_back(spec.column, table->Join());
      // byId_, shared and the table are given this address, so columns_ must be a container that
      // does not move its elements when it grows.
      column = &columns_.back();
      // A column with id -1 cannot be looked up by id. 0 is a real id, that of C_FileID, so the
      // test has to let it through.
      if (spec.column.id >= 0) byId_[static_cast<size_t>(spec.column.id)] = column;
      if (spec.shared) shared.push_back(column);
    }
    table->AddColumn(*column);
  }
  // Catalogue entries outside every table: never created, used in SELECT lists.
  columns_.emplace_back(CColumnSpec{"CAST(C_Tempo AS INT)", "INT", nullptr, false, false, nullptr, 64},
                        JoinOf("T_StreamInfo"));
  // The expression reads C_Tempo, so it carries the join of T_StreamInfo. The slot is filled by
  // hand because the loop above handles only rows of kColumns.
  byId_[64] = &columns_.back();
  // C_Count belongs to no table and so has an empty join text.
  columns_.emplace_back(CColumnSpec{"C_Count", "INT", nullptr, false, false, nullptr, 65}, "");
  byId_[65] = &columns_.back();
}

CPredefinedTabs::~CPredefinedTabs() = default;

// The catalogue is built on the first call, and C++ runs that construction once even if several
// threads arrive together. Callers share one object, so found marks and the collation clause are
// common to them.
CPredefinedTabs& CPredefinedTabs::Catalogue() {
  static CPredefinedTabs catalogue;
  return catalogue;
}

// The blanks keep the clause apart from the text on either side: UNICODE_CI becomes " COLLATE
// UNICODE_CI ".
void CPredefinedTabs::SetTextCollation(const std::string& name) { collationClause_ = " COLLATE " + name + " "; }

// Null can mean two things: the set does not hold exactly one id, or its id has no column.
const CColumn* CPredefinedTabs::FindColumn(const CRVDBCol& set) const {
  if (set.count() != 1) return nullptr;
  return byId_[set.First()];
}

// An empty set counts as known. The catalogue gives ids 8 and 46 to no column, so a set holding
// either is rejected.
bool CPredefinedTabs::AreColumnsKnown(const CRVDBCol& set) const {
  for (size_t id = 0; id < byId_.size(); ++id)
    if (set.Has(id) && !byId_[id]) return false;
  return true;
}

// Two names are equal when neither sorts before the other, so T_FILES finds T_Files. An unknown
// name gives null.
CTable* CPredefinedTabs::Table(const std::string& name) const {
  for (const auto& t : tables_)
    if (!CNoCaseLess()(name, t->Name()) && !CNoCaseLess()(t->Name(), name)) return t.get();
  return nullptr;
}

// Returns the 1-based place of the wanted column among the selected ones, counted in ascending bit
// order, so the SELECT list must follow that order for the result to fit. If several wanted
// columns are selected, the lowest one counts.
int GetColumnPosition(const CRVDBCol& select, const CRVDBCol& wanted) {
  // Asked for every value of every fetched row: counted by words, not ids.
  static_assert(CRVDBCol::kWords <= 3, "the column set outgrew its words");
  int before = 0;
  for (size_t index = 0; index < CRVDBCol::kWords; ++index) {
    const uint32_t selected = select.Word(index);
    const uint32_t both = selected & wanted.Word(index);
    // both & (~both + 1) isolates the lowest common bit, and subtracting 1 gives a mask of the
    // bits below it. With selected 10110 and both 00100 in binary, the mask is 00011, one selected
    // bit lies below, and the result in the first word is 0 + 1 + 1 = 2.
    if (both != 0) return before + std::popcount(selected & ((both & (~both + 1)) - 1)) + 1;
    // Without a match, the selected columns of this word all lie ahead of the wanted one. Three of
    // them turn place 2 in the next word into 5.
    before += std::popcount(selected);
  }
  // None of the wanted columns is selected; -1 is not a valid place, so a caller must test for it.
  return -1;
}

}  // namespace rvdba
