// The built-in procedures and triggers at work in a real database.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "rvdba/client/FbEvents.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbService.h"
#include "rvdba/client/FbStatement.h"
#include "tests/rvdba/support/TestDatabase.h"

namespace rvdba {
namespace {

// Gives each test its own copy of a database with the full schema, plus one statement that the
// helpers share. A new call prepares that statement again, so a helper reads its result completely
// before it returns. The work stays in one open transaction, and only a test that needs a commit
// calls Renew.
class SchemaDb : public ::testing::Test {
 protected:
  SchemaDb() : t_(test::SchemaTemplate()), st_(t_.Db(), t_.Tr()) {}

  // First column of the first row, none for no row or NULL.
  std::optional<int64_t> Int(const std::string& sql) {
    st_.Prepare(sql);
    st_.Execute();
    std::optional<int64_t> result;
    // A statement without output columns, such as a plain INSERT, has no value to read.
    if (st_.Columns() == 0) return result;
    int64_t value = 0;
    bool row = true;
    // EXECUTE PROCEDURE hands over its single row with Execute itself; there is no cursor to fetch
    // from or to close. Only a SELECT needs both steps.
    if (StatementHasCursor()) row = st_.Fetch();
    if (row && st_.Get(1, value)) result = value;
    if (StatementHasCursor() && row) st_.Close();
    return result;
  }
  // For SELECT statements only, since it always fetches. No row gives an empty text.
  std::string Text(const std::string& sql) {
    st_.Prepare(sql);
    st_.Execute();
    std::string value;
    if (st_.Fetch()) st_.Get(1, value);
    st_.Close();
    return value;
  }
  void Exec(const std::string& sql) {
    st_.Prepare(sql);
    st_.Execute();
  }
  // Goes by the first word alone, in upper case. A query that starts differently would be handled
  // like a procedure call and never be fetched.
  bool StatementHasCursor() const { return st_.Sql().rfind("SELECT", 0) == 0; }
  // The engine's message for a failing statement, empty when it succeeds.
  std::string Failure(const std::string& sql) {
    // The engine undoes a failed statement by itself and leaves the transaction open, so a test
    // can go on with the next statement after an expected failure.
    try {
      Exec(sql);
    } catch (const fb::FbException& e) {
      return e.ErrorMessage();
    }
    return {};
  }
  // A folder on fixed volume 1234 and a file in it; returns the file id.
  int64_t MakeFile(const std::string& folder, const std::string& name, int64_t parent = -1) {
    // A file row refers to its folder and its name by id, so both must exist before the insert.
    // The procedures create them when needed and otherwise return the existing id; the file id is
    // drawn from the generator.
    const int64_t dir = Folder(folder, parent);
    const int64_t fname = *Int("EXECUTE PROCEDURE SP_GET_FILENAMEID('" + name + "')");
    const int64_t id = *Int("SELECT GEN_ID(G_PrimFileID, 1) FROM RDB$DATABASE");
    Exec("INSERT INTO T_Files(C_FileID, C_RefFilenameID, C_RefDirectoryID, C_LastWriteTime, C_FileFlags) VALUES (" +
         std::to_string(id) + "," + std::to_string(fname) + "," + std::to_string(dir) + ", 1, 0)");
    return id;
  }
  int64_t Folder(const std::string& folder, int64_t parent = -1) {
    // Location 1 together with the number 1234 makes this the fixed volume that all test folders
    // share. A negative parent is passed on as NULL, for a folder without one.
    return *Int("EXECUTE PROCEDURE SP_GET_DIRID('" + folder + "', 0, 'DATA', 1234, 'ext4', 1, 'C:', " +
                (parent < 0 ? std::string("NULL") : std::to_string(parent)) + ")");
  }

  // Declared before the statement, so it is built first and destroyed last; the statement refers
  // to its database and transaction.
  test::TestDatabase t_;
  fb::FbStatement st_;
};

// The text behind the last dot counts, so "archive.tar.gz" gives "gz" and ".bashrc" gives
// "bashrc". 32 characters are the longest extension: with 33 the result is empty, not cut.
TEST_F(SchemaDb, ExtractExtension) {
  const struct {
    std::string name;
    std::string ext;
  } cases[] = {
      {"photo.jpg", "jpg"},
      {"archive.tar.gz", "gz"},
      {"noext", ""},
      {"ends.", ""},
      {".bashrc", "bashrc"},
      {"a." + std::string(32, 'x'), std::string(32, 'x')},
      {"a." + std::string(33, 'x'), ""},
      {"grüße.JPEG", "JPEG"},
  };
  for (const auto& c : cases) {
    st_.Prepare("EXECUTE PROCEDURE SP_EXTRACT_EXTENSION(?)");
    st_.Set(1, c.name);
    st_.Execute();
    // Preset to a text that no case expects, so an empty extension must really have been read.
    std::string ext = "unset";
    st_.Get(1, ext);
    EXPECT_EQ(ext, c.ext) << c.name;
  }
}

TEST_F(SchemaDb, LookupProceduresInsertOnceAndSkipNull) {
  EXPECT_FALSE(Int("SELECT result FROM SP_GET_ARTISTID(NULL)").has_value());
  // The same question through a singleton sub-select, which turns a missing row into NULL. Either
  // way there is no id.
  EXPECT_FALSE(Int("SELECT (SELECT result FROM SP_GET_ARTISTID(NULL)) FROM RDB$DATABASE").has_value());
  const auto first = Int("SELECT result FROM SP_GET_ARTISTID('Nina')");
  ASSERT_TRUE(first);
  // The second call must find the row that the first one inserted, which the count of 1 below
  // confirms.
  EXPECT_EQ(Int("SELECT result FROM SP_GET_ARTISTID('Nina')"), first);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM T_Artist"), 1);
}

TEST_F(SchemaDb, FileNamesAreCaseSensitiveExtensionsAreNot) {
  const auto lower = Int("EXECUTE PROCEDURE SP_GET_FILENAMEID('a.jpg')");
  const auto upper = Int("EXECUTE PROCEDURE SP_GET_FILENAMEID('A.JPG')");
  ASSERT_TRUE(lower && upper);
  EXPECT_NE(*lower, *upper) << "two files differing only in case are both kept";
  // "jpg" and "JPG" lead to one extension id, although the two names have different ids.
  EXPECT_EQ(Int("EXECUTE PROCEDURE SP_GET_EXTENSIONID2(" + std::to_string(*lower) + ")"),
            Int("EXECUTE PROCEDURE SP_GET_EXTENSIONID2(" + std::to_string(*upper) + ")"));
  // Folders follow the rule for names: the same spelling gives the same id, another case gives
  // another folder.
  EXPECT_EQ(Folder("\\Pictures\\"), Folder("\\Pictures\\"));
  EXPECT_NE(Folder("\\Pictures\\"), Folder("\\PICTURES\\"));
}

// The location decides how a volume is recognised. For 1 to 3 the key is a prefix and the number
// 77; for 4 it is the share's path and the number plays no part. Other locations raise an
// exception.
TEST_F(SchemaDb, VolumeKeysByLocation) {
  const struct {
    int location;
    std::string key;  // empty: refused
  } cases[] = {{1, "FIX:77"}, {2, "REM:77"}, {3, "CDR:77"}, {4, "UNC:\\\\server\\share"}, {5, ""}, {0, ""}};
  for (const auto& c : cases) {
    const std::string call = "EXECUTE PROCEDURE SP_GET_LOC_VOLUME_ID('v', 77, 'fs', " + std::to_string(c.location) +
                             ", '\\\\server\\share')";
    if (c.key.empty()) {
      EXPECT_NE(Failure(call).find("E_UNKNOWN_VOL_LOCATION"), std::string::npos) << c.location;
      continue;
    }
    const auto id = Int(call);
    ASSERT_TRUE(id) << c.location;
    EXPECT_EQ(Text("SELECT C_UniqueVolume FROM T_Volume WHERE C_VolumeID = " + std::to_string(*id)), c.key);
  }
}

TEST_F(SchemaDb, StreamMarkersMustNotGoBack) {
  const int64_t file = MakeFile("\\Music\\", "song.mp3");
  // Each marker is compared with the nearest earlier one that is not NULL. In "10, NULL, 5" the
  // out marker 5 lies before the start 10, and in "0, 20, NULL, 10" the end 10 lies before the in
  // marker 20. Equal values pass, as with start 5 and length 5; a length of 25 fails against the
  // end 30.
  const struct {
    const char* values;  // C_StreamStart, C_InMarker, C_OutMarker, C_StreamEnd, C_Streamlen
    const char* error;   // null: accepted
  } cases[] = {
      {"0, 10, 20, 30, 40", nullptr},
      {"NULL, NULL, NULL, NULL, NULL", nullptr},
      {"5, NULL, NULL, NULL, 5", nullptr},
      {"-1, NULL, NULL, NULL, NULL", "E_INVAL_STREAM_START"},
      {"10, 5, NULL, NULL, NULL", "E_INVAL_IN_MARKER"},
      {"10, NULL, 5, NULL, NULL", "E_INVAL_OUT_MARKER"},
      {"0, 20, NULL, 10, NULL", "E_INVAL_STREAM_END"},
      {"0, 10, 20, 30, 25", "E_INVAL_STREAMLEN"},
  };
  for (const auto& c : cases) {
    // Clears the row of the previous case, as all cases insert for the same file.
    Exec("DELETE FROM T_StreamInfo");
    const std::string failure = Failure(
        "INSERT INTO T_StreamInfo(C_RefFileID, C_StreamStart, C_InMarker, C_OutMarker, C_StreamEnd, C_Streamlen) "
        "VALUES (" + std::to_string(file) + ", " + c.values + ")");
    if (c.error)
      EXPECT_NE(failure.find(c.error), std::string::npos) << c.values << ": " << failure;
    else
      EXPECT_EQ(failure, "") << c.values;
  }
}

TEST_F(SchemaDb, NothingGoesBelowAnExcludedFolder) {
  const int64_t parent = Folder("\\Excluded\\");
  // 32 is the flag that marks a folder as excluded. It is set after the folder was created, and
  // from then on neither a subfolder nor a file may be added below it.
  Exec("UPDATE T_Directory SET C_DirectoryFlags = 32 WHERE C_DirectoryID = " + std::to_string(parent));
  EXPECT_NE(Failure("EXECUTE PROCEDURE SP_GET_DIRID('\\Excluded\\Sub\\', 0, 'DATA', 1234, 'ext4', 1, 'C:', " +
                    std::to_string(parent) + ")")
                .find("E_INSERT_BELOW_EXCLUSION"),
            std::string::npos);
  const int64_t fname = *Int("EXECUTE PROCEDURE SP_GET_FILENAMEID('x.jpg')");
  // Inserted directly into the table, so here the table's own trigger has to refuse the row, not a
  // procedure.
  EXPECT_NE(Failure("INSERT INTO T_Files(C_FileID, C_RefFilenameID, C_RefDirectoryID, C_LastWriteTime, C_FileFlags) "
                    "VALUES (999, " + std::to_string(fname) + ", " + std::to_string(parent) + ", 1, 0)")
                .find("E_INSERT_BELOW_EXCLUSION"),
            std::string::npos);
}

TEST_F(SchemaDb, CategoriesAndTheirMembers) {
  Exec("INSERT INTO T_Category(C_Category, C_ParentID) VALUES ('Top', NULL)");
  // The ids in the rest of this test rest on this: the first category gets 2, so the child is 3
  // and the grandchild 4.
  EXPECT_EQ(Int("SELECT MAX(C_CategoryID) FROM T_Category"), 2) << "first category id";
  Exec("INSERT INTO T_Category(C_Category, C_ParentID) VALUES ('Child', 2)");
  Exec("INSERT INTO T_Category(C_Category, C_ParentID) VALUES ('Grandchild', 3)");
  const int64_t a = MakeFile("\\P\\", "a.jpg"), b = MakeFile("\\P\\", "b.jpg");
  Exec("INSERT INTO T_CatAssign(C_RefCategoryID, C_RefFileID) VALUES (2, " + std::to_string(a) + ")");
  Exec("INSERT INTO T_CatAssign(C_RefCategoryID, C_RefFileID) VALUES (4, " + std::to_string(b) + ")");
  // Gives 2 and 3; the grandchild 4 is one level too deep for this procedure.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SP_GET_CAT_AND_CHILDREN(2)"), 2) << "itself and direct children";
  // Finds file a in category 2 itself and file b in 4, two levels down. Asked for 3, only b
  // remains.
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SP_GET_CAT_MEMBERS(2)"), 2) << "the whole subtree";
  EXPECT_EQ(Int("SELECT COUNT(*) FROM SP_GET_CAT_MEMBERS(3)"), 1);
}

TEST_F(SchemaDb, FaceDescriptionGoesWithItsLastAssignment) {
  Exec("INSERT INTO T_Category(C_Category) VALUES ('Ann')");
  Exec("INSERT INTO T_Category(C_Category) VALUES ('Bob')");
  const int64_t file = MakeFile("\\P\\", "faces.jpg");
  // One description shared by two assignments of the same file. It may only go when no assignment
  // refers to it any more, otherwise the remaining one would lose its description.
  const int64_t desc = *Int("SELECT result FROM SP_INS_FACE_DESC2(0.1, 0.1, 0.5, 0.5, 0, 3)");
  for (int cat : {2, 3})
    Exec("INSERT INTO T_CatAssign(C_RefCategoryID, C_RefFileID, C_RefCatAssignDescID) VALUES (" + std::to_string(cat) +
         ", " + std::to_string(file) + ", " + std::to_string(desc) + ")");
  Exec("DELETE FROM T_CatAssign WHERE C_RefCategoryID = 2");
  EXPECT_EQ(Int("SELECT COUNT(*) FROM T_CatAssignDesc"), 1) << "one assignment still uses it";
  Exec("DELETE FROM T_CatAssign WHERE C_RefCategoryID = 3");
  EXPECT_EQ(Int("SELECT COUNT(*) FROM T_CatAssignDesc"), 0);
}

TEST_F(SchemaDb, CopyEntryOntoExistingKeepsTheDestinationId) {
  const int64_t src = MakeFile("\\A\\", "one.jpg");
  const int64_t dst = MakeFile("\\B\\", "two.jpg");
  // 16777217 is 0x01000001, so clearing 0x01000000 leaves 1 in the copy. The file flags 3 lose the
  // lowest bit and become 2.
  Exec("UPDATE T_Files SET C_Title = 'from source', C_FACFlags = 16777217, C_FileFlags = 3 WHERE C_FileID = " +
       std::to_string(src));
  Exec("INSERT INTO T_VisualInfo(C_RefFileID, C_HRes, C_VRes, C_JpxLastWrite) VALUES (" + std::to_string(src) +
       ", 640, 480, 5)");
  const std::string dstDir = std::to_string(*Int("SELECT C_RefDirectoryID FROM T_Files WHERE C_FileID = " + std::to_string(dst)));
  const std::string dstName = std::to_string(*Int("SELECT C_RefFilenameID FROM T_Files WHERE C_FileID = " + std::to_string(dst)));
  // The target folder and name are those of the second file, so the procedure has to overwrite
  // that row and return its id instead of adding a third file.
  EXPECT_EQ(Int("EXECUTE PROCEDURE SP_COPY_ENTRY(" + std::to_string(src) + ", " + dstDir + ", " + dstName + ")"), dst);
  EXPECT_EQ(Text("SELECT C_Title FROM T_Files WHERE C_FileID = " + std::to_string(dst)), "from source");
  EXPECT_EQ(Int("SELECT C_FACFlags FROM T_Files WHERE C_FileID = " + std::to_string(dst)), 1) << "flag 0x01000000 cleared";
  EXPECT_EQ(Int("SELECT C_FileFlags FROM T_Files WHERE C_FileID = " + std::to_string(dst)), 2) << "invisible cleared";
  EXPECT_EQ(Int("SELECT C_HRes FROM T_VisualInfo WHERE C_RefFileID = " + std::to_string(dst)), 640);
  // The visual data is copied with its resolution, but this time stamp is left NULL in the copy
  // instead of taking over the source's 5.
  EXPECT_FALSE(Int("SELECT C_JpxLastWrite FROM T_VisualInfo WHERE C_RefFileID = " + std::to_string(dst)).has_value());
}

// A container file \A\Z.zip (file 1) with one entry \A\Z.zip\in.jpg (file 2)
// linked to it, on fixed volume 1234.
TEST_F(SchemaDb, ContainerEntriesFollowCopyRenameAndDelete) {
  const int64_t a = Folder("\\A\\");
  // The folder of the entries bears the container's path as its name. It is created before the
  // entry, so that MakeFile finds this folder and its parent link instead of making one without a
  // parent; the ASSERT below makes sure of that.
  const int64_t inside = *Int("EXECUTE PROCEDURE SP_GET_DIRID('\\A\\Z.zip\\', 2, 'DATA', 1234, 'ext4', 1, 'C:', " +
                              std::to_string(a) + ")");
  const int64_t b = Folder("\\B\\");
  const int64_t zip = MakeFile("\\A\\", "Z.zip");
  const int64_t entry = MakeFile("\\A\\Z.zip\\", "in.jpg");
  ASSERT_EQ(*Int("SELECT C_RefDirectoryID FROM T_Files WHERE C_FileID = " + std::to_string(entry)), inside);
  // The reference points from the entry to its container. Copy, rename and delete find the entries
  // of a container through such rows.
  Exec("INSERT INTO T_HardReference(C_RefFileID, C_RefedFileID) VALUES (" + std::to_string(entry) + ", " +
       std::to_string(zip) + ")");
  const std::string zipName = std::to_string(*Int("SELECT C_RefFilenameID FROM T_Files WHERE C_FileID = " + std::to_string(zip)));

  // No file of this name exists in \B\, so the container gets a new id, and its entry must come
  // along into a folder \B\Z.zip\.
  const auto copy = Int("EXECUTE PROCEDURE SP_COPY_ENTRY(" + std::to_string(zip) + ", " + std::to_string(b) + ", " + zipName + ")");
  ASSERT_TRUE(copy);
  EXPECT_EQ(Text("SELECT D.C_Directory FROM T_HardReference H JOIN T_Files F ON F.C_FileID = H.C_RefFileID "
                 "JOIN T_Directory D ON D.C_DirectoryID = F.C_RefDirectoryID WHERE H.C_RefedFileID = " +
                 std::to_string(*copy)),
            "\\B\\Z.zip\\")
      << "the entry is copied below the copy's path";

  const int64_t renamed = *Int("EXECUTE PROCEDURE SP_GET_FILENAMEID('Y.zip')");
  // Only the container's name id changes here. A trigger has to carry the new name into the path
  // of the entries' folder, which keeps its id.
  Exec("UPDATE T_Files SET C_RefFilenameID = " + std::to_string(renamed) + " WHERE C_FileID = " + std::to_string(zip));
  EXPECT_EQ(Text("SELECT C_Directory FROM T_Directory WHERE C_DirectoryID = " + std::to_string(inside)), "\\A\\Y.zip\\")
      << "renaming the container moves its entries' folder";

  Exec("DELETE FROM T_Files WHERE C_FileID = " + std::to_string(zip));
  EXPECT_EQ(Int("SELECT COUNT(*) FROM T_Files WHERE C_FileID = " + std::to_string(entry)), 0)
      << "deleting the container deletes its entries";
}

TEST_F(SchemaDb, BackupHardLinkInstrumentAndOwnerProcedures) {
  const int64_t originals = Folder("\\Originals\\");
  // Set before the original is created, because a new file row takes over the flags of its folder;
  // the value 6 is expected again below.
  Exec("UPDATE T_Directory SET C_DirectoryFlags = 6 WHERE C_DirectoryID = " + std::to_string(originals));
  const int64_t backup = MakeFile("\\Backup\\", "photo.jpg");
  // The last two arguments are the original's write time 77 and the backup time 88. The file
  // passed first is the backup, and the row returned stands for the original.
  const auto original = Int("EXECUTE PROCEDURE SP_SET_BACKUP_OF(" + std::to_string(backup) + ", 'photo.jpg', " +
                            std::to_string(originals) + ", 77, 88)");
  ASSERT_TRUE(original) << "an unknown original gets a row";
  EXPECT_EQ(Int("SELECT C_LastWriteTime FROM T_Files WHERE C_FileID = " + std::to_string(*original)), 77);
  EXPECT_EQ(Int("SELECT C_FileFlags FROM T_Files WHERE C_FileID = " + std::to_string(*original)), 6)
      << "flags of its folder";
  EXPECT_EQ(Int("SELECT C_BackupFile FROM T_BackupInfo WHERE C_RefFileID = " + std::to_string(*original)), backup);
  EXPECT_EQ(Int("SELECT C_BackupTime FROM T_BackupInfo WHERE C_RefFileID = " + std::to_string(*original)), 88);

  // A hard link needs an existing base file; a folder or name that cannot be found raises an
  // exception and creates nothing.
  EXPECT_NE(Failure("EXECUTE PROCEDURE SP_LINK_HARD('\\Nowhere\\', 'x.zip', " + std::to_string(backup) + ")")
                .find("E_NO_HARD_LINK_BASE"),
            std::string::npos);
  // Run twice on purpose; the second call must accept the existing link without an error.
  Exec("EXECUTE PROCEDURE SP_LINK_HARD('\\Originals\\', 'photo.jpg', " + std::to_string(backup) + ")");
  Exec("EXECUTE PROCEDURE SP_LINK_HARD('\\Originals\\', 'photo.jpg', " + std::to_string(backup) + ")");
  EXPECT_EQ(Int("SELECT COUNT(*) FROM T_HardReference WHERE C_RefFileID = " + std::to_string(backup)), 1)
      << "an existing link is not doubled";

  // As the write statement asks: a singleton sub-select, which reads the
  // procedure to its end.
  const auto instrument = [&](const char* name, const char* group) {
    // Name and group go into the SQL as they are, so the callers pass either a quoted text or the
    // word NULL.
    return Int(std::string("SELECT (SELECT LocInstrID FROM SP_GET_SPINSTRID(") + name + ", " + group +
               ")) FROM RDB$DATABASE");
  };
  const auto piano = instrument("'Piano'", "NULL");
  ASSERT_TRUE(piano);
  // Giving a group for a known instrument must return the old id and fill in the missing group,
  // not add a second instrument.
  EXPECT_EQ(instrument("'Piano'", "'Keys'"), piano);
  EXPECT_EQ(Text("SELECT G.C_SPInstrGroup FROM T_SPInstr I JOIN T_SPInstrGroup G ON "
                 "G.C_SPInstrGroupID = I.C_RefSPInstrGroupID"),
            "Keys")
      << "an instrument without a group gets the one named";
  EXPECT_EQ(instrument("'Piano'", "'Other'"), piano);
  EXPECT_EQ(Int("SELECT COUNT(*) FROM T_SPInstrGroup"), 1) << "a grouped instrument keeps its group";
  // Without an instrument name there is no id, even when a group is given.
  EXPECT_FALSE(instrument("NULL", "'Keys'").has_value());

  Exec("INSERT INTO T_User(C_User) VALUES ('ann')");
  const int64_t top = Folder("\\Top\\");
  const int64_t sub = Folder("\\Top\\Sub\\", top);
  // The new folder Deep hangs below Sub, which hangs below Top, so the file lies two levels under
  // the folder that is assigned next. The procedure has to go down the whole tree to reach it.
  const int64_t deep = MakeFile("\\Top\\Sub\\Deep\\", "d.jpg", sub);
  Exec("EXECUTE PROCEDURE SP_RECURSIVE_ASSIGN_TO_USER(" + std::to_string(top) + ", 1)");
  EXPECT_EQ(Int("SELECT C_RefUserID FROM T_Files WHERE C_FileID = " + std::to_string(deep)), 1);
  EXPECT_EQ(Int("SELECT C_RefDirUserID FROM T_Directory WHERE C_DirectoryID = " + std::to_string(sub)), 1);
  EXPECT_FALSE(Int("SELECT C_RefDirUserID FROM T_Directory WHERE C_DirectoryID = " + std::to_string(top)).has_value())
      << "the folder's own row is left";

  // Runs last because it empties the tables, the users and instruments included.
  Exec("EXECUTE PROCEDURE SP_DELETE_ALL_ENTRIES");
  for (const char* table : {"T_Files", "T_Filename", "T_Directory", "T_Volume", "T_BackupInfo", "T_HardReference",
                            "T_SPInstr", "T_SPInstrGroup", "T_User", "T_Extension"})
    EXPECT_EQ(Int(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
}

TEST_F(SchemaDb, CommittedCategoryInsertReachesItsHandler) {
  // Begins a new transaction, so that the later commit contains nothing but the category insert.
  t_.Renew();
  fb::FbEvents events(t_.Db());
  int inserted = 0;
  events.Add("T_Category_INS_EVENT", [&](const std::string&, int count) { inserted += count; });
  // Firebird answers a new registration with a first notification that only sets the base for
  // counting. It is waited for here, for at most 100 times 10 ms, so that the insert below is
  // counted from a settled state.
  for (int i = 0; i < 100 && events.Dispatch() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Exec("INSERT INTO T_Category(C_Category) VALUES ('Holidays')");
  // An event posted by a trigger is delivered only once its transaction commits; without this the
  // handler would never be called.
  t_.Renew();
  // Delivery is asynchronous, so this polls for up to 5 seconds and stops as soon as the handler
  // has run.
  for (int i = 0; i < 500 && inserted == 0; ++i) {
    events.Dispatch();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(inserted, 1);
}

TEST_F(SchemaDb, BackupAndRestoreKeepEveryRow) {
  MakeFile("\\A\\", "one.jpg");
  MakeFile("\\A\\B\\", "two.mp3");
  Exec("INSERT INTO T_Category(C_Category) VALUES ('Tag')");
  // The backup reads the database through a connection of its own and sees only committed rows.
  t_.Renew();
  const char* const tables[] = {"T_Files", "T_Filename", "T_Directory", "T_Volume", "T_Extension", "T_Category"};
  std::vector<int64_t> before;
  // Counted before the backup, as the reference for the restored copy.
  for (const char* table : tables) before.push_back(*Int(std::string("SELECT COUNT(*) FROM ") + table));
  const std::string backup = t_.Folder().file("media.fbk"), restored = t_.Folder().file("restored.fdb");
  fb::FbService service("", "SYSDBA", "");
  service.Connect();
  service.Backup(t_.Path(), backup);
  service.Restore(backup, restored);
  // The restored file is opened as a second database with its own transaction, so the counts
  // cannot come from the original.
  fb::FbDatabase copy(restored, "SYSDBA", "");
  copy.Connect();
  fb::FbTransaction tr(copy);
  tr.Start();
  for (size_t i = 0; i < std::size(tables); ++i) {
    fb::FbStatement count(copy, tr, std::string("SELECT COUNT(*) FROM ") + tables[i]);
    count.Execute();
    ASSERT_TRUE(count.Fetch());
    int64_t n = -1;
    count.Get(1, n);
    EXPECT_EQ(n, before[i]) << tables[i];
    // Two empty tables would match as well, so each table must also hold at least one row.
    EXPECT_GT(n, 0) << tables[i];
  }
}

}  // namespace
}  // namespace rvdba
