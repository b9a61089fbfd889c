/*
 * Holds the built-in keys as constant tables and turns them into constraint objects that the
 * inherited schema check marks and creates. The constructor keeps ownership of each object in
 * constraints_ and registers its address through Add, so creation follows the order of
 * construction. After that check, RunNullRewrites goes over the same objects and uses the marks
 * left on them to pick the keys whose UPDATE is run again.
 */
#include "rvdba/schema/CConstraints.h"

#include "rvdba/client/FbStatement.h"

namespace rvdba {

namespace {

// One row of a key table. The strings are literals, which matters because the constraint stores
// the table and columns pointers, not copies. For a foreign key, columns also carries the
// REFERENCES part and the referential actions.
struct KeySpec {
  const char* name;
  const char* table;
  const char* columns;
  int version;
};

const KeySpec kPrimary[] = {
    {"PK_TFiles", "T_Files", "(C_FileID)", 0},
    {"PK_TFilename", "T_Filename", "(C_FilenameID)", 0},
    {"PK_TDirectory", "T_Directory", "(C_DirectoryID)", 0},
    {"PK_TVolumes", "T_Volume", "(C_VolumeID)", 0},
    {"PK_TExtension", "T_Extension", "(C_ExtensionID)", 0},
    {"PK_TAlbum", "T_Album", "(C_AlbumID)", 0},
    {"PK_TGenre", "T_Genre", "(C_GenreID)", 0},
    {"PK_TArtist", "T_Artist", "(C_ArtistID)", 0},
    {"PK_TCategory", "T_Category", "(C_CategoryID)", 0},
    {"PK_TVisualInfo", "T_VisualInfo", "(C_RefFileID)", 0},
    {"PK_TStreamInfo", "T_StreamInfo", "(C_RefFileID)", 0},
    {"PK_TUser", "T_User", "(C_UserID)", 0},
    {"PK_TSPInstr", "T_SPInstr", "(C_SPInstrID)", 0},
    {"PK_TSPInstrGroup", "T_SPInstrGroup", "(C_SPInstrGroupID)", 0},
    {"PK_TSPStyle", "T_SPStyle", "(C_SPStyleID)", 0},
    {"PK_TSPStyleGroup", "T_SPStyleGroup", "(C_SPStyleGroupID)", 0},
    {"PK_TCatAssignDesc", "T_CatAssignDesc", "(C_CatAssignDescID)", 0},
};

// UK_TVolume is at version 1, so it gets a version record, unlike the other rows. Two columns in
// one row form a single key: the same C_Category may occur again under another C_ParentID.
const KeySpec kUnique[] = {
    {"UK_TFiles", "T_Files", "(C_RefFilenameID,C_RefDirectoryID)", 0},
    {"UK_TFilename", "T_Filename", "(C_Filename)", 0},
    {"UK_TVolume", "T_Volume", "(C_UniqueVolume)", 1},
    {"UK_TExtension", "T_Extension", "(C_Extension)", 0},
    {"UK_TAlbum", "T_Album", "(C_Album)", 0},
    {"UK_TGenre", "T_Genre", "(C_Genre)", 0},
    {"UK_TArtist", "T_Artist", "(C_Artist)", 0},
    {"UK_TCategory", "T_Category", "(C_Category,C_ParentID)", 0},
    {"UK_TBackupSrc", "T_BackupInfo", "(C_RefFileID)", 0},
    {"UK_TBackupDst", "T_BackupInfo", "(C_BackupFile)", 0},
    {"UK_TUser", "T_User", "(C_User)", 0},
    {"UK_TCatAssign", "T_CatAssign", "(C_RefFileID,C_RefCategoryID)", 0},
    {"UK_TSPInstr", "T_SPInstr", "(C_SPInstr)", 0},
    {"UK_TSPInstrGroup", "T_SPInstrGroup", "(C_SPInstrGroup)", 0},
    {"UK_TSPStyle", "T_SPStyle", "(C_SPStyle)", 0},
    {"UK_TSPStyleGroup", "T_SPStyleGroup", "(C_SPStyleGroup)", 0},
};

// Adjacent string literals are joined at compile time, so every argument must be a literal. The
// FK_CATPARENTID row ends in "ON DELETE CASCADE ON UPDATE NO ACTION".
#define RVDB_FK(table_col, ref, del, upd) "(" table_col ")\tREFERENCES " ref "\tON DELETE " del " ON UPDATE " upd

// Each row refers to a column that has a primary key in kPrimary. SET NULL keeps a T_Files row
// when its T_Artist row is deleted, while NO ACTION refuses to delete a T_Filename row still in
// use.
const KeySpec kForeign[] = {
    {"FK_CAT_CATID", "T_CatAssign", RVDB_FK("C_RefCategoryID", "T_Category(C_CategoryID)", "CASCADE", "CASCADE"), 0},
    {"FK_CATFILEID", "T_CatAssign", RVDB_FK("C_RefFileID", "T_Files(C_FileID)", "CASCADE", "CASCADE"), 0},
    {"FK_CATPARENTID", "T_Category", RVDB_FK("C_ParentID", "T_Category(C_CategoryID)", "CASCADE", "NO ACTION"), 0},
    {"FK_STREAMDFILEID", "T_StreamInfo", RVDB_FK("C_RefFileID", "T_Files(C_FileID)", "CASCADE", "CASCADE"), 0},
    {"FK_VISUALFILEID", "T_VisualInfo", RVDB_FK("C_RefFileID", "T_Files(C_FileID)", "CASCADE", "CASCADE"), 0},
    {"FK_BINFOFILEID", "T_BackupInfo", RVDB_FK("C_RefFileID", "T_Files(C_FileID)", "SET NULL", "CASCADE"), 0},
    {"FK_BACKUPFILEID", "T_BackupInfo", RVDB_FK("C_BackupFile", "T_Files(C_FileID)", "CASCADE", "CASCADE"), 1},
    {"FK_FilenameID", "T_Files", RVDB_FK("C_RefFilenameID", "T_Filename(C_FilenameID)", "NO ACTION", "CASCADE"), 0},
    {"FK_DirectoryID", "T_Files", RVDB_FK("C_RefDirectoryID", "T_Directory(C_DirectoryID)", "NO ACTION", "CASCADE"), 0},
    {"FK_VolumeID", "T_Directory", RVDB_FK("C_RefVolumeID", "T_Volume(C_VolumeID)", "NO ACTION", "CASCADE"), 0},
    {"FK_ExtensionID", "T_Files", RVDB_FK("C_RefExtensionID", "T_Extension(C_ExtensionID)", "NO ACTION", "CASCADE"), 0},
    {"FK_BUFilenameID", "T_BackupInfo", RVDB_FK("C_FilenameID", "T_Filename(C_FilenameID)", "NO ACTION", "CASCADE"), 0},
    {"FK_BUDirectoryID", "T_BackupInfo", RVDB_FK("C_DirectoryID", "T_Directory(C_DirectoryID)", "NO ACTION", "CASCADE"), 0},
    {"FK_ArtistID", "T_Files", RVDB_FK("C_RefArtistID", "T_Artist(C_ArtistID)", "SET NULL", "CASCADE"), 0},
    {"FK_GenreID", "T_Files", RVDB_FK("C_RefGenreID", "T_Genre(C_GenreID)", "SET NULL", "CASCADE"), 0},
    {"FK_AlbumID", "T_Files", RVDB_FK("C_RefAlbumID", "T_Album(C_AlbumID)", "SET NULL", "CASCADE"), 0},
    {"FK_SOFTREF", "T_SoftReference", RVDB_FK("C_RefFileID", "T_Files(C_FileID)", "CASCADE", "CASCADE"), 0},
    {"FK_SOFTREFREF", "T_SoftReference", RVDB_FK("C_RefedFileID", "T_Files(C_FileID)", "CASCADE", "CASCADE"), 0},
    {"FK_HARD_REF", "T_HardReference", RVDB_FK("C_RefFileID", "T_Files(C_FileID)", "CASCADE", "CASCADE"), 0},
    {"FK_HARD_REFREF", "T_HardReference", RVDB_FK("C_RefedFileID", "T_Files(C_FileID)", "CASCADE", "CASCADE"), 0},
    {"FK_USER_FILE", "T_Files", RVDB_FK("C_RefUserID", "T_User(C_UserID)", "NO ACTION", "CASCADE"), 0},
    {"FK_SPInstrID", "T_Files", RVDB_FK("C_RefSPInstrID", "T_SPInstr(C_SPInstrID)", "SET NULL", "CASCADE"), 0},
    {"FK_SPInstrGroupID", "T_SPInstr", RVDB_FK("C_RefSPInstrGroupID", "T_SPInstrGroup(C_SPInstrGroupID)", "SET NULL", "CASCADE"), 0},
    {"FK_SPStyleID", "T_Files", RVDB_FK("C_RefSPStyleID", "T_SPStyle(C_SPStyleID)", "SET NULL", "CASCADE"), 0},
    {"FK_SPStyleGroupID", "T_SPStyle", RVDB_FK("C_RefSPStyleGroupID", "T_SPStyleGroup(C_SPStyleGroupID)", "SET NULL", "CASCADE"), 0},
    {"FK_CatAssignDescID", "T_CatAssign", RVDB_FK("C_RefCatAssignDescID", "T_CatAssignDesc(C_CatAssignDescID)", "CASCADE", "SET NULL"), 0},
};

#undef RVDB_FK

}  // namespace

// RDB$CONSTRAINT_NAME comes first because MarkExisting reads names from column 1. The LEFT JOIN
// keeps constraints that have no index of the same name; their description is then null.
CConstraints::CConstraints()
    : CNamedObjects(
          "SELECT RDB$CONSTRAINT_NAME,RDB$DESCRIPTION FROM RDB$RELATION_CONSTRAINTS LEFT JOIN RDB$INDICES ON "
          "RDB$RELATION_CONSTRAINTS.RDB$CONSTRAINT_NAME=RDB$INDICES.RDB$INDEX_NAME") {
  for (const KeySpec& k : kPrimary)
    constraints_.push_back(std::make_unique<CPrimKeyConstraint>(k.name, k.table, k.columns, k.version));
  for (const KeySpec& k : kUnique)
    constraints_.push_back(std::make_unique<CUnqConstraint>(k.name, k.table, k.columns, k.version));
  constraints_.push_back(std::make_unique<CUnqConstraintOnNullEnabled>("UK_LocSonvex", "T_Files", "(C_LocSonvex)", 2));
  // Foreign keys come last, because the engine accepts one only when the referred column already
  // has a primary or unique key.
  for (const KeySpec& k : kForeign)
    constraints_.push_back(std::make_unique<CForeignKeyConstraint>(k.name, k.table, k.columns, k.version));
  // Add keeps plain pointers, which stay valid because the objects live on the heap, owned by the
  // unique_ptr elements.
  for (const auto& c : constraints_) Add(*c);
}

CConstraints::~CConstraints() = default;

// Without force, a key qualifies if the check changed it, did not find it or found it outdated.
// The marks are not cleared here. An error that RunNullRewrite does not pass over ends the loop
// and reaches the caller.
void CConstraints::RunNullRewrites(fb::FbTransaction& transaction, fb::FbDatabase& database, bool force) {
  fb::FbStatement statement(database, transaction);
  for (const auto& c : constraints_)
    if (auto* onNull = dynamic_cast<CUnqConstraintOnNullEnabled*>(c.get()))
      if (force || onNull->Changed() || !onNull->Found() || onNull->Outdated()) onNull->RunNullRewrite(statement);
}

}  // namespace rvdba
