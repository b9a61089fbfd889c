/*
 * Drives the IRVDBWrite object against a fake database on fake drives and compares the resulting
 * rows with what was set. The setters gather values in the object, Execute turns them into rows
 * inside a pending transaction, and Commit makes these rows permanent. Execute also uses up what
 * was set, on success and on failure, so the tests set the path or file id again before the next
 * call. Where the rows alone would not show how the work was done, a StatementTrace supplies the
 * SQL texts that ran. Error texts are read from the thread's connection, through LastError.
 */
#include "rvdba/write/IRVDBWrite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>

#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/CDBDirectory.h"
#include "rvdba/mapping/CDBFileInfo.h"
#include "rvdba/mapping/RVDBWork.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBAccessMap.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"

namespace rvdba {
namespace {

using test::FakeDatabase;
using test::FakeDrives;
using test::StatementTrace;

// The object comes from a factory and is given back through Release, so the default deleter of
// unique_ptr would be wrong here.
struct WriteDeleter {
  void operator()(IRVDBWrite* write) const { write->Release(); }
};
using Write = std::unique_ptr<IRVDBWrite, WriteDeleter>;

// Uses EXPECT because the fatal ASSERT macros need a function that returns void. A factory that
// fails and leaves the pointer null is therefore reported here, but the caller still gets an empty
// Write.
Write NewWrite() {
  IRVDBWrite* write = nullptr;
  EXPECT_EQ(RVDBCreateWrite(&write), RVDB_OK);
  return Write(write);
}

// A file on the fake fixed disk D:; returns its drive path.
std::string DiskFile(FakeDrives& drives, const std::string& relative) {
  // The same file has two names: the host path under mnt/disk, where it is created, and the drive
  // path that the code under test is given. "Photos/a.jpg" is returned as "D:\Photos\a.jpg".
  const std::filesystem::path file = drives.Folder("mnt/disk/" + relative);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "x";
  std::string path = "D:\\" + relative;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// The text belongs to the connection's access object, not to the write object whose call failed.
std::string LastError() { return CDBAccessMap::Instance().GetDBAccessPtr()->GetLastErrorText(); }

TEST(WriteStatement, APathAloneMakesVolumeFolderNameAndFileRows) {
  FakeDrives drives;
  FakeDatabase database;
  const std::string path = DiskFile(drives, "Photos/a.jpg");
  Write write = NewWrite();
  // An arbitrary start value: a refused GetFileID must leave the caller's variable as it was.
  int id = 12345;
  EXPECT_EQ(write->GetFileID(&id), RVDB_E_FAIL);
  EXPECT_EQ(id, 12345);
  // Without an Execute there is no transaction to end, which is reported by a code of its own and
  // not as RVDB_OK.
  EXPECT_EQ(write->Commit(), RVDB_S_NO_TRANSACTION);
  write->SetPath(path.c_str());
  write->SetTitle("Tea");
  write->SetArtist("O'Neil");
  ASSERT_EQ(write->Execute(), RVDB_OK) << LastError();
  ASSERT_EQ(write->GetFileID(&id), RVDB_OK);
  ASSERT_EQ(write->Commit(), RVDB_OK);
  // The serial is compared as a signed 32-bit number, so one with its top bit set is expected as a
  // negative value.
  const std::string serial = std::to_string(static_cast<int32_t>(FakeDrives::kDiskSerial));
  const std::string query =
      "SELECT F.C_FileID, V.C_Location, V.C_VolumeSerial, V.C_Drive, D.C_Directory, N.C_Filename, F.C_FACFlags, "
      "F.C_MetaDataSource, A.C_Artist FROM T_Files F JOIN T_Directory D ON D.C_DirectoryID=F.C_RefDirectoryID JOIN "
      "T_Volume V ON V.C_VolumeID=D.C_RefVolumeID JOIN T_Filename N ON N.C_FilenameID=F.C_RefFilenameID JOIN T_Artist "
      "A ON A.C_ArtistID=F.C_RefArtistID;";
  // Isql returns the columns of the result as one flat list of strings. The nine entries are thus
  // one row with nine columns, and a second row would make the lists differ.
  EXPECT_EQ(FakeDatabase::Isql(query), (std::vector<std::string>{std::to_string(id), "1", serial, "D:", "\\Photos\\",
                                                                  "a.jpg", "5", "0", "O'Neil"}));
  // An unchanged file written again merges the kinds of information.
  StatementTrace trace;
  write->SetGenre("Jazz");
  int same = 0;
  EXPECT_EQ(write->GetFileID(&same), RVDB_OK) << "setters do not forget the id";
  EXPECT_EQ(same, id);
  // The id outlives the setters, but the path was used up by the first Execute and has to be given
  // again to reach the same row.
  write->SetPath(path.c_str());
  ASSERT_EQ(write->Execute(), RVDB_OK) << LastError();
  ASSERT_EQ(write->Commit(), RVDB_OK);
  // The new kind is merged by the database itself: the row held 5, the genre adds 2, and 5 | 2
  // gives the 7 read below.
  EXPECT_NE(trace.Text().find("C_FACFlags=bin_or(C_FACFlags,2)"), std::string::npos) << trace.Text();
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_FACFlags FROM T_Files"), 7);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files"), 1);
  // Nothing of the first file's values is written again.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files WHERE C_Title='Tea'"), 1);
}

// The markers have to satisfy 0 <= start <= in <= out <= end <= length. Each refused case breaks
// one of these steps, for example in 5 before start 10, or end 20 after length 15. The last case
// passes with in equal to out and end equal to length, so the bounds are inclusive.
TEST(WriteStatement, StreamMarkersAreCheckedAndAFailedExecutionLeavesNoRow) {
  FakeDrives drives;
  FakeDatabase database;
  Write write = NewWrite();
  // This row stays uncommitted while the bad cases run. It shows that a failed Execute takes back
  // its own work only and not the whole pending transaction.
  const std::string kept = DiskFile(drives, "Music/kept.wav");
  write->SetPath(kept.c_str());
  ASSERT_EQ(write->Execute(), RVDB_OK) << LastError();  // not committed
  const struct Case {
    const char* name;
    int64_t start, in, out, end, length;
    const char* error;  // null: passes
  } cases[] = {
      {"in_before_start.wav", 10, 5, 20, 30, 40, "invalid in marker"},
      {"end_after_length.wav", 0, 10, 10, 20, 15, "invalid streamend marker"},
      {"negative_start.wav", -1, 0, 0, 0, 0, "invalid streamstart"},
      {"out_before_in.wav", 0, 10, 5, 20, 20, "invalid out marker"},
      {"fits.wav", 0, 10, 10, 20, 20, nullptr},
  };
  for (const auto& c : cases) {
    const std::string path = DiskFile(drives, std::string("Music/") + c.name);
    // All five markers are set anew in each round, since the Execute before has used up the
    // earlier ones.
    write->SetPath(path.c_str());
    write->SetStreamStart(c.start);
    write->SetInMarker(c.in);
    write->SetOutMarker(c.out);
    write->SetStreamEnd(c.end);
    write->SetStreamlen(c.length);
    const uint32_t result = write->Execute();
    const int64_t rows = FakeDatabase::Scalar(
        std::string("SELECT COUNT(*) FROM T_Files JOIN T_Filename ON C_FilenameID=C_RefFilenameID WHERE C_Filename='") +
        c.name + "'");
    if (c.error) {
      EXPECT_EQ(result, RVDB_E_INVALIDARG) << c.name;
      EXPECT_NE(LastError().find(c.error), std::string::npos) << c.name << ": " << LastError();
      EXPECT_EQ(rows, 0) << c.name << ": no partial row";
    } else {
      EXPECT_EQ(result, RVDB_OK) << c.name << LastError();
    }
  }
  ASSERT_EQ(write->Commit(), RVDB_OK);
  // The two rows are kept.wav and fits.wav; the four refused files add none.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files"), 2) << "the earlier execution stayed";
  // No filter is needed: fits.wav is the one file whose markers were accepted, and its stream end
  // is 20.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_StreamEnd FROM T_StreamInfo"), 20);
}

TEST(WriteStatement, SettersCheckTheirValues) {
  FakeDatabase database;
  int64_t packed = 0;
  // SYSTEMTIME puts the weekday before the day, so this is 7 June 2005, weekday 2, 08:09:10.123.
  SYSTEMTIME time{2005, 6, 2, 7, 8, 9, 10, 123};
  ASSERT_TRUE(PackMediaTime(time, packed));
  // The decimal digits run from the largest unit to the smallest: 2005 06 07 08 09 10 123, then
  // the weekday 2 as the last digit. Packed times therefore compare in order of time as plain
  // integers.
  EXPECT_EQ(packed, 200506070809101232LL);
  Write write = NewWrite();
  EXPECT_EQ(write->SetMediaCreationTime(&time), RVDB_OK);
  // The unary plus turns each lambda into a plain function pointer. Without it the four would have
  // different types and could not share one initializer list. Each change puts a single field just
  // outside its range, on a copy of the valid time.
  for (auto change : {+[](SYSTEMTIME& t) { t.wMonth = 13; }, +[](SYSTEMTIME& t) { t.wDayOfWeek = 7; },
                      +[](SYSTEMTIME& t) { t.wHour = 24; }, +[](SYSTEMTIME& t) { t.wDay = 0; }}) {
    SYSTEMTIME bad = time;
    change(bad);
    EXPECT_EQ(write->SetMediaCreationTime(&bad), RVDB_E_INVALIDARG);
  }
  EXPECT_EQ(write->SetLocation(5), RVDB_E_INVALIDARG);
  // For these text setters null is an error, unlike SetUserRating and SetLocSonvex, where a later
  // test uses null to store an SQL NULL.
  EXPECT_EQ(write->SetArtist(nullptr), RVDB_E_FAIL);
  EXPECT_EQ(write->SetComment(nullptr), RVDB_E_FAIL);
  EXPECT_EQ(write->SetSPInstr(nullptr, "x"), RVDB_E_FAIL);
  // With location 0 the volume values are not completed from the disk.
  write->SetPath("C:\\nowhere\\a.jpg");
  write->SetVolumeName("v");
  write->SetFilesystemName("f");
  EXPECT_EQ(write->Execute(), RVDB_E_INVALIDARG);
  EXPECT_NE(LastError().find("missing location id"), std::string::npos) << LastError();
  // The path ends in a backslash, so there is no file name and hence no extension.
  write->SetPath("C:\\folder\\");
  EXPECT_EQ(write->Execute(), RVDB_E_INVALIDARG);
  EXPECT_NE(LastError().find("no extension"), std::string::npos) << LastError();
  // The failed call before has dropped its path too, so this one starts with nothing set.
  EXPECT_EQ(write->Execute(), RVDB_E_INVALIDARG) << "no path at all";
  EXPECT_NE(LastError().find("no valid path!"), std::string::npos) << LastError();
}

// The limit is 1023 bytes of the unquoted text. Of 2000 quotes 1023 are kept; doubling them before
// the cut would leave about half. The 600 accented letters take 1200 bytes, and 1023 bytes hold
// 511 whole letters plus half of another, which is dropped. The quote in "it's" is stored once,
// giving 4 characters.
TEST(WriteStatement, CommentsAreCutOnACharacterBoundaryBeforeQuoting) {
  FakeDrives drives;
  FakeDatabase database;
  Write write = NewWrite();
  std::string accents;
  for (int i = 0; i < 600; ++i) accents += "\xC3\xA9";
  const struct Case {
    const char* name;
    std::string comment;
    int64_t characters;
  } cases[] = {
      {"quotes.jpg", std::string(2000, '\''), 1023},
      {"accents.jpg", accents, 511},
      {"short.jpg", "it's", 4},
  };
  for (const auto& c : cases) {
    const std::string path = DiskFile(drives, std::string("Notes/") + c.name);
    write->SetPath(path.c_str());
    write->SetComment(c.comment.c_str());
    ASSERT_EQ(write->Execute(), RVDB_OK) << c.name << LastError();
    int id = 0;
    write->GetFileID(&id);
    ASSERT_EQ(write->Commit(), RVDB_OK);
    // CHAR_LENGTH counts characters, not bytes, so the accented comment gives 511 although it
    // takes 1022 bytes.
    EXPECT_EQ(FakeDatabase::Scalar("SELECT CHAR_LENGTH(C_Comment) FROM T_Files WHERE C_FileID=" + std::to_string(id)),
              c.characters)
        << c.name;
  }
}

TEST(WriteStatement, LongTagsAreCutToTheirColumnsAndTheRowIsWritten) {
  FakeDrives drives;
  FakeDatabase database;
  Write write = NewWrite();
  // 419 characters, some of two bytes: a camera's long description.
  std::string text;
  // Every third character is the two-byte one, 140 of the 419, which makes 559 bytes. A cut that
  // counted bytes would keep fewer than 250 characters and fail the checks below.
  for (int i = 0; i < 419; ++i) text += i % 3 ? "a" : "\xC3\xA9";
  const std::string path = DiskFile(drives, "Long/description.jpg");
  write->SetPath(path.c_str());
  write->SetTitle(text.c_str());
  write->SetArtist(text.c_str());
  write->SetAlbum(text.c_str());
  write->SetGenre(text.c_str());
  ASSERT_EQ(write->Execute(), RVDB_OK) << LastError();
  int id = 0;
  write->GetFileID(&id);
  ASSERT_EQ(write->Commit(), RVDB_OK);
  const std::string row = " FROM T_Files f WHERE f.C_FileID=" + std::to_string(id);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT CHAR_LENGTH(C_Title)" + row), 250);
  // The text repeats groups of three characters in four bytes, so its first 100 bytes are exactly
  // 25 groups and split no character. Position 1 means that the stored title begins with them.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT POSITION('" + text.substr(0, 100) + "' IN C_Title)" + row), 1);
  // Artist, album and genre live in tables of their own, so their lengths are read through the
  // references of the file's row.
  for (const char* join : {"SELECT CHAR_LENGTH(a.C_Artist) FROM T_Files f JOIN T_Artist a ON a.C_ArtistID=f.C_RefArtistID",
                           "SELECT CHAR_LENGTH(a.C_Album) FROM T_Files f JOIN T_Album a ON a.C_AlbumID=f.C_RefAlbumID",
                           "SELECT CHAR_LENGTH(g.C_Genre) FROM T_Files f JOIN T_Genre g ON g.C_GenreID=f.C_RefGenreID"})
    EXPECT_EQ(FakeDatabase::Scalar(std::string(join) + " WHERE f.C_FileID=" + std::to_string(id)), 250) << join;
}

TEST(WriteStatement, VanishedFilesAreMarkedAndExcludedFoldersRefused) {
  FakeDrives drives;
  FakeDatabase database;
  const std::string path = DiskFile(drives, "Gone/a.jpg");
  Write write = NewWrite();
  write->SetPath(path.c_str());
  ASSERT_EQ(write->Execute(), RVDB_OK) << LastError();
  ASSERT_EQ(write->Commit(), RVDB_OK);
  // Only the file on the disk goes; its row stays in the database for the next Execute to find.
  std::filesystem::remove(drives.Folder("mnt/disk/Gone/a.jpg"));
  write->SetPath(path.c_str());
  // Type and location are given but the volume name is not, so this Execute has to fail after it
  // has met the vanished file.
  write->SetDirectoryType(0);
  write->SetLocation(1);
  EXPECT_EQ(write->Execute(), RVDB_E_INVALIDARG);
  EXPECT_NE(LastError().find("missing volume name"), std::string::npos) << LastError();
  // Flag 8 marks the row of a vanished file. Unlike the rows of a refused new file, this change
  // must survive the failed Execute.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_FileFlags FROM T_Files") & 8, 8) << "the mark stays";

  IRVDBDirectory* folder = nullptr;
  ASSERT_EQ(RVDBCreateDirectory(&folder, "D:\\Excluded\\"), RVDB_OK);
  // The exclusion is committed through the directory object before the write below starts, and the
  // write has to find it in the database.
  folder->SetFlags(CDBDirectory::kExcluded);
  ASSERT_EQ(folder->Commit(), RVDB_OK);
  folder->Release();
  const std::string below = DiskFile(drives, "Excluded/b.jpg");
  write->SetPath(below.c_str());
  // The file exists on the disk, so the refusal comes from its folder's flag. It has a result code
  // of its own, which lets a caller tell it from bad arguments.
  EXPECT_EQ(write->Execute(), RVDB_E_EXCLUDED);
}

TEST(WriteStatement, NetworkFilesBelongToTheirShare) {
  FakeDrives drives;
  FakeDatabase database;
  std::ofstream(drives.Folder("mnt/photos/x.jpg")) << "x";
  // The share path goes first and leaves its volume values to be completed. The drive path must
  // then lead to the same volume and file rows.
  for (const char* path : {"\\\\nas\\photos\\x.jpg", "G:\\x.jpg"}) {
    // A new object for each path, so that nothing of the first file's state can help the second to
    // its row.
    Write write = NewWrite();
    write->SetPath(path);
    if (path[0] == 'G') {
      // A caller that names the kind supplies the volume values too.
      const FILETIME time{1, 1};
      write->SetLocation(rvdbvlNetworkDrive);
      write->SetVolumeName("");
      write->SetFilesystemName("");
      write->SetVolumeSerial(0);
      write->SetDirectoryType(0);
      write->SetLastWriteTime(&time);
    }
    ASSERT_EQ(write->Execute(), RVDB_OK) << path << LastError();
    ASSERT_EQ(write->Commit(), RVDB_OK);
  }
  // Three entries are one row: G: adds no volume of its own, and the drive column holds the
  // share's root instead of the letter.
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_Location, C_VolumeSerial, C_Drive FROM T_Volume;"),
            (std::vector<std::string>{"4", "0", "\\\\nas\\photos\\"}));
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files"), 1) << "both name the same file";
}

TEST(WriteStatement, FileLookupCreatesAMissingRow) {
  FakeDrives drives;
  FakeDatabase database;
  const std::string path = DiskFile(drives, "Lookup/new.jpg");
  // An ilConcurrency transaction reads a snapshot taken at its start. A row committed elsewhere
  // later is visible to it only after it has been started again, which the last look-up of this
  // test depends on.
  fb::FbTransaction transaction(ThreadDatabase(), fb::TAM::amWrite, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
  transaction.Start();
  const CDBFileInfo file(path.c_str());
  // With 0 the call only looks and answers -1 for an unknown file; with 1 it makes the missing row
  // and returns its id.
  EXPECT_EQ(file.GetFileID(0, &transaction), -1);
  const int32_t id = file.GetFileID(1, &transaction);
  EXPECT_GT(id, 0);
  EXPECT_EQ(file.GetFileID(0, &transaction), id) << "the restarted transaction sees the row";
  transaction.Commit();
}

TEST(WriteStatement, SharedValuesGoToEveryMatchingFile) {
  FakeDrives drives;
  FakeDatabase database;
  Write write = NewWrite();
  for (const char* name : {"Album/1.mp3", "Album/2.mp3", "Other/3.mp3"}) {
    const std::string path = DiskFile(drives, name);
    write->SetPath(path.c_str());
    ASSERT_EQ(write->Execute(), RVDB_OK) << LastError();
  }
  ASSERT_EQ(write->Commit(), RVDB_OK);
  IRVDBCondition* album = nullptr;
  ASSERT_EQ(RVDBCreateDirectoryCondition(&album, "D:\\Album\\"), RVDB_OK);
  // A title belongs to a single file, so it may not be spread over all matches.
  write->SetTitle("one title for all");
  EXPECT_EQ(write->ExecuteToAllMatchingFiles(album), RVDB_E_INVALIDARG);
  EXPECT_NE(LastError().find("file individual column!"), std::string::npos) << LastError();
  // Flags alone are not a value to write. The different error text also shows that the refused
  // title is gone; otherwise the complaint about the individual column would come again.
  write->AddFACFlags(4);
  EXPECT_EQ(write->ExecuteToAllMatchingFiles(album), RVDB_E_INVALIDARG);
  EXPECT_NE(LastError().find("nothing to set!"), std::string::npos) << LastError();
  write->SetGenre("Rock");
  write->AddUsageCount(2);
  ASSERT_EQ(write->ExecuteToAllMatchingFiles(album), RVDB_OK) << LastError();
  ASSERT_EQ(write->Commit(), RVDB_OK);
  album->Release();
  // The inner join leaves out Other/3.mp3, which has no genre. The four entries are two rows, each
  // with usage count 2 and flags 2. The 4 added before the refused call is not among the flags, so
  // it was dropped with that call.
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_UsageCounter, C_FACFlags FROM T_Files JOIN T_Genre ON C_GenreID=C_RefGenreID "
                               "ORDER BY C_FileID;"),
            (std::vector<std::string>{"2", "2", "2", "2"}));
}

// Writes do not wait on locks: a row another attachment holds is tried
// again with growing pauses and then given up as a lock time-out; once the
// other side commits, the write goes through.
TEST(WriteStatement, ALockedRowIsRetriedAndThenGivenUp) {
  FakeDrives drives;
  FakeDatabase database;
  const std::string path = DiskFile(drives, "Locked/a.jpg");
  Write write = NewWrite();
  write->SetPath(path.c_str());
  ASSERT_EQ(write->Execute(), RVDB_OK) << LastError();
  int id = 0;
  write->GetFileID(&id);
  ASSERT_EQ(write->Commit(), RVDB_OK);
  // A second attachment to the same file plays the other program. The statement is declared after
  // its transaction, and that after its database, so they are destroyed in the reverse order.
  fb::FbDatabase other(FakeDatabase::Path(), "SYSDBA", "");
  other.Connect();
  fb::FbTransaction holder(other);
  holder.Start();
  fb::FbStatement hold(other, holder, "UPDATE T_Files SET C_Title='held' WHERE C_FileID=?");
  hold.Set(1, int32_t{id});
  // The update is left uncommitted, and from here on the other transaction holds the row.
  hold.Execute();
  // The row is addressed by its id, so no path is needed.
  write->SetFileID(id);
  write->SetTitle("mine");
  EXPECT_EQ(write->Execute(), RVDB_E_LOCK_TIMEOUT);
  holder.Commit();
  // Id and title are set again because the Execute that timed out has used them up.
  write->SetFileID(id);
  write->SetTitle("mine");
  ASSERT_EQ(write->Execute(), RVDB_OK) << LastError();
  ASSERT_EQ(write->Commit(), RVDB_OK);
  // The other side had committed 'held' by then, so 'mine' shows that the second attempt wrote
  // over it.
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_Title FROM T_Files;"), std::vector<std::string>{"mine"});
}

TEST(WriteStatement, RelationsTagsAndExplicitNulls) {
  FakeDrives drives;
  FakeDatabase database;
  Write write = NewWrite();
  // Sets the path first, then lets the caller add its values, and returns the file's id as text
  // for use in the queries. It does not commit, so the three files below share one transaction.
  const auto execute = [&](const std::string& path, const std::function<void()>& set) {
    write->SetPath(path.c_str());
    set();
    EXPECT_EQ(write->Execute(), RVDB_OK) << path << LastError();
    int id = 0;
    write->GetFileID(&id);
    return std::to_string(id);
  };
  const std::string container = DiskFile(drives, "Zips/c.zip");
  const std::string containerId = execute(container, [] {});
  const std::string entryPath = DiskFile(drives, "Zips/e.jpg");
  const std::string entry = execute(entryPath, [&] {
    write->SetHardLinkTarget(container.c_str());
    write->MarkBackupTime();
    write->SetSPInstr("Piano", "Keys");
    write->SetSPStyle("Jazz", nullptr);
    write->SetUser(1);
    // This variable ends with the lambda, before Execute runs. The 153 expected below therefore
    // depends on the setter taking the value during the call.
    const BYTE rating = 153;
    write->SetUserRating(&rating);
  });
  const std::string copy = execute(DiskFile(drives, "Backup/c.zip"), [&] { write->SetBackupOf(container.c_str(), 1); });
  ASSERT_EQ(write->Commit(), RVDB_OK);
  const short me = CDBAccessMap::Instance().GetDBAccessPtr()->GetUserID();
  EXPECT_EQ(FakeDatabase::Isql("SELECT C_RefFileID, C_RefedFileID FROM T_HardReference WHERE C_RefFileID=" + entry +
                               ";"),
            (std::vector<std::string>{entry, containerId}));
  EXPECT_EQ(FakeDatabase::Isql("SELECT I.C_SPInstr, S.C_SPStyle, F.C_RefUserID, F.C_UserRating FROM T_Files F JOIN "
                               "T_SPInstr I ON I.C_SPInstrID=F.C_RefSPInstrID JOIN T_SPStyle S ON "
                               "S.C_SPStyleID=F.C_RefSPStyleID WHERE F.C_FileID=" +
                               entry + ";"),
            (std::vector<std::string>{"Piano", "Jazz", std::to_string(me), "153"}));
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_BackupInfo WHERE C_RefFileID=" + entry), 1);
  // 262144 is 2 to the power of 18, a single bit, so the check ignores whatever other flags the
  // copy carries.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT bin_and(C_FileFlags,262144) FROM T_Files WHERE C_FileID=" + copy), 262144)
      << "a copy is flagged";
  // A second mark updates the one backup row; explicit nulls on an unchanged file.
  StatementTrace trace;
  execute(entryPath, [&] {
    write->MarkBackupTime();
    write->SetUserRating(nullptr);
    write->SetLocSonvex(nullptr);
  });
  ASSERT_EQ(write->Commit(), RVDB_OK);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_BackupInfo WHERE C_RefFileID=" + entry), 1);
  // COALESCE turns NULL into a number that Scalar can return. No rating can be mistaken for it, as
  // a BYTE is never negative.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COALESCE(C_UserRating, -1) FROM T_Files WHERE C_FileID=" + entry), -1);
  // -16777217 is the complement of 16777216, so the mask clears bit 24 alone and keeps the other
  // flags.
  EXPECT_NE(trace.Text().find("C_FACFlags=bin_and(C_FACFlags,-16777217)"), std::string::npos) << trace.Text();
  EXPECT_NE(trace.Text().find("C_LocSonvex=NULL"), std::string::npos);
}

TEST(WriteStatement, FilesOfAScanRunTheSameTextsWithTheirValuesApart) {
  FakeDrives drives;
  FakeDatabase database;
  Write write = NewWrite();
  // Each call has a trace of its own, so the two sets can be compared. The names and titles
  // contain a quote on purpose, since they would need escaping if they were written into the SQL
  // text.
  const auto texts = [&](int from, int to) {
    StatementTrace trace;
    for (int i = from; i < to; ++i) {
      const std::string path = DiskFile(drives, "Trip/O'Brien " + std::to_string(i) + ".jpg");
      write->SetPath(path.c_str());
      write->SetTitle(("it's number " + std::to_string(i)).c_str());
      write->SetFilesize(1000 + i);
      EXPECT_EQ(write->Execute(), RVDB_OK) << LastError();
    }
    const std::set<std::string> seen = trace.Texts();
    // The search is for "Brien" without the O', so that it also finds a name whose quote was
    // doubled.
    for (const std::string& text : seen) EXPECT_EQ(text.find("Brien"), std::string::npos) << "a name inside: " << text;
    return seen;
  };
  // The first file also makes its folder; the later ones run only texts seen
  // then, so each is compiled once for the whole scan.
  const std::set<std::string> first = texts(0, 1);
  const std::set<std::string> later = texts(1, 6);
  // With an empty set the loop below would pass without having checked anything.
  ASSERT_FALSE(later.empty());
  for (const std::string& text : later) EXPECT_TRUE(first.count(text)) << text;
  ASSERT_EQ(write->Commit(), RVDB_OK);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files WHERE C_Title LIKE 'it''s number %'"), 6);
  // The sizes are 1000 to 1005, so the sum is 6 * 1000 + 15 = 6015; a value bound to the wrong
  // file or left over from the one before would change it.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT SUM(C_Filesize) FROM T_Files WHERE C_Title LIKE 'it''s number %'"), 6015);
}

// An import writes its new photos into one folder: the folder's row is
// written only when its flags change, not again for every photo, and each
// new file's number comes with its insert rather than from a look-up after.
TEST(WriteStatement, AFoldersFlagsAreWrittenOnlyWhenTheyChange) {
  FakeDrives drives;
  FakeDatabase database;
  Write write = NewWrite();
  const auto put = [&](const std::string& name) {
    const std::string path = DiskFile(drives, "Card/" + name);
    write->SetPath(path.c_str());
    // Asks for both flags to be cleared with each photo, whether or not they are set. Leaving out
    // the needless update is up to the code under test.
    write->ClearDirFlags(0x1 | 0x2);
    EXPECT_EQ(write->Execute(), RVDB_OK) << LastError();
    int id = 0;
    EXPECT_EQ(write->GetFileID(&id), RVDB_OK);
    return id;
  };
  // The file name alone is enough to find the row, as no name is used twice in this test.
  const auto stored_id = [](const std::string& name) {
    return FakeDatabase::Scalar(
        "SELECT F.C_FileID FROM T_Files F JOIN T_Filename N ON N.C_FilenameID=F.C_RefFilenameID WHERE N.C_Filename='" +
        name + "'");
  };
  // Makes the folder's row before the trace starts, so that creating it does not count.
  put("IMG_0000.JPG");
  {
    StatementTrace trace;
    for (const std::string name : {"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG"}) {
      const int id = put(name);
      ASSERT_EQ(write->Commit(), RVDB_OK);
      EXPECT_EQ(id, stored_id(name)) << name;
    }
    EXPECT_EQ(trace.Count("UPDATE T_Directory"), 0u) << trace.Text();
    // The prefix names the look-up of a file's row by its three ids. A count of 0 together with
    // the matching ids above shows that the number did not come from that query.
    EXPECT_EQ(trace.Count("SELECT C_VolumeID,C_DirectoryID,C_FileID "), 0u) << trace.Text();
  }
  // Hidden meanwhile, the folder is shown again by the next photo.
  FakeDatabase::Isql("UPDATE T_Directory SET C_DirectoryFlags=3 WHERE C_Directory='\\Card\\'; COMMIT;");
  StatementTrace trace;
  // The folder now holds 3, which is 0x1 | 0x2, so clearing has an effect: exactly one update,
  // which brings the flags back to 0.
  const int id = put("IMG_0004.JPG");
  ASSERT_EQ(write->Commit(), RVDB_OK);
  EXPECT_EQ(id, stored_id("IMG_0004.JPG"));
  EXPECT_EQ(trace.Count("UPDATE T_Directory"), 1u) << trace.Text();
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_DirectoryFlags FROM T_Directory WHERE C_Directory='\\Card\\'"), 0);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT COUNT(*) FROM T_Files"), 5);
}

}  // namespace
}  // namespace rvdba
