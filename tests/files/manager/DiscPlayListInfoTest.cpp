// Films read from a video disc take the titles its own ".plv" list gives
// them: a video-CD track by its path, a part of a DVD title's ".vob" series
// by its number, and the disc's artist, album and year with them. Films the
// list does not name, and the same files copied off the disc, keep their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/DriveMap.h"
#include "tests/files/support/Record.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using lumira::test::Record;
using lumira::test::RunProgram;
using lumira::test::TempDir;
using platform::DriveMap;

// A disc mounted from an optical drive, which the program sees as D:.
class VideoDisc : public testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path().string();
    disc_ = dir_.path() / "media/ann/HOLIDAY";
    fs::create_directories(disc_);
    // A fixed disk beside it (E:) holds a copy of the disc.
    copy_ = dir_.path() / "mnt/copy";
    fs::create_directories(copy_);
    dir_.write("dev/sr0", "");
    dir_.write("dev/sdb1", "");
    std::ofstream(dir_.file("mounts")) << "/dev/sda1 / ext4 rw 0 0\n"
                                       << root_ << "/dev/sr0 " << disc_.string() << " iso9660 ro 0 0\n"
                                       << root_ << "/dev/sdb1 " << copy_.string() << " ext4 rw 0 0\n";
    platform::MountSource source(dir_.file("mounts"), root_);
    source.opticalDrives = std::vector<platform::OpticalDevice>{{root_ + "/dev/sr0", true, "HOLIDAY"}};
    DriveMap::Instance().SetSource(source);
  }
  void TearDown() override { DriveMap::Instance().SetSource({}); }

  // A film of picture and sound in the MPEG program stream of a video CD
  // (`format` "mpeg") or a DVD ("vob").
  void MakeFilm(const fs::path& file, const char* format) {
    fs::create_directories(file.parent_path());
    int code = -1;
    RunProgram({"ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=176x144:rate=25:duration=1",
                "-f", "lavfi", "-i", "sine=frequency=330:duration=1", "-c:v", "mpeg1video", "-c:a", "mp2", "-f",
                format, file.string()},
               &code);
    ASSERT_EQ(code, 0) << file;
  }

  int Read(const std::string& drivePath, Record& record) {
    return GetTavikQZ()->ReadFileInfoFromDisk(CTessoPath(drivePath.c_str()), record.get(), 0, nullptr, nullptr);
  }

  TempDir dir_;
  std::string root_;
  fs::path disc_;
  fs::path copy_;
};

TEST_F(VideoDisc, FilmsTakeTheTitlesOfTheDiscsList) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  // Linux shows the names of a plain ISO 9660 disc in small letters, while
  // the list names them as the disc was written.
  MakeFilm(disc_ / "mpegav/avseq01.dat", "mpeg");
  MakeFilm(disc_ / "video_ts/vts_01_1.vob", "vob");
  MakeFilm(disc_ / "video_ts/vts_01_2.vob", "vob");
  MakeFilm(disc_ / "extra.mpg", "mpeg");
  std::ofstream(disc_ / "holiday.plv") << "[DISK]\nName=Holiday\nArtist=Anna\nYear=2004\n"
                                       << "[Track_1]\nPath=?:\\MPEGAV\\AVSEQ01.DAT\nName=Beach\nLen_Frames=250\nFPS=25\n"
                                       << "[Track_2]\nPath=?:\\VIDEO_TS\\VTS_01_?.VOB\nName=Harbour\n"
                                       // The list ends at the first track without a path.
                                       << "[Track_3]\nName=no path\n"
                                       << "[Track_4]\nPath=?:\\EXTRA.MPG\nName=Never reached\n";
  fs::create_directories(copy_ / "mpegav");
  fs::copy_file(disc_ / "mpegav/avseq01.dat", copy_ / "mpegav/avseq01.dat");
  fs::copy_file(disc_ / "holiday.plv", copy_ / "holiday.plv");
  ASSERT_EQ(GetTavikQZ()->GetDriveTypeOfNumber(3), static_cast<int>(DRIVE_CDROM));
  ASSERT_EQ(GetTavikQZ()->GetDriveTypeOfNumber(4), static_cast<int>(DRIVE_FIXED));

  const struct Case {
    const char* what;
    std::string path;
    const char* title;  // null: none from the list
  } cases[] = {
      {"a video-CD track named by its path", "D:\\mpegav\\avseq01.dat", "Beach"},
      {"the first part of a DVD title", "D:\\video_ts\\vts_01_1.vob", "Harbour-1"},
      {"the second part of a DVD title", "D:\\video_ts\\vts_01_2.vob", "Harbour-2"},
      {"a film named after the list's end", "D:\\extra.mpg", nullptr},
      {"the disc copied to a fixed disk", "E:\\mpegav\\avseq01.dat", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record record;
    ASSERT_EQ(Read(c.path, record), 1);
    EXPECT_EQ(record->GetType(), 21u) << "measured as a film of picture and sound";
    EXPECT_GT(record->GetLengthMs(), 500) << "the length stays the measured one";
    EXPECT_LT(record->GetLengthMs(), 2000) << "the length stays the measured one";
    if (!c.title) {
      EXPECT_STRNE(record->GetTitle(), "Never reached");
      EXPECT_STRNE(record->GetTitle(), "Beach");
      EXPECT_STRNE(record->GetArtist(), "Anna");
      continue;
    }
    EXPECT_STREQ(record->GetTitle(), c.title);
    EXPECT_STREQ(record->GetArtist(), "Anna");
    EXPECT_STREQ(record->GetAlbum(), "Holiday");
    EXPECT_EQ(record->GetYear(), 2004);
  }
}

// A disc whose list holds nothing usable leaves its films as they were read.
TEST_F(VideoDisc, ABrokenListLeavesTheFilmsAlone) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("ffmpeg"), "ffmpeg");
  MakeFilm(disc_ / "mpegav/avseq01.dat", "mpeg");
  Record plain;
  ASSERT_EQ(Read("D:\\mpegav\\avseq01.dat", plain), 1);
  const struct Case {
    const char* what;
    std::string list;
  } cases[] = {
      {"bytes that are no text", "\0\xff\xfe[Track_1\0Path="s},
      {"tracks that do not begin at the first", "[Track_2]\nPath=?:\\MPEGAV\\AVSEQ01.DAT\nName=Beach\n"},
      {"a list larger than any disc's", "[Track_1]\nPath=?:\\MPEGAV\\AVSEQ01.DAT\nName=Beach\n" +
                                            std::string(1u << 20, ';')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(disc_ / "holiday.plv", std::ios::binary | std::ios::trunc) << c.list;
    Record record;
    ASSERT_EQ(Read("D:\\mpegav\\avseq01.dat", record), 1);
    EXPECT_STREQ(record->GetTitle(), plain->GetTitle());
    EXPECT_EQ(record->GetLengthMs(), plain->GetLengthMs());
  }
}

}  // namespace
