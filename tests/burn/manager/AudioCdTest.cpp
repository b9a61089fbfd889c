// Audio CDs: songs decoded by the conversion manager into CD audio, one
// libburn audio track each; the 80-minute limit; recorders that cannot
// take audio. libburn's image-file drive writes no audio, so the session
// handed to libburn is read back instead of a disc.
#include <libburn/libburn.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/files/CACMFile.h"
#include "audio/files/RegisterACMFileReader.h"
#include "burn/dvd/CAudioCDProject.h"
#include "burn/dvd/CBurnDvdSupport.h"
#include "burn/dvd/CdAudioWave.h"
#include "burn/kinds/BurnResult.h"
#include "burn/manager/BurnCounters.h"
#include "foundation/usage/CCRMInt.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/threads/CBkgActivityController.h"
#include "tests/burn/manager/BurnJobFixture.h"
#include "tests/support/Prerequisite.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CFileDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

using burn_test::Album;
using burn_test::BurnJob;
using burn_test::Questions;

constexpr int kAudioCdTrackMode = 1 << 6;  // libburn's audio track mode

// A 16-bit wave file of `rate` Hz on `channels` whose sound is `bytes` long
// (CD audio by default); all but the header is a hole, so even 80 minutes
// take no room.
void AudioCdSparseWave(const std::string& path, uint64_t bytes, uint32_t rate = 44100, uint16_t channels = 2) {
  unsigned char head[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                            1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 'd', 'a', 't', 'a'};
  const auto put = [&head](int at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) head[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  put(4, static_cast<uint32_t>(bytes) + 36, 4);
  put(22, channels, 2);
  put(24, rate, 4);
  put(28, rate * channels * 2u, 4);
  put(32, channels * 2u, 2);
  put(40, static_cast<uint32_t>(bytes), 4);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(head), sizeof head);
  }
  fs::resize_file(path, sizeof head + bytes);
}

// What the stand-in recorder saw of the prepared disc.
struct AudioCdSeen {
  int writes = 0;
  std::vector<CAudioCDProject::SessionTrack> session;
  std::vector<long> sectors;
  long discSectors = 0;
  std::vector<uint64_t> waveBytes;
  CAudioCDProject::CdText album;
};

// A CD recorder stands in for the image-file drive: it takes audio and keeps
// what it was handed instead of writing it.
class AudioCdManager : public burn_test::Manager {
 public:
  int answer = BURN_OK;
  AudioCdSeen seen;
  CString folder;

 protected:
  CString AudioRecorderProblem(const CString&) override { return CString(); }
  int WriteAudioCD(CAudioCDProject& project, const CString&, CString&) override {
    ++seen.writes;
    seen.session = project.DescribeSession();
    seen.album = project.DescribeAlbumText();
    for (int i = 0; i < project.GetTrackCount(); ++i) seen.sectors.push_back(project.GetTrackSectors(i));
    seen.discSectors = project.GetDiscSectors();
    std::string linux;
    platform::ToLinuxPath(folder.GetString(), linux);
    std::vector<fs::path> waves;
    for (const auto& entry : fs::directory_iterator(linux)) waves.push_back(entry.path());
    std::sort(waves.begin(), waves.end());
    for (const fs::path& wave : waves) {
      std::vector<unsigned char> head(kCdAudioHeadLimit);
      std::ifstream in(wave, std::ios::binary);
      in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
      CdAudioData data;
      if (FindCdAudioData(head.data(), static_cast<size_t>(in.gcount()), fs::file_size(wave), data))
        seen.waveBytes.push_back(data.bytes);
    }
    return answer;
  }
};

class AudioCd : public BurnJob {
 protected:
  void SetUp() override {
    BurnJob::SetUp();
    // The program's decoder reads the songs, as at its start.
    RegisterACMFileReader();
    audio_ = dir_.path() / "audio";
    cd_.folder = platform::ToDrivePath(audio_.string() + "/").c_str();
    cd_.SetAudioFolder(cd_.folder);
    cd_.SetBurnSupport(&support_);
    manager_.SetAudioFolder(cd_.folder);
    manager_.SetBurnSupport(&support_);
  }
  void TearDown() override { CACMFile::SetMaker(nullptr); }
  // A real song made by sox: `seconds` of tones at `rate` Hz on `channels`.
  std::string Song(const std::string& name, const char* seconds, const char* rate, const char* channels) {
    fs::create_directories(dir_.path() / "src");
    const std::string path = (dir_.path() / "src" / name).string();
    lumira::test::RunProgram({"sox", "-n", "-r", rate, "-c", channels, "-b", "16", path, "synth", seconds, "sine",
                              "440", "sine", "660"});
    return path;
  }
  bool AudioFolderEmpty() const { return !fs::exists(audio_) || fs::is_empty(audio_); }

  fs::path audio_;
  CBurnDvdSupport support_{{CString(("stdio:" + dir_.file("disc.img")).c_str())}, false};
  AudioCdManager cd_;
};

TEST_F(AudioCd, EachSongBecomesOnePaddedAudioTrackInAlbumOrder) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("sox"), "sox");
  struct Row {
    const char* name;
    const char* seconds;
    const char* rate;
    const char* channels;
  };
  // CD audio already, a mono song at another rate, and one that ends inside
  // a sector (0.5 s is 37.5 sectors).
  const Row rows[] = {{"one.wav", "2", "44100", "2"}, {"two.wav", "1", "22050", "1"}, {"three.wav", "0.5", "44100", "2"}};
  Album album("Songs");
  for (const Row& row : rows) {
    const std::string song = Song(row.name, row.seconds, row.rate, row.channels);
    CFileInfo* record = album.Add(song, GetFileTypeOfPath(platform::ToDrivePath(song).c_str()));
    // The tags, as the catalogue read them; the last song has none.
    if (row.name != rows[2].name) {
      record->SetTitle((std::string("Caf\xC3\xA9 ") + row.name).c_str());
      record->SetArtist("Ann Example");
    }
  }
  album.Add(Source("cover.jpg"), FileTypePicture);
  const UINT counted = burn_usage::Counter("BurnCD_Audio").GetCount();
  CBkgActivityController* controller = CBkgActivityController::GetInstance();
  const LONG before = controller->GetSuspendCount();
  Questions questions;

  ASSERT_EQ(cd_.BurnAudioCD(&album, 1), 1) << questions.All();
  const AudioCdSeen& seen = cd_.seen;
  ASSERT_EQ(seen.session.size(), 3u) << "the picture is no track";
  ASSERT_EQ(seen.waveBytes.size(), 3u);
  const long expected[] = {150, 75, 38};
  long total = CAudioCDProject::kLeadPregapSectors;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(seen.session[i].mode & kAudioCdTrackMode, kAudioCdTrackMode);
    // Whole sectors of the decoded sound, the last one padded.
    EXPECT_EQ(seen.session[i].sectors, static_cast<int>((seen.waveBytes[i] + 2351) / 2352));
    EXPECT_EQ(seen.sectors[i], seen.session[i].sectors);
    EXPECT_NEAR(seen.session[i].sectors, expected[i], 1);
    total += seen.sectors[i];
  }
  EXPECT_EQ(seen.discSectors, total);
  // The recorder gets the CD-TEXT of the tags, in the characters of its
  // default block; a song without tags is named by its file.
  EXPECT_EQ(seen.session[0].title, "Caf\xE9 one.wav");
  EXPECT_EQ(seen.session[0].performer, "Ann Example");
  EXPECT_EQ(seen.session[2].title, "three");
  EXPECT_EQ(seen.album.title, "Songs");
  EXPECT_EQ(seen.album.performer, "") << "the songs do not share one artist";
  EXPECT_EQ(burn_usage::Counter("BurnCD_Audio").GetCount(), counted + 1);
  EXPECT_TRUE(AudioFolderEmpty()) << "the decoded songs are removed";
  EXPECT_EQ(controller->GetSuspendCount(), before);

  // A write that fails says so, counts nothing and leaves nothing either.
  cd_.answer = BURN_ERR_WRITE;
  questions.asked.clear();
  EXPECT_EQ(cd_.BurnAudioCD(&album, 1), 0);
  EXPECT_NE(questions.All().find("Error burning"), std::string::npos) << questions.All();
  EXPECT_EQ(burn_usage::Counter("BurnCD_Audio").GetCount(), counted + 1);
  EXPECT_TRUE(AudioFolderEmpty());
  EXPECT_EQ(controller->GetSuspendCount(), before);
}

TEST_F(AudioCd, EightyMinutesFitAndOneSectorMoreDoesNot) {
  constexpr uint64_t kSector = CAudioCDProject::kSectorBytes;
  const uint64_t room = static_cast<uint64_t>(CAudioCDProject::kDiscSectors - CAudioCDProject::kLeadPregapSectors);
  struct Row {
    uint64_t bytes;
    bool fits;
  } rows[] = {{room * kSector, true}, {room * kSector + 1, false}, {(room - 1) * kSector + 1, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bytes);
    const std::string wave = dir_.file("long.wav");
    AudioCdSparseWave(wave, row.bytes);
    CAudioCDProject project;
    ASSERT_TRUE(project.AddTrack(platform::ToDrivePath(wave).c_str()));
    EXPECT_EQ(project.FitsOnDisc(), row.fits);
  }
  // Anything but CD audio is no track.
  const std::string text = dir_.write("not.wav", "RIFF....WAVEdata");
  CAudioCDProject project;
  EXPECT_FALSE(project.AddTrack(platform::ToDrivePath(text).c_str()));
  EXPECT_EQ(project.GetTrackCount(), 0);
}

TEST_F(AudioCd, TooLongAnAlbumIsRefusedBeforeAnySongIsDecoded) {
  // Three songs of 27 minutes each, of a low rate (quick to read) that the
  // decoder hands on as CD audio.
  Album album("Long");
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
    const std::string song = dir_.file(name);
    AudioCdSparseWave(song, 27ull * 60 * 1000 * 2, 1000, 1);
    album.Add(song, GetFileTypeOfPath(platform::ToDrivePath(song).c_str()));
  }
  Questions questions;
  EXPECT_EQ(cd_.BurnAudioCD(&album, 1), 0);
  EXPECT_EQ(cd_.seen.writes, 0) << "nothing is burned";
  EXPECT_NE(questions.All().find("at most 80 minutes"), std::string::npos) << questions.All();
  EXPECT_NE(questions.All().find("81:"), std::string::npos) << questions.All();
  EXPECT_TRUE(AudioFolderEmpty());
}

// The signal-to-noise ratio in dB of `got` against `expected` (both CD
// audio, 16-bit little-endian stereo), after the shift of at most 50 ms
// that lines them up best: decoders differ in the priming
// samples they drop at a song's start.
double AlignedSnr(const std::string& expected, const std::string& got) {
  const auto sample = [](const std::string& data, size_t frame, int channel) {
    const size_t offset = frame * 4 + static_cast<size_t>(channel) * 2;
    return static_cast<double>(
        static_cast<int16_t>(static_cast<uint8_t>(data[offset]) | static_cast<uint8_t>(data[offset + 1]) << 8));
  };
  const long frames = static_cast<long>(std::min(expected.size(), got.size()) / 4);
  const long reach = 2205;
  const auto snr = [&](long shift, long length) {
    double signal = 0, noise = 0;
    for (long f = reach; f + reach < frames && f < reach + length; ++f)
      for (int c = 0; c < 2; ++c) {
        const double want = sample(expected, static_cast<size_t>(f), c);
        const double have = sample(got, static_cast<size_t>(f + shift), c);
        signal += want * want;
        noise += (want - have) * (want - have);
      }
    return 10 * std::log10(signal / std::max(noise, 1.0));
  };
  // The shift is found on a fifth of a second, the ratio taken over all.
  long shift = 0;
  double best = -1000;
  for (long trial = -reach; trial <= reach; ++trial)
    if (const double ratio = snr(trial, 8820); ratio > best) best = ratio, shift = trial;
  return snr(shift, frames);
}

// An audio CD on an image-file drive, which takes no audio, becomes a BIN
// file of CD audio and a CUE sheet beside the image's name, whose CD-TEXT
// holds the album's and each song's title and performer; each track lasts
// as long as its song and holds the song's samples.
TEST_F(AudioCd, AnImageFileDriveGetsTheDiscAsBinAndCueWithCdText) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("sox") && lumira::test::HaveProgram("ffmpeg") &&
                          lumira::test::HaveProgram("ffprobe") && lumira::test::HaveProgram("cd-info"),
                      "sox, ffmpeg and cd-info");
  const struct {
    const char* name;
    const char* seconds;
    const char* title;
    const char* artist;
  } songs[] = {{"one.mp3", "3", "First \"Song\"", "Ann Example"}, {"two.ogg", "2", "Second Song", "Ann Example"}};
  Album album("Road Trip");
  std::vector<std::string> paths;
  for (const auto& song : songs) {
    const std::string wave = Song(std::string(song.name) + ".wav", song.seconds, "44100", "2");
    paths.push_back(dir_.file(std::string("src/") + song.name));
    lumira::test::RunProgram({"ffmpeg", "-v", "error", "-y", "-i", wave, "-metadata", std::string("title=") + song.title,
                              "-metadata", std::string("artist=") + song.artist, paths.back()});
    CFileInfo* record = album.Add(paths.back(), GetFileTypeOfPath(platform::ToDrivePath(paths.back()).c_str()));
    // The tags, as the catalogue read them.
    record->SetTitle(song.title);
    record->SetArtist(song.artist);
  }
  Questions questions;
  EXPECT_EQ(manager_.BurnAudioCD(&album, 1), 1) << questions.All();
  ASSERT_TRUE(fs::exists(dir_.path() / "disc.cue")) << questions.All();
  ASSERT_TRUE(fs::exists(dir_.path() / "disc.bin"));
  EXPECT_FALSE(fs::exists(dir_.path() / "disc.img")) << "no data image";
  EXPECT_TRUE(AudioFolderEmpty());

  int code = 0;
  const std::string info = lumira::test::RunProgram(
      {"cd-info", "--no-header", "--no-device-info", "--cue-file", dir_.file("disc.cue")}, &code, true);
  for (const char* text : {"Road Trip", "First 'Song'", "Second Song", "Ann Example"})
    EXPECT_NE(info.find(text), std::string::npos) << text << "\n" << info;

  // Each track as long as its song (within a second) and equal to what
  // ffmpeg decodes of it.
  std::ifstream bin(dir_.file("disc.bin"), std::ios::binary);
  const std::string disc((std::istreambuf_iterator<char>(bin)), std::istreambuf_iterator<char>());
  size_t at = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(songs[i].name);
    const double seconds = std::stod(lumira::test::RunProgram(
        {"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", paths[i]}));
    const std::string pcm = lumira::test::RunProgram(
        {"ffmpeg", "-v", "error", "-i", paths[i], "-f", "s16le", "-ar", "44100", "-ac", "2", "-"});
    const size_t sectors = (pcm.size() + CAudioCDProject::kSectorBytes - 1) / CAudioCDProject::kSectorBytes;
    EXPECT_NEAR(static_cast<double>(sectors) / CAudioCDProject::kSectorsPerSecond, seconds, 1.0);
    ASSERT_LE(at + pcm.size(), disc.size());
    EXPECT_GT(AlignedSnr(pcm, disc.substr(at, sectors * CAudioCDProject::kSectorBytes)), 50.0);
    at += sectors * CAudioCDProject::kSectorBytes;
  }
}

// Without any recorder the audio CD is offered as an image file: the name
// the user gives is where its CUE sheet and BIN file go.
TEST_F(AudioCd, WithoutARecorderTheAudioCdGoesToAnImageTheUserNames) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("sox"), "sox");
  Album album("Songs");
  const std::string song = Song("one.wav", "1", "44100", "2");
  album.Add(song, GetFileTypeOfPath(platform::ToDrivePath(song).c_str()));
  CBurnDvdSupport none({}, false);
  manager_.SetBurnSupport(&none);
  Questions questions(IDYES);
  lumira::test::ModalAnswers chooser(
      {lumira::test::ModalAnswers::Type(CFileDialog::kNameId, platform::ToDrivePath(dir_.file("named.cue")), IDOK)});
  EXPECT_EQ(manager_.BurnAudioCD(&album, 1), 1) << questions.All();
  EXPECT_EQ(chooser.answered, 1);
  EXPECT_NE(questions.All().find("No recorder hardware found"), std::string::npos) << questions.All();
  EXPECT_TRUE(fs::exists(dir_.path() / "named.cue"));
  EXPECT_TRUE(fs::exists(dir_.path() / "named.bin"));
  manager_.SetBurnSupport(&support_);
}

}  // namespace
