// A scan stores what the files say: the capture dates of photos as exiftool
// reads them (both byte orders; the file's date when the Exif data has no
// capture date; none for a picture without Exif data) and the tags of MP3
// files as mid3v2 reads them (ID3v2.3 and 2.4); the calendar and the artist
// tree on the headless display then show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "browser/calendar/CCalendarListBox.h"
#include "browser/database/CDBTrees.h"
#include "browser/items/CYVCalendarItem.h"
#include "browser/items/CYVTessoItem.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "mediadb/scan/CMediaScanEngine.h"
#include "mediadb/scan/CMediaScanMessage.h"
#include "mediadb/scan/IMediaScanEngineListener.h"
#include "platform/display/Display.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/mfc/Mfc.h"
#include "skin/treelist/CRV_RVTLCViewItem.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/thumbs/tags/ExifBuilder.h"
#include "tests/thumbs/tags/Id3Builder.h"
#include "thumbs/tags/CId3v2TagFile.h"

namespace {

using lumira::test::RunProgram;
using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::test::FakeDatabase;

class EndListener : public IMediaScanEngineListener {
 public:
  void OnScanEvent(int event, int) override {
    if (event == EndReached) ended = true;
  }
  // Atomic, so that the event may set it on one thread while the test polls it on another.
  std::atomic<bool> ended{false};
};

// Scans `folder` and returns once no engine is left. The listener lives on this stack frame, so
// the function must not return while an engine could still report to it; hence the second drain
// and the final wait after the stop.
void ScanToEnd(MediaDbTestEnv& env, const std::string& folder) {
  auto* job = new CMSM_Dir(folder.c_str(), CMSM_File::UserRequest, 1);
  EndListener listener;
  auto* engine = new CMediaScanEngine(&listener, job, job->GetPriority());
  // The test's own reference keeps the engine valid through StopEngine, whatever the engine does
  // with its other references when it ends.
  engine->AddRef();
  engine->Start();
  env.DrainUntil([&] { return listener.ended.load(); });
  engine->StopEngine(TRUE);
  engine->Release();
  env.DrainUntil([] { return CMediaScanEngine::GetEngineCount() == 0; });
  CMediaScanEngine::WaitForEnginesToEnd();
}

// A JPEG with an artist (tag 315) and, unless `captured` is empty, the capture date exiftool calls
// DateTimeOriginal (tag 36867). The date is written as given, so a caller can also pass one that
// is no real date.
std::string Photo(bool bigEndian, const std::string& captured) {
  exif_test::TiffPlan plan;
  plan.bigEndian = bigEndian;
  plan.ifd0 = {exif_test::Ascii(315, "Anna Berg")};
  if (!captured.empty()) plan.exif = {exif_test::Ascii(36867, captured)};
  return exif_test::BuildJpeg(exif_test::BuildTiff(plan));
}

// One column of the file's row as isql-fb reads it; "<null>" for none.
std::string Column(const std::string& name, const std::string& column) {
  const lumira::test::TempDir folder;
  // SET LIST ON prints each column as a line of its own, the alias V first and then the padded
  // value. The left joins keep the file's row when it has no artist, album or genre, so a missing
  // one reads as "<null>" and not as a missing row.
  const std::string script = folder.write(
      "column.sql", "SET LIST ON;\nSELECT " + column +
                        " AS V FROM T_Files LEFT JOIN T_Filename ON T_Filename.C_FilenameID = C_RefFilenameID"
                        " LEFT JOIN T_Artist ON T_Artist.C_ArtistID = C_RefArtistID"
                        " LEFT JOIN T_Album ON T_Album.C_AlbumID = C_RefAlbumID"
                        " LEFT JOIN T_Genre ON T_Genre.C_GenreID = C_RefGenreID WHERE C_Filename = '" +
                        name + "';\n");
  std::istringstream out(RunProgram({"isql-fb", "-q", "-user", "SYSDBA", "-i", script, FakeDatabase::Path()}));
  for (std::string line; std::getline(out, line);) {
    if (line.rfind("V ", 0) != 0) continue;
    const size_t start = line.find_first_not_of(' ', 1);
    const size_t end = line.find_last_not_of(" \r");
    // Nothing but padding after the V is an empty value, which stays distinct from "<null>" and
    // from "no row".
    return start == std::string::npos ? std::string() : line.substr(start, end - start + 1);
  }
  // Reached when the query finds no such file and also when isql-fb gives no output; the text
  // matches no expected value, so the check that asked fails with it in its message.
  return "no row";
}

// The date and time exiftool reads for `tag`, as the first 14 digits of a
// media time; empty when it reads none.
std::string ExiftoolTime(const std::string& file, const std::string& tag) {
  // -s3 prints the bare value and -d sets its form: 2019:07:14 10:20:30 comes back as
  // 20190714102030.
  std::string time = RunProgram({"exiftool", "-s3", "-d", "%Y%m%d%H%M%S", "-" + tag, file});
  while (!time.empty() && (time.back() == '\n' || time.back() == '\r')) time.pop_back();
  return time;
}

// The frames mid3v2 lists, by id.
std::map<std::string, std::string> Mid3v2Frames(const std::string& file) {
  std::map<std::string, std::string> frames;
  std::istringstream listing(RunProgram({"mid3v2", "-l", file}));
  for (std::string line; std::getline(listing, line);) {
    const size_t equals = line.find('=');
    // Frame ids have four characters, so a line whose first equals sign stands elsewhere is no
    // frame: "TPE1=Name" gives the key TPE1 and the value from position 5. Later equals signs stay
    // in the value, and of two frames with one id the last is kept.
    if (equals == 4) frames[line.substr(0, 4)] = line.substr(5);
  }
  return frames;
}

// Gives each test an environment with the real tag reader registered, and takes the reader's
// factory out again afterwards so that it does not stay set for later tests in the process.
class ScannedTags : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("exiftool") && lumira::test::HaveProgram("mid3v2") &&
                            lumira::test::HaveProgram("isql-fb"),
                        "exiftool, mid3v2 and isql-fb");
    RegisterId3v2TagFile();
  }
  void TearDown() override { SetId3v2TagFileFactory(nullptr); }

  // The outside tools need the Linux path of a file, while the scan takes the backslash path that
  // env.File returns.
  std::string Linux(const std::string& relative) { return env.drives.Folder("mnt/disk/" + relative); }

  MediaDbTestEnv env;
};

// Compares the stored dates with exiftool's reading of the same files, so the expected values come
// from a second, independent reader.
TEST_F(ScannedTags, PhotosKeepTheCaptureDateExiftoolReads) {
  const std::string folder = env.File("mnt/disk", "D:", "Shots/le.jpg", Photo(false, "2019:07:14 10:20:30"));
  env.File("mnt/disk", "D:", "Shots/be.jpg", Photo(true, "2021:01:02 03:04:05"));
  env.File("mnt/disk", "D:", "Shots/undated.jpg", Photo(false, ""));
  exif_test::JpegPlan withoutExif;
  withoutExif.exif = false;
  env.File("mnt/disk", "D:", "Shots/plain.jpg", exif_test::BuildJpeg({}, withoutExif));
  // Month 13, day 45 and hour 99 make no date, so this photo must fall back to the file's date
  // just as the undated one does.
  env.File("mnt/disk", "D:", "Shots/bad-date.jpg", Photo(false, "2019:13:45 99:99:99"));
  // Must come before the scan. A date years back also tells the file's own time from the time of
  // the test run.
  RunProgram({"touch", "-d", "2015-03-04 05:06:07", Linux("Shots/undated.jpg"), Linux("Shots/bad-date.jpg")});
  // A PNG carries no Exif block the scan reads, and exiftool reads no
  // capture date in it either.
  const std::vector<uint8_t> pixels(8 * 8 * 4, 90);
  // Cutting the first photo's path at its last backslash gives the scanned folder. The picture is
  // 8 by 8 pixels of 4 bytes, the 256 bytes of `pixels`.
  ASSERT_TRUE(lumira::imaging::EncodePngFile((folder.substr(0, folder.rfind('\\')) + "\\shot.png").c_str(),
                                             pixels.data(), 8, 8, false, false));
  ASSERT_EQ(ExiftoolTime(Linux("Shots/shot.png"), "DateTimeOriginal"), "");
  ScanToEnd(env, folder.substr(0, folder.rfind('\\')));

  const struct {
    const char* name;
    const char* tag;  // exiftool's tag the stored date must equal, or none
    const char* artist;
  } rows[] = {
      {"le.jpg", "DateTimeOriginal", "Anna Berg"},
      {"be.jpg", "DateTimeOriginal", "Anna Berg"},
      {"undated.jpg", "FileModifyDate", "Anna Berg"},
      {"bad-date.jpg", "FileModifyDate", "Anna Berg"},
      {"plain.jpg", nullptr, "<null>"},
      {"shot.png", nullptr, "<null>"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string stored = Column(row.name, "C_MediaCreationTm");
    if (row.tag) {
      const std::string expected = ExiftoolTime(Linux(std::string("Shots/") + row.name), row.tag);
      // Without this check, an exiftool that read nothing would agree with an empty column.
      ASSERT_EQ(expected.size(), 14u) << expected;
      // Year to second are compared; whatever the stored time holds after its first 14 characters
      // is left out.
      EXPECT_EQ(stored.substr(0, 14), expected);
    } else {
      EXPECT_EQ(stored, "<null>");
    }
    EXPECT_EQ(Column(row.name, "C_Artist"), row.artist);
  }
  // A fixed value beside the comparisons, so that the two readers cannot pass by agreeing on a
  // wrong date.
  EXPECT_EQ(Column("le.jpg", "C_MediaCreationTm").substr(0, 14), "20190714102030");
}

TEST_F(ScannedTags, SongsKeepTheTagsMid3v2Reads) {
  // Version 2.3 as many players write it, in ISO-8859-1; version 2.4 as
  // mid3v2 writes it, in UTF-8.
  using id3_test::Frame;
  // The encoding byte that opens an ID3v2 text frame, 0 for ISO-8859-1. It is built by count
  // because a string made from the literal "\0" would be empty.
  const std::string latin = std::string(1, '\0');
  const std::string v23 = Frame("TIT2", latin + "Song \xC4") + Frame("TPE1", latin + "Die \xC4rzte") +
                          Frame("TALB", latin + "Album 3") + Frame("TRCK", latin + "7/12") +
                          Frame("TCON", latin + "Rock") + Frame("TYER", latin + "2018");
  const std::string folder = env.File("mnt/disk", "D:", "Songs/v23.mp3", id3_test::Tag(3, v23, 64) + id3_test::Audio());
  // Starts without a tag; mid3v2 adds one below, before the scan reads the file.
  env.File("mnt/disk", "D:", "Songs/v24.mp3", id3_test::Audio());
  env.File("mnt/disk", "D:", "Songs/untagged.mp3", id3_test::Audio());
  int code = -1;
  RunProgram({"mid3v2", "-t", "Song \xC3\x84", "-a", "Die \xC3\x84rzte", "-A", "Album 4", "-T", "7/12", "-g", "Rock",
              "-y", "2018", Linux("Songs/v24.mp3")},
             &code);
  // A failed mid3v2 would leave the file untagged and make the later comparisons fail for a
  // misleading reason.
  ASSERT_EQ(code, 0);
  ScanToEnd(env, folder.substr(0, folder.rfind('\\')));

  for (const char* name : {"v23.mp3", "v24.mp3"}) {
    SCOPED_TRACE(name);
    auto frames = Mid3v2Frames(Linux(std::string("Songs/") + name));
    ASSERT_EQ(frames.count("TIT2"), 1u);
    EXPECT_EQ(Column(name, "C_Title"), frames["TIT2"]);
    EXPECT_EQ(Column(name, "C_Artist"), frames["TPE1"]);
    EXPECT_EQ(Column(name, "C_Album"), frames["TALB"]);
    EXPECT_EQ(Column(name, "C_Genre"), frames["TCON"]);
    // The column holds the track alone: "7/12" is cut to "7", and a frame without a slash is taken
    // whole.
    EXPECT_EQ(Column(name, "C_TrackNr"), frames["TRCK"].substr(0, frames["TRCK"].find('/')));
    // ID3v2.4 keeps the date in TDRC where 2.3 has TYER, so either may be listed. The count is
    // asked first because operator[] would add an empty TDRC.
    const std::string year = frames.count("TDRC") ? frames["TDRC"] : frames["TYER"];
    EXPECT_EQ(Column(name, "C_MediaCreationTm").substr(0, 4), year.substr(0, 4));
  }
  // The single byte C4 of the 2.3 tag must arrive as the two bytes of its UTF-8 form, checked here
  // without relying on mid3v2.
  EXPECT_EQ(Column("v23.mp3", "C_Title"), "Song \xC3\x84");
  EXPECT_EQ(Column("untagged.mp3", "C_Artist"), "<null>");
}

// Genres written as numbers of the standard list read as their names, and
// a track that is no number is no track.
TEST_F(ScannedTags, GenreNumbersReadAsTheirNames) {
  using id3_test::Frame;
  const std::string latin = std::string(1, '\0');
  // Both "(17)" and "17" name the genre Rock, while 999 is not in the list and keeps its text,
  // brackets included. "3/9" gives track 3; "B" and "0" both give NoTrack.
  const struct {
    const char* genre;
    const char* track;
    const char* expectedGenre;
    WORD expectedTrack;
  } rows[] = {
      {"(17)", "3", "Rock", 3},
      {"17", "3/9", "Rock", 3},
      {"Own Style", "B", "Own Style", CContentInfo::NoTrack},
      {"(999)", "0", "(999)", CContentInfo::NoTrack},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.genre);
    // A new name for each row, g0.mp3 to g3.mp3, so no row reads a file another one wrote.
    const std::string name = "Genres/g" + std::to_string(n++) + ".mp3";
    const std::string frames = Frame("TCON", latin + row.genre) + Frame("TRCK", latin + row.track);
    const std::string path = env.File("mnt/disk", "D:", name, id3_test::Tag(3, frames, 16) + id3_test::Audio());
    Record record;
    // Reads the file straight into a record, with no scan and no database query, so a failure here
    // points at the reading of tags.
    ASSERT_EQ(GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(path.c_str()), record.get(), 0, nullptr, nullptr), 1);
    EXPECT_STREQ(record->GetGenre(), row.expectedGenre);
    EXPECT_EQ(record->GetTrackNumber(), row.expectedTrack);
  }
}

// What a scan read reaches the views: the calendar lists the shooting day
// of the photo and the artist tree the song's artist, as the program's
// navigator pages show them.
TEST_F(ScannedTags, TheCalendarAndTheArtistTreeShowWhatTheScanRead) {
  const std::string folder = env.File("mnt/disk", "D:", "Mixed/a.jpg", Photo(false, "2019:07:14 10:20:30"));
  using id3_test::Frame;
  const std::string latin = std::string(1, '\0');
  env.File("mnt/disk", "D:", "Mixed/s.mp3",
           id3_test::Tag(3, Frame("TIT2", latin + "Song \xC4") + Frame("TPE1", latin + "Harbour Band"), 16) +
               id3_test::Audio());
  ScanToEnd(env, folder.substr(0, folder.rfind('\\')));

  // A visible top-level window of the test's own, needed as the parent of the two lists.
  class Owner : public CWnd {
   public:
    bool Make() {
      const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
    }
  };
  // The program's skin is not installed for tests: the lists' missing
  // images are reported in boxes nobody answers here.
  class SilentBoxes : public IMessageBoxRoute {
   public:
    // The route is set for the object's life. `boxes` is declared before `owner` and so is
    // destroyed after it, which keeps boxes silent during the windows' teardown too.
    SilentBoxes() { SetMessageBoxRoute(this); }
    ~SilentBoxes() override { SetMessageBoxRoute(nullptr); }
    int ShowMessageBox(LPCSTR, UINT) override { return IDOK; }
  } boxes;
  // The display has to run before the first window is made and is stopped after the last one is
  // destroyed.
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  Owner owner;
  ASSERT_TRUE(owner.Make());
  auto* calendar = new CCalendarListBox;
  // The test holds a reference of its own to each list, so the object is still there for the
  // Release that follows DestroyWindow.
  calendar->AddRef();
  auto* artists = new CDBTreeLB_Artist;
  artists->AddRef();
  ASSERT_EQ(calendar->CreateWithView(&owner, 2960, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  ASSERT_EQ(artists->CreateWithView(&owner, 2954, RECT{0, 0, 300, 400}, 0, 0, 0), 0);

  calendar->Refill();
  std::vector<std::string> days;
  // The calendar is a tree of three levels, and only the items of the innermost one are asked for
  // their date.
  for (CRV_RVTLCViewItem* y = calendar->GetFirstChildItem(nullptr); y; y = calendar->GetNextSiblingItem(y))
    for (CRV_RVTLCViewItem* m = calendar->GetFirstChildItem(y); m; m = calendar->GetNextSiblingItem(m))
      for (CRV_RVTLCViewItem* d = calendar->GetFirstChildItem(m); d; d = calendar->GetNextSiblingItem(d)) {
        // The cast to a reference throws when an item at this depth is of another type, so a tree
        // of another shape fails the test.
        const SYSTEMTIME& date = dynamic_cast<CYVCalendarItem&>(*d).GetDate();
        // Month and day get no leading zero: 14 July 2019 becomes "2019-7-14", the form searched
        // for below.
        days.push_back(std::to_string(date.wYear) + "-" + std::to_string(date.wMonth) + "-" +
                       std::to_string(date.wDay));
      }
  std::vector<std::string> names;
  ASSERT_TRUE(artists->Refresh());
  for (CRV_RVTLCViewItem* i = artists->GetFirstChildItem(nullptr); i; i = artists->GetNextSiblingItem(i))
    names.emplace_back(i->GetText().GetString());

  // The lists go before their owner, then the items' shared resources, then the display. `days`
  // and `names` hold copies, so they can be checked after all of that, and a failed check does not
  // skip the teardown.
  calendar->DestroyWindow();
  calendar->Release();
  artists->DestroyWindow();
  artists->Release();
  owner.DestroyWindow();
  ReleaseItemResources();
  lumira::display::StopDisplay();
  // Asks only that the day is among those listed, since the song may add a day of its own.
  EXPECT_NE(std::find(days.begin(), days.end(), "2019-7-14"), days.end()) << testing::PrintToString(days);
  EXPECT_NE(std::find(names.begin(), names.end(), "Harbour Band"), names.end()) << testing::PrintToString(names);
}

}  // namespace
