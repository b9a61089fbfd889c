// The batch converter over a real album model, real files and the real
// rename service and encoders: an album copied into a folder with its files
// (through "Save entire photo album"), renamed by a mask, and converted to
// MP3, each checked on disk, in the saved album (read by an outside RIFF
// reader) and, for the songs, by ffprobe.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/convert/CBatchConverter.h"
#include "audio/convert/IBatchConverterList.h"
#include "audio/encoders/TEncoderSettings.h"
#include "audio/files/RegisterACMFileReader.h"
#include "fileinfo/info/CAlbumOperations.h"
#include "fileinfo/rename/RegisterRenameServices.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/usage/CCRMDataManager.h"
#include "platform/files/PathConversion.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "platform/imaging/ImageCodecs.h"
#include "tests/playback/playlist/PlaylistTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/fileinfo/info/QuietWave.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// Album records and the converter take drive paths, while the checks on disk use Linux ones; this
// is the bridge between the two.
std::string ConverterDrive(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

void AppendToAlbum(CSetupPlaylist& album, const std::string& linuxPath) {
  auto* record = new CFileInfo;
  // The test holds its own reference across the insert and gives up just that one afterwards, so
  // the record cannot vanish during the call.
  record->AddRef();
  record->SetPath(ConverterDrive(linuxPath).c_str());
  record->SetDisplayName(fs::path(linuxPath).filename().string().c_str());
  record->SetType(GetFileTypeOfExtension(linuxPath.c_str()));
  // Inserting at Count() puts the record last, so album order is call order. The numbers the mask
  // gives and the index checks below rest on that.
  album.InsertMediaFile(record, album.Count(), 0, nullptr);
  record->Release();
}

// A final newline adds no empty line: "a\nb\n" gives two lines and an empty text gives none, so
// the size can be compared with a number of entries.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The saved album's entries as "name<TAB>path".
std::vector<std::string> AlbumEntries(const std::string& linuxPath) {
  // Starts as a failure, so that the 0 expected below can only come from the run itself.
  int status = -1;
  const auto lines = LinesOf(RunProgram(
      {"python3", std::string(LUMIRA_SOURCE_DIR) + "/tests/app/read-album.py", linuxPath}, &status));
  // A function that returns a value cannot use ASSERT, so a failed reader is reported here and the
  // test goes on with the lines it got. Callers must check the size before they index.
  EXPECT_EQ(status, 0) << linuxPath;
  return lines;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order; sorting lets the tests compare whole lists and use
  // positions.
  std::sort(names.begin(), names.end());
  return names;
}

// The album as the converter reads it, saved as the album operations do.
class AlbumList : public IBatchConverterList {
 public:
  explicit AlbumList(CSetupPlaylist& album) : m_album(album) {}
  CFileInfo* GetFileInfo(int index) override { return m_album.GetFileInfo(index); }
  int GetCount() override { return m_album.GetCount(); }
  int GetName(char* buffer, int size) override { return m_album.GetName(buffer, size); }
  BOOL IsPlaylist() override { return TRUE; }
  void SetEntryText(const char*, int) override {}
  const char* GetEntryText(int) override { return nullptr; }
  // The tests look for trip.alb in the output folder even where Convert is given the folder alone,
  // so this name and theirs must stay the same.
  CString GetListFileName() override { return "trip.alb"; }
  BOOL SaveResultAlbum(const CFileInfoArray& records, const char* path, BOOL announce) override {
    // The result is built as a separate playlist from the records handed in, which leaves the
    // source album unchanged; a failed save goes back to the caller as the return value.
    CSetupPlaylist result(records, 0);
    return result.SaveAlbum(path, announce);
  }

 private:
  // Borrowed, not owned: the album must outlive this list, so the tests declare the album first.
  CSetupPlaylist& m_album;
};

class BatchConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterACMFileReader();
    RegisterRenameServices();
    fs::create_directories(dir_.path() / "music");
    fs::create_directories(dir_.path() / "photos");
    for (const char* song : {"a.wav", "b.wav", "c.wav"})
      WriteQuietWave(dir_.file(std::string("music/") + song), 44100);
    // Plain text is enough for tests that only copy the photos or leave them alone; a test that
    // encodes them must first write real pictures over them.
    dir_.write("photos/p.jpg", "first photo");
    dir_.write("photos/q.jpg", "second photo");
    // Songs go in before photos, so the entries are a, b, c, p, q with the numbers 1 to 5; the
    // expected names and indexes below depend on this order.
    for (const char* song : {"a.wav", "b.wav", "c.wav"}) AppendToAlbum(album_, dir_.file(std::string("music/") + song));
    for (const char* photo : {"p.jpg", "q.jpg"}) AppendToAlbum(album_, dir_.file(std::string("photos/") + photo));
  }
  // Without a name this is the folder itself, with no slash at the end; Out("trip.alb") is
  // out/trip.alb. SetUp does not create the folder, so it exists only once a conversion has made
  // it.
  std::string Out(const std::string& name = "") const { return dir_.file("out") + (name.empty() ? "" : "/" + name); }

  TempDir dir_;
  playlisttest::AnsweringBox box_{IDNO};
  CSetupPlaylist album_{CSetupPlaylist::kCurrentList};
};

TEST_F(BatchConverterTest, CopiesRenamedByAMaskAreListedByTheNewAlbum) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("python3"), "python3");
  AlbumList list(album_);
  CBatchConverterParams params;
  // Only renaming is switched on, so the files are copied with their contents unchanged and just
  // their names differ.
  params.rename = TRUE;
  params.SetMask("[C] [N]");
  CBatchConverter converter;
  ASSERT_EQ(converter.Convert(ConverterDrive(Out()).c_str(), list, params, nullptr), 1);

  std::vector<std::string> names = NamesIn(Out());
  // The album is written among the copies; it is taken out so that the count covers the five media
  // files alone.
  names.erase(std::remove(names.begin(), names.end(), "trip.alb"), names.end());
  ASSERT_EQ(names.size(), 5u) << "five files beside the album";
  for (const char* original : {"a.wav", "b.wav", "c.wav", "p.jpg", "q.jpg"})
    EXPECT_EQ(std::count(names.begin(), names.end(), original), 0) << original << " got a new name";
  const auto entries = AlbumEntries(Out("trip.alb"));
  ASSERT_EQ(entries.size(), 5u);
  for (const std::string& entry : entries) {
    // An entry is "name<TAB>path", so the path begins one character after the tab.
    const std::string path = entry.substr(entry.find('\t') + 1);
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The added backslash keeps a neighbour such as "out2" from passing as "out".
    EXPECT_EQ(path.rfind(ConverterDrive(Out()) + "\\", 0), 0u) << entry << ": the copy, not the original";
    const std::string name = path.substr(path.rfind('\\') + 1);
    // Ties the album to the disk: the name at the end of the listed path must be a file really
    // found in the folder.
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << entry;
  }
  EXPECT_EQ(TempDir::read(dir_.file("photos/p.jpg")), "first photo") << "the originals stay";
  EXPECT_TRUE(fs::exists(dir_.file("music/a.wav")));
}

TEST_F(BatchConverterTest, APictureRunCopiesTheOtherFilesBesideTheConvertedPhotos) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("python3"), "python3");
  // Three bytes for each of 64 x 48 pixels, 9216 in all. The pictures replace the text files under
  // the same paths, so the album's records still fit.
  std::vector<uint8_t> bits(64 * 48 * 3, 0x50);
  for (const char* photo : {"p.jpg", "q.jpg"})
    ASSERT_TRUE(lumira::imaging::EncodeJpegFile(dir_.file(std::string("photos/") + photo).c_str(), bits.data(), 64, 48,
                                                false, 90));
  AlbumList list(album_);
  CBatchConverterParams params;
  params.convert = TRUE;
  params.encoderType = static_cast<int>(kEncoderPicture);
  params.rename = TRUE;
  params.SetMask("[C] [N]");
  CBatchConverter converter;
  ASSERT_EQ(converter.Convert(ConverterDrive(Out()).c_str(), list, params, nullptr), 1);

  // The counter runs over the whole album, copied songs included, so the first photo is 04 and not
  // 01.
  EXPECT_EQ(NamesIn(Out()), (std::vector<std::string>{"01 a.wav", "02 b.wav", "03 c.wav", "04 p.jpg", "05 q.jpg",
                                                       "trip.alb"}));
  for (const std::string& entry : AlbumEntries(Out("trip.alb")))
    EXPECT_EQ(entry.substr(entry.find('\t') + 1).rfind(ConverterDrive(Out()) + "\\", 0), 0u)
        << entry << ": the album lists what lies beside it";
  EXPECT_EQ(TempDir::read(Out("01 a.wav")), TempDir::read(dir_.file("music/a.wav"))) << "songs are copied as they are";
  EXPECT_TRUE(fs::exists(dir_.file("music/a.wav"))) << "the originals stay";
}

TEST_F(BatchConverterTest, TelevisionPicturesAreJpegsNumberedByTheMask) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("python3"), "python3");
  // Four bytes for each of 40 x 30 pixels, 4800 in all. The sources are PNG files so that a JPEG
  // in the output proves a conversion and not a copy.
  std::vector<uint8_t> bits(40 * 30 * 4, 0x40);
  ASSERT_TRUE(lumira::imaging::EncodePngFile(dir_.file("photos/r.png").c_str(), bits.data(), 40, 30, false, false));
  ASSERT_TRUE(lumira::imaging::EncodePngFile(dir_.file("photos/s.png").c_str(), bits.data(), 40, 30, false, false));
  CSetupPlaylist pictures{CSetupPlaylist::kCurrentList};
  for (const char* photo : {"r.png", "s.png"}) Append(pictures, dir_.file(std::string("photos/") + photo));
  AlbumList list(pictures);
  CBatchConverterParams params;
  params.convert = TRUE;
  params.encoderType = 15;
  params.rename = TRUE;
  // The mask leaves out the original name, so only the counter keeps the two results apart; with
  // equal names they could not both lie in the folder.
  params.SetMask("[C]TVJPG");
  CBatchConverter converter;
  ASSERT_EQ(converter.Convert(Drive(Out()).c_str(), list, params, nullptr), 1);

  std::vector<std::string> names = NamesIn(Out());
  names.erase(std::remove(names.begin(), names.end(), "trip.alb"), names.end());
  // Has to stop the test on a mismatch, because names[0] and names[1] are read below.
  ASSERT_EQ(names.size(), 2u);
  for (const std::string& name : names) {
    EXPECT_NE(name.find("TVJPG"), std::string::npos) << name << ": named by the mask";
    EXPECT_EQ(fs::path(name).extension(), ".jpg") << name;
    // JPEG data begins with these two bytes, so this checks the content where the line above
    // checks only the extension.
    EXPECT_EQ(TempDir::read(Out(name)).rfind("\xFF\xD8", 0), 0u) << name << " is no JPEG";
  }
  EXPECT_NE(names[0], names[1]) << "the counter tells them apart";
  EXPECT_EQ(AlbumEntries(Out("trip.alb")).size(), 2u);
}

TEST_F(BatchConverterTest, ConvertingMakesMp3sOfTheSongs) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffprobe"), "ffmpeg");
  LUMIRA_REQUIRE_TOOL(HaveProgram("python3"), "python3");
  AlbumList list(album_);
  CBatchConverterParams params;
  params.convert = TRUE;
  params.encoderType = static_cast<int>(kEncoderLame);
  params.rename = TRUE;
  params.SetMask("[C] [N]");
  CBatchConverter converter;
  CCRMDataBase& statistics = CCRMDataManager::GetInstance()->GetData();
  // The statistics object is shared and may already hold exports from earlier tests, so the check
  // uses the difference and not the total.
  const LONG exportedBefore = statistics.m_exportTypes["MP3"];
  // Here the destination is the album file and not its folder; the songs are still expected beside
  // it.
  ASSERT_EQ(converter.Convert(ConverterDrive(Out("trip.alb")).c_str(), list, params, nullptr), 1);
  EXPECT_EQ(statistics.m_exportTypes["MP3"] - exportedBefore, 3) << "each converted song counts as an MP3 export";

  int songs = 0;
  for (const std::string& name : NamesIn(Out())) {
    if (name == "trip.alb") continue;
    // Anything in the folder besides the album must be an MP3, so a photo copied there would fail
    // here.
    ASSERT_EQ(fs::path(name).extension(), ".mp3") << name;
    EXPECT_EQ(RunProgram({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0",
                          Out(name)}),
              "mp3\n")
        << name;
    ++songs;
  }
  EXPECT_EQ(songs, 3);
  const auto entries = AlbumEntries(Out("trip.alb"));
  // Five entries although only three files were converted: the two photos stay listed at their
  // original paths.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[3], "p.jpg\t" + ConverterDrive(dir_.file("photos/p.jpg")))
      << "a picture the songs' encoder leaves keeps its place and its name";
  EXPECT_TRUE(fs::exists(dir_.file("photos/q.jpg")));
}

TEST(BatchConverter, TheProgressTextNamesTheKindOfFiles) {
  const struct {
    const char* what;
    std::vector<DWORD> types;
    const char* text;
  } rows[] = {
      {"one photo", {FileTypePicture}, "Lumira exports Photo."},
      {"photos", {FileTypePicture, FileTypePicture}, "Lumira exports Photos."},
      {"a mix", {FileTypePicture, 4}, "Lumira exports Files."},
  };
  // One picture gives the singular, two of the same type the plural, and differing types the
  // general word.
  for (const auto& row : rows) {
    CFileInfoArray records;
    for (DWORD type : row.types) {
      auto* record = new CFileInfo;
      record->SetType(type);
      records.Add(record);
    }
    // Making a std::string compares the characters; two plain char pointers would be compared by
    // address.
    EXPECT_EQ(std::string(CBatchConverter::ExportText(records)), row.text) << row.what;
  }
}

}  // namespace
