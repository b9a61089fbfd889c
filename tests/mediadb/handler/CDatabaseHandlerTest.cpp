/*
 * These tests follow file records between disk, memory and database: a Record is filled by
 * ReadFromDisk, stored by WriteFileInfo and read back by path or from a fetched row. They fix
 * which fields and state bits survive the trip, what is refused, and how rows of unmounted volumes
 * behave. The reader behind GetTavikQZ is checked on top of this, as it chooses between the stored
 * row and the file itself. Several checks ask the tables directly through SQL, so that a writer
 * and a reader with the same mistake can't hide it from each other.
 */
#include "mediadb/handler/CDatabaseHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/perf/CAsynchPerformanceMeter.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "files/model/CFileInfoEx.h"
#include "files/model/MediaTypes.h"
#include "foundation/settings/CRegBOOL.h"
#include "mediadb/handler/DatabaseMeters.h"
#include "mediadb/handler/DbRef.h"
#include "platform/kernel/Time.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/write/IRVDBWrite.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "thumbs/tags/CId3v2TagFile.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
namespace fs = std::filesystem;

// FILETIME holds the low 32 bits first: a value of 2^32 + 5 becomes {5, 1}.
FILETIME Time(ULONGLONG ticks) {
  return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The first row of all files with the record's columns, as the views
// read them (the row keeps its read).
bool FetchFirstRow(DbRef<rvdba::IRVDBDataSet>& row) {
  // The null condition selects all files. The columns have to be named before Execute, and the row
  // counts as fetched only if the result is OK and the pointer is set.
  DbRef<rvdba::IRVDBRead> read;
  if (rvdba::RVDBCreateRead(nullptr, read.Put()) != rvdba::RVDB_OK) return false;
  read->AddColumnOfInterest(CDatabaseHandler::GetFileInfoColumns(), 0);
  read->Execute(-1);
  return read->Fetch(row.Put()) == rvdba::RVDB_OK && row;
}

bool ReadFirstRow(CDatabaseHandler& handler, CFileInfo* record) {
  DbRef<rvdba::IRVDBDataSet> row;
  return FetchFirstRow(row) && handler.LookUpFileInfoFromSet(record, row.get());
}

TEST(CDatabaseHandler, ARecordWrittenReadsBackFieldByField) {
  MediaDbTestEnv env;
  // The ten characters of content are what the file size of 10 is checked against further down.
  const std::string path = env.File("mnt/disk", "D:", "Music/song.mp3", "0123456789");
  Record written;
  env.ReadFromDisk(path, written.get());
  // The apostrophe would end an SQL string literal too soon if the title reached the statement
  // unescaped.
  written->SetTitle("Tea for O'Neil");
  written->SetArtist("Ann");
  written->SetAlbum("Best");
  written->SetGenre("Jazz");
  written->SetComment("line one");
  written->SetTrackNumber(7);
  SYSTEMTIME date{};
  date.wYear = 2004;
  date.wMonth = 6;
  date.wDay = 1;
  date.wHour = 12;
  written->SetDate(date);
  written->m_rating.SetValue(204);
  written->SetLen(1234567890);
  written->SetTempo(1.5f);
  written->SetInMarker(100);
  written->SetOutMarker(900);
  written->SetBitRate(128000.0f);
  written->SetSize(640, 480);
  written->SetSideFileTime(Time(130000000000000000ull));
  written->SetManualSortIndex(42, TRUE);
  written->m_stateA |= CDatabaseHandler::A3_Hidden | CDatabaseHandler::A13_FileFlag10000 |
                       CDatabaseHandler::A15_FileFlag100000;
  written->m_stateB |= CDatabaseHandler::B4_HiddenKnown | CDatabaseHandler::B6_FileFlag800000;
  written->m_gatheredMask = 0x181C0;
  written->m_metadataSource = 3;
  ASSERT_TRUE(env.handler.WriteFileInfo(written.get(), nullptr, FALSE, FALSE, nullptr));
  // Writing also changes the record in memory: it now knows its row id, which the comparison of
  // the ids below needs.
  ASSERT_TRUE(written->m_stateB & CDatabaseHandler::B11_IdKnown);

  // A new record is filled, so nothing set above can show through; what it holds comes from the
  // lookup.
  Record read;
  ASSERT_TRUE(env.handler.LookUpFileInfoFromDB(path.c_str(), read.get()));
  EXPECT_EQ(read->GetDatabaseFileId(), written->GetDatabaseFileId());
  EXPECT_STREQ(read->GetPath(), path.c_str());
  EXPECT_EQ(read->GetTitle(), written->GetTitle());
  EXPECT_EQ(read->GetArtist(), "Ann");
  EXPECT_EQ(read->GetAlbum(), "Best");
  EXPECT_EQ(read->GetGenre(), "Jazz");
  EXPECT_EQ(read->GetComment(), "line one");
  EXPECT_EQ(read->GetTrackNumber(), 7);
  EXPECT_EQ(read->GetYear(), 2004);
  EXPECT_EQ(read->m_date.wMonth, 6);
  EXPECT_EQ(read->m_date.wHour, 12);
  EXPECT_EQ(read->m_rating.GetRating(), 204);
  EXPECT_TRUE(read->m_rating.IsRated());
  EXPECT_EQ(read->GetFileSize(), 10u);
  EXPECT_EQ(CompareFileTime(read->GetLastWriteTime(), written->GetLastWriteTime()), 0);
  EXPECT_EQ(read->m_length, 1234567890);
  EXPECT_FLOAT_EQ(read->m_tempo, 1.5f);
  EXPECT_EQ(read->m_inMarker, 100);
  EXPECT_EQ(read->m_outMarker, 900);
  EXPECT_FLOAT_EQ(read->m_bitRate, 128000.0f);
  EXPECT_EQ(read->m_width, 640u);
  EXPECT_EQ(read->m_height, 480u);
  EXPECT_EQ(CompareFileTime(&read->m_sideFileTime, &written->m_sideFileTime), 0);
  EXPECT_EQ(read->GetManualSortIndex(), 42);
  EXPECT_FALSE(read->m_stateB & CDatabaseHandler::B3_SortChanged) << "a stored sort value is no change";
  const WORD flagsA = CDatabaseHandler::A3_Hidden | CDatabaseHandler::A13_FileFlag10000 |
                      CDatabaseHandler::A15_FileFlag100000;
  // The mask picks out the three bits set above, since the record may carry other state of its
  // own.
  EXPECT_EQ(read->m_stateA & flagsA, flagsA);
  EXPECT_TRUE(read->m_stateB & CDatabaseHandler::B6_FileFlag800000);
  EXPECT_EQ(read->m_gatheredMask & 0x181C0u, 0x181C0u);
  EXPECT_EQ(read->m_metadataSource, 3u);
  EXPECT_EQ(read->m_volumeSerial, rvdba::test::FakeDrives::kDiskSerial);
  // 3 is Windows' DRIVE_FIXED.
  EXPECT_EQ(read->m_driveType, 3);
  EXPECT_EQ(read->GetType(), FileTypeMp3);
  EXPECT_EQ(MediaDbTestEnv::IsqlValue("SELECT C_UserRating FROM T_Files;"), "204");
  // Isql hands back its output split at blanks, so the one title arrives as three strings.
  EXPECT_EQ(rvdba::test::FakeDatabase::Isql("SELECT C_Title FROM T_Files;"),
            (std::vector<std::string>{"Tea", "for", "O'Neil"}));
}

// A reading of many rows hands over what it already asked of a row: the
// path and the file types come from it, the rest from the row as always.
TEST(CDatabaseHandler, WhatTheReaderKnowsOfARowStandsInForItsQuestions) {
  MediaDbTestEnv env;
  Record song;
  const std::string path = env.File("mnt/disk", "D:", "Music/song.mp3", "0123456789");
  env.ReadFromDisk(path, song.get());
  song->SetArtist("Ann");
  ASSERT_TRUE(env.handler.WriteFileInfo(song.get(), nullptr, FALSE, FALSE, nullptr));
  DbRef<rvdba::IRVDBDataSet> row;
  ASSERT_TRUE(FetchFirstRow(row));

  Record plain;
  // The call without extra knowledge gives the record that the cases below are compared with.
  ASSERT_TRUE(env.handler.LookUpFileInfoFromSet(plain.get(), row.get()));
  struct Case {
    const char* known;  // null: the row is asked
    DWORD type;         // what the caller's type source answers
    std::string path;
  } const cases[] = {
      {nullptr, FileTypeMp3, path},
      {path.c_str(), FileTypeMp3, path},
      {"D:\\Music\\SONG.mp3", FileTypeMp3, "D:\\Music\\SONG.mp3"},  // taken as it stands
      {path.c_str(), FileTypeFolder, path + "\\"},  // a folder's record ends in a backslash
  };
  for (const Case& c : cases) {
    std::vector<std::string> asked;
    const CString known = c.known ? c.known : "";
    CDatabaseHandler::RowKnowledge knowledge;
    // The record reader gets only a pointer, so known must live through the call. In the first
    // case the pointer stays null and the empty text in known isn't used.
    knowledge.path = c.known ? &known : nullptr;
    knowledge.typeOfPath = [&](const char* typed) {
      asked.emplace_back(typed);
      return c.type;
    };
    Record record;
    ASSERT_TRUE(env.handler.LookUpFileInfoFromSet(record.get(), row.get(), knowledge)) << c.path;
    EXPECT_EQ(std::string(record->GetPath()), c.path);
    // The type source must be asked exactly once, with the caller's path as it is spelled, or with
    // the row's own path when none was given. "D:\Music\SONG.mp3" therefore arrives in capitals
    // although the row says song.mp3.
    EXPECT_EQ(asked, std::vector<std::string>{c.known ? c.known : path}) << "one question for the type";
    EXPECT_EQ(record->GetType(), c.type) << c.path;
    EXPECT_EQ(record->GetArtist(), plain->GetArtist());
    EXPECT_EQ(record->GetDatabaseFileId(), plain->GetDatabaseFileId());
    EXPECT_EQ(record->m_volumeSerial, plain->m_volumeSerial);
  }
  EXPECT_STREQ(plain->GetPath(), path.c_str());
  EXPECT_EQ(plain->GetType(), FileTypeMp3);
}

TEST(CDatabaseHandler, TheMappingsBetweenRowsAndRecordsAreTimed) {
  MediaDbTestEnv env;
  const struct {
    DatabaseMeter meter;
    const char* name;
  } meters[] = {
      {DatabaseMeter::LookUpFileInfoFromSet, "LookUpFileInfoFromSet"},
      {DatabaseMeter::WriteFileinfoToDB, "WriteFileinfoToDB"},
      {DatabaseMeter::LookUpFileInfoFromDB, "LookUpFileInfoFromDB"},
  };
  std::string report;
  for (const auto& m : meters) GetDatabaseMeter(m.meter).GetText(report);  // clears the used flags
  const std::string path = env.File("mnt/disk", "D:", "Timed/song.mp3", "0123456789");
  Record written;
  env.ReadFromDisk(path, written.get());
  // One write and one lookup by path between them have to mark all three meters as used.
  ASSERT_TRUE(env.handler.WriteFileInfo(written.get(), nullptr, FALSE, FALSE, nullptr));
  Record read;
  ASSERT_TRUE(env.handler.LookUpFileInfoFromDB(path.c_str(), read.get()));
  for (const auto& m : meters) {
    CAsynchPerformanceMeter& meter = GetDatabaseMeter(m.meter);
    EXPECT_EQ(meter.GetName(), m.name);
    EXPECT_EQ(meter.GetGroup(), "Database");
    EXPECT_TRUE(meter.IsUsed()) << m.name;
    // Stop gives -1 when there is no running measurement, so another value here would mean that a
    // mapping started its meter and left it running.
    EXPECT_EQ(meter.Stop(), -1.0f) << m.name << " was stopped";
  }
}

// A folder's row flags as its record carries them: each flag its own bit,
// and the bit that says the flags were read on every read, whatever they
// hold; nothing else of the record changes.
TEST(CDatabaseHandler, FolderFlagsReachTheirStateBits) {
  constexpr WORD kRead = CDatabaseHandler::B9_FolderFlagsRead;
  // The last case joins the single ones: 0x10032 is 0x10000 + 0x20 + 0x10 + 0x2, and its expected
  // bits are theirs put together. B4_HiddenKnown is expected even for flags of 0, as knowing that
  // a folder isn't hidden is knowledge too.
  const struct {
    int flags;
    WORD stateA;
    WORD stateB;
  } cases[] = {
      {0, 0, kRead | CDatabaseHandler::B4_HiddenKnown},
      {0x2, CDatabaseHandler::A3_Hidden, kRead | CDatabaseHandler::B4_HiddenKnown},
      {0x10, 0, kRead | CDatabaseHandler::B4_HiddenKnown | CDatabaseHandler::B2_FolderFlag10},
      {0x20, 0, kRead | CDatabaseHandler::B4_HiddenKnown | CDatabaseHandler::B7_Excluded},
      {0x10000, 0, kRead | CDatabaseHandler::B4_HiddenKnown | CDatabaseHandler::B8_Watched},
      {0x10032, CDatabaseHandler::A3_Hidden,
       kRead | CDatabaseHandler::B4_HiddenKnown | CDatabaseHandler::B2_FolderFlag10 | CDatabaseHandler::B7_Excluded |
           CDatabaseHandler::B8_Watched},
  };
  constexpr WORD kFolderBitsA = CDatabaseHandler::A3_Hidden;
  // B10_Private is cleared along with the others but expected in none of the cases, so a read that
  // set it would fail the comparison.
  constexpr WORD kFolderBitsB = kRead | CDatabaseHandler::B4_HiddenKnown | CDatabaseHandler::B2_FolderFlag10 |
                                CDatabaseHandler::B7_Excluded | CDatabaseHandler::B8_Watched |
                                CDatabaseHandler::B10_Private;
  MediaDbTestEnv env;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    const std::string folder = "Flags" + std::to_string(c.flags);
    // The file is there to make the folder exist on the disk. The number in the name is decimal,
    // so flags of 0x10 use the folder Flags16.
    env.File("mnt/disk", "D:", folder + "/a.mp3");
    Record record;
    env.ReadFromDisk("D:\\" + folder + "\\", record.get());
    ASSERT_TRUE(env.handler.ReadFolderFlags(record.get())) << "the first read adds the folder's row";
    // The directory column holds the path without its drive and with a backslash at both ends,
    // such as \Flags16\. The update needs the row that the read before it has added.
    rvdba::test::FakeDatabase::Execute("UPDATE T_Directory SET C_DirectoryFlags=" + std::to_string(c.flags) +
                                       " WHERE C_Directory='\\" + folder + "\\'");
    // That first read has already set some of these bits. Cleared, they can only come back through
    // the second read.
    record->m_stateA &= static_cast<WORD>(~kFolderBitsA);
    record->m_stateB &= static_cast<WORD>(~kFolderBitsB);
    // The remaining bits are kept as they are, and the exact comparison below then catches a bit
    // that was changed without reason.
    const WORD otherA = record->m_stateA, otherB = record->m_stateB;
    ASSERT_TRUE(env.handler.ReadFolderFlags(record.get()));
    EXPECT_EQ(record->m_stateA, otherA | c.stateA);
    EXPECT_EQ(record->m_stateB, otherB | c.stateB);
  }
}

TEST(CDatabaseHandler, WhatIsNeverStoredLeavesTheDatabaseAlone) {
  MediaDbTestEnv env;
  const std::string empty = env.File("mnt/disk", "D:", "empty.mp3", "");
  const std::string side = env.File("mnt/disk", "D:", "a.jpx");
  const std::string folder = env.File("mnt/disk", "D:", "Folder/x.mp3");
  const std::string other = env.File("mnt/disk", "D:", "other.mp3");
  // The folder's path is the file's path cut behind its last backslash: D:\Folder\x.mp3 gives
  // D:\Folder\. Only the zero-length file reports FALSE; for the others TRUE comes back although
  // nothing is stored, so TRUE is no sign that a row exists.
  struct Row {
    const char* what;
    std::string path;
    DWORD type;  // 0: as read from disk
    BOOL result;
  } rows[] = {
      {"a zero-length file", empty, 0, FALSE},
      {"an edit side file", side, 0, TRUE},
      {"a folder", folder.substr(0, folder.rfind('\\') + 1), FileTypeFolder, TRUE},
      {"a type beyond the table", folder, 39, TRUE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Record record;
    env.ReadFromDisk(row.path, record.get());
    if (row.type) record->SetType(row.type);
    DbRef<rvdba::IRVDBWrite> writer;
    ASSERT_EQ(rvdba::RVDBCreateWrite(writer.Put()), rvdba::RVDB_OK);
    // Left in the statement, this would write a row of its own.
    writer->SetPath(other.c_str());
    EXPECT_EQ(env.handler.WriteFileinfoToDB(record.get(), writer.get(), FALSE, FALSE, nullptr), row.result);
    // Execute fails because the reset has taken away the path set above. Had it stayed, other.mp3
    // would now get a row and the count at the end would not be 0.
    EXPECT_NE(writer->Execute(), rvdba::RVDB_OK) << "the statement handed in was reset";
  }
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 0);
}

TEST(CDatabaseHandler, ARowOfAnUnmountedVolumeReadsOfflineAndResolvesToItsNewDrive) {
  MediaDbTestEnv env;
  const std::string path = env.File("media/usb", "E:", "Trip/beach.mp3");
  Record written;
  env.ReadFromDisk(path, written.get());
  // 2 is Windows' DRIVE_REMOVABLE.
  ASSERT_EQ(written->m_driveType, 2);
  ASSERT_TRUE(env.handler.WriteFileInfo(written.get(), nullptr, FALSE, FALSE, nullptr));

  // The stick is pulled: only the fixed disk stays.
  env.drives.Mount({env.drives.Standard()[0]});
  Record offline;
  // The path can't be used for the lookup while the volume is away, so the row is fetched through
  // a read of all files. Its drive letter is replaced by "*".
  ASSERT_TRUE(ReadFirstRow(env.handler, offline.get()));
  EXPECT_STREQ(offline->GetPath(), "*:\\Trip\\beach.mp3");
  EXPECT_TRUE(offline->m_volumeFlags & CVolumeInfo::Offline);
  EXPECT_TRUE(offline->m_volumeFlags & CVolumeInfo::VolumeIdKnown);
  // The volume's id in the database is what ties the record to its volume as long as no drive
  // holds it.
  EXPECT_EQ(offline->m_databaseVolumeId, std::stoi(MediaDbTestEnv::IsqlValue("SELECT C_VolumeID FROM T_Volume;")));
  EXPECT_FALSE(env.handler.ResolveDrive(offline.get(), TRUE)) << "no drive holds it";

  // An offline record is written by its id: "*:" never becomes a row.
  offline->SetTitle("Sand");
  ASSERT_TRUE(env.handler.WriteFileInfo(offline.get(), nullptr, FALSE, FALSE, nullptr));
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 1);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Volume"), 1);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Directory WHERE C_Directory LIKE '%*%'"), 0);

  // It comes back as the first removable drive after the disc was mounted
  // before it: another letter.
  env.drives.Mount({env.drives.Standard()[2], env.drives.Standard()[1]});
  // The same record object is resolved, not a new one: its path gets a real drive again and the
  // offline flag goes.
  ASSERT_TRUE(env.handler.ResolveDrive(offline.get(), TRUE));
  EXPECT_STREQ(offline->GetPath(), "E:\\Trip\\beach.mp3");
  EXPECT_FALSE(offline->m_volumeFlags & CVolumeInfo::Offline);
  Record again;
  // The row is read once more to show that the title written while the volume was offline reached
  // the existing row.
  ASSERT_TRUE(ReadFirstRow(env.handler, again.get()));
  EXPECT_EQ(again->GetTitle(), "Sand");
}

TEST(CDatabaseHandler, TheRecordReaderTakesCurrentRowsAndRereadsChangedFiles) {
  MediaDbTestEnv env;
  const std::string path = env.File("mnt/disk", "D:", "Music/up.mp3");
  Record first;
  env.ReadFromDisk(path, first.get());
  first->SetTitle("From the database");
  // The mask is set to all that the type can offer, so that the row doesn't look incomplete to the
  // reader.
  first->m_gatheredMask = GetCapabilityMaskOfType(FileTypeMp3);
  ASSERT_TRUE(env.handler.WriteFileInfo(first.get(), nullptr, FALSE, FALSE, nullptr));
  const LONG id = first->GetDatabaseFileId();

  Record current;
  // The file itself has no title, so the title tells where the record came from: filled means the
  // row, empty means the disk.
  ASSERT_EQ(GetTavikQZ()->GetFileInfo(path.c_str(), current.get(), FALSE, nullptr, FALSE, TRUE), 1);
  EXPECT_EQ(current->GetTitle(), "From the database") << "an up-to-date row is taken as it stands";

  // A newer file on disk is read again and keeps its row.
  const fs::path linux = env.drives.Folder("mnt/disk/Music/up.mp3");
  // One hour forward makes the file's write time differ from the one in the row, which is what
  // marks the row as stale.
  fs::last_write_time(linux, fs::last_write_time(linux) + std::chrono::hours(1));
  Record changed;
  ASSERT_EQ(GetTavikQZ()->GetFileInfo(path.c_str(), changed.get(), FALSE, nullptr, FALSE, TRUE), 1);
  EXPECT_TRUE(changed->GetTitle().IsEmpty()) << "read from the disk";
  EXPECT_EQ(changed->GetDatabaseFileId(), id);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 1);
  Record stored;
  ASSERT_TRUE(env.handler.LookUpFileInfoFromDB(path.c_str(), stored.get()));
  // The reread was also written back: the row now carries the new write time and would be current
  // for the next reader.
  EXPECT_EQ(CompareFileTime(stored->GetLastWriteTime(), changed->GetLastWriteTime()), 0);
}

// A record with a picture part (what the file information dialog reads) of
// a song always takes the song's cover from the file: an up-to-date row
// keeps its fields, a stale one or none is read from the disk whole.
TEST(CDatabaseHandler, ASongsRecordWithAPicturePartTakesTheCoverFromItsFile) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  MediaDbTestEnv env;
  RegisterId3v2TagFile();
  // The tag reader's factory is shared by the whole program. The destructor takes it back even
  // when a failed ASSERT leaves the test early, so later tests don't run with it.
  struct Unregister {
    ~Unregister() { SetId3v2TagFileFactory(nullptr); }
  } unregister;
  const std::string path = env.File("mnt/disk", "D:", "Music/covered.mp3");
  const fs::path linux = env.drives.Folder("mnt/disk/Music/covered.mp3");
  const fs::path cover = env.drives.Folder("mnt/disk/cover.jpg");
  int code = -1;
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "color=red:s=16x16", "-frames:v", "1",
                            cover.string()},
                           &code);
  ASSERT_EQ(code, 0);
  // Input 0 is a one-second tone and input 1 the picture. Both are mapped into the mp3, the
  // picture copied as it is, so the file carries a cover and a title; -y lets ffmpeg replace the
  // file made by env.File.
  lumira::test::RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-i",
                            cover.string(), "-map", "0", "-map", "1", "-c:a", "libmp3lame", "-c:v", "copy",
                            "-id3v2_version", "3", "-metadata", "title=From the file", linux.string()},
                           &code);
  ASSERT_EQ(code, 0);

  // The reference taken here is the one that Release gives back at the end of the blocks below.
  const auto readRecord = [&](CFileInfoEx& record) {
    record.AddRef();
    return GetTavikQZ()->GetFileInfo(path.c_str(), &record, FALSE, nullptr, FALSE, TRUE);
  };
  {
    auto* fresh = new CFileInfoEx;
    ASSERT_EQ(readRecord(*fresh), 1);
    EXPECT_EQ(fresh->GetTitle(), "From the file") << "no row: the disk";
    EXPECT_TRUE(fresh->GetPicture().HasPicture()) << "no row";
    fresh->Release();
  }
  Record stored;
  ASSERT_TRUE(env.handler.LookUpFileInfoFromDB(path.c_str(), stored.get())) << "the disk read was written back";
  // The title now differs between row and file, so the next reads show which of the two supplied
  // the fields, apart from where the cover came from.
  stored->SetTitle("From the database");
  ASSERT_TRUE(env.handler.WriteFileInfo(stored.get(), nullptr, FALSE, FALSE, nullptr));
  const LONG id = stored->GetDatabaseFileId();
  {
    auto* current = new CFileInfoEx;
    ASSERT_EQ(readRecord(*current), 1);
    EXPECT_EQ(current->GetTitle(), "From the database") << "an up-to-date row keeps its fields";
    EXPECT_TRUE(current->GetPicture().HasPicture()) << "an up-to-date row";
    EXPECT_FALSE(current->GetPicture().IsChanged()) << "a cover as the file holds it is not written back";
    current->Release();
  }
  fs::last_write_time(linux, fs::last_write_time(linux) + std::chrono::hours(1));
  {
    auto* changed = new CFileInfoEx;
    ASSERT_EQ(readRecord(*changed), 1);
    EXPECT_EQ(changed->GetTitle(), "From the file") << "a stale row is read again from the disk";
    EXPECT_TRUE(changed->GetPicture().HasPicture()) << "a stale row";
    EXPECT_EQ(changed->GetDatabaseFileId(), id) << "and keeps its row";
    changed->Release();
  }
  // A plain record knows no picture part and takes an up-to-date row alone.
  Record plain;
  // The title is "From the file" here although the row is used, because the stale read before it
  // has written the file's title back to the row.
  ASSERT_EQ(GetTavikQZ()->GetFileInfo(path.c_str(), plain.get(), FALSE, nullptr, FALSE, TRUE), 1);
  EXPECT_EQ(plain->GetTitle(), "From the file");
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 1);
}

TEST(CDatabaseHandler, WithoutAutomaticUpdatesAndWithoutAWriterNothingIsWritten) {
  MediaDbTestEnv env;
  // Assigning changes only this object; Save puts the value where the reader finds it. Both are
  // needed before GetFileInfo is called.
  CRegBOOL setting("RVDB", "AutoUpdateRVDB", TRUE, 0);
  setting = FALSE;
  setting.Save();
  const std::string path = env.File("mnt/disk", "D:", "new.mp3");
  Record record;
  // The record is still read and 1 returned with the setting off; only the row is left out. The
  // second half repeats the call with the setting on, which shows that the setting made the
  // difference and leaves it on at the end.
  EXPECT_EQ(GetTavikQZ()->GetFileInfo(path.c_str(), record.get(), FALSE, nullptr, FALSE, TRUE), 1);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 0);
  setting = TRUE;
  setting.Save();
  Record written;
  EXPECT_EQ(GetTavikQZ()->GetFileInfo(path.c_str(), written.get(), FALSE, nullptr, FALSE, TRUE), 1);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Files"), 1);
}

TEST(CDatabaseHandler, TheLastReferenceWritesPendingUsage) {
  MediaDbTestEnv env;
  const std::string path = env.File("mnt/disk", "D:", "played.mp3");
  {
    // The inner block matters: the record's last reference goes at its closing brace, and the
    // pending usage is written there, before the queries below.
    Record record;
    env.ReadFromDisk(path, record.get());
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
    // The changed sort index is what lets the usage be written at all; the third usage further
    // down comes without one and is lost, so the counter stays at 2 instead of 3.
    record->SetManualSortIndex(3, TRUE);
    record->AddUsage();
    record->AddUsage();
  }
  EXPECT_EQ(MediaDbTestEnv::IsqlValue("SELECT C_UsageCounter FROM T_Files;"), "2");
  EXPECT_EQ(MediaDbTestEnv::IsqlValue("SELECT C_UserSort FROM T_Files;"), "3");
  {
    Record unchanged;
    env.ReadFromDisk(path, unchanged.get());
    unchanged->AddUsage();
  }
  EXPECT_EQ(MediaDbTestEnv::IsqlValue("SELECT C_UsageCounter FROM T_Files;"), "2") << "only with a changed sort value";
}

TEST(CDatabaseHandler, NetworkVolumesAreKnownByTheirRootWhateverItsCase) {
  MediaDbTestEnv env;
  // One answer is prepared, for the one question that the first record raises.
  env.user.answers = {IDYES};
  Record first;
  env.ReadFromDisk(env.File("mnt/photos", "G:", "a.jpg"), first.get());
  ASSERT_TRUE(env.handler.IsVolumeManaged(first.get(), FALSE, FALSE));
  Record second;
  env.ReadFromDisk(env.File("mnt/photos", "G:", "b.jpg"), second.get());
  // The second record names the same share in capitals and with another serial number. Neither may
  // make it a new volume, so no second question is asked.
  second->m_driveText.MakeUpper();
  second->m_volumeSerial = 12345;
  EXPECT_TRUE(env.handler.IsVolumeManaged(second.get(), FALSE, FALSE));
  EXPECT_EQ(env.user.asked.size(), 1u);
}

}  // namespace
