// Every encoder writes ten seconds of a 440 Hz tone, handed over in blocks
// of odd sizes, and the outside tools read the file back: codec, rate,
// channels, length, tags.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/encoders/ACMCodecs.h"
#include "audio/encoders/AudioEncoderFactory.h"
#include "audio/encoders/CEncsSetProc.h"
#include "audio/encoders/CLameMP3Encoder.h"
#include "audio/encoders/CMSAudioEncoder.h"
#include "audio/encoders/COggVorbisEncoder.h"
#include "audio/encoders/TEncoderSettings.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "thumbs/tags/CId3v2TagFile.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;
using lumira::test::TempDir;

// Runs the audio encoders end to end and has programs other than the encoders judge the files. The
// usual path is to fill a TEncoderSettings with InitEncoderSettings, adjust its area, make an
// encoder and hand both to Encode, which opens, writes in blocks and closes; RunProgram then
// returns what a tool reports. Close has to come before a tool looks at the file. The fixture
// resets the shared CEncsSetProc before each test. A few tests use no tool and check format
// records or the encoders' own counters.
constexpr int kRate = 44100;

// A stereo frame of 16-bit samples takes 2 * 2 = 4 bytes, which gives the block size of 4 and
// kRate * 4 = 176400 bytes per second. The byte counts in the tests below rest on these two
// numbers.
WAVEFORMATEX Pcm() { return WAVEFORMATEX{1, 2, kRate, kRate * 4, 4, 16, 0}; }

// The samples are interleaved, so the vector holds two values per frame and both channels carry
// the same tone. The peak of 12000 stays well inside the 16-bit range, so the cast cannot
// overflow.
std::vector<int16_t> Tone(int frames) {
  std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const auto s = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * i / kRate));
    samples[2 * static_cast<size_t>(i)] = s;
    samples[2 * static_cast<size_t>(i) + 1] = s;
  }
  return samples;
}

CFileInfo Tags() {
  CFileInfo tags;
  tags.SetTitle("Morning Tone");
  tags.SetArtist("Ann Example");
  tags.SetAlbum("Test Signals");
  tags.SetYearNumber(2021);
  tags.SetComment("made by the test");
  tags.SetGenre("Rock");
  return tags;
}

// Encodes `frames` frames of the tone in blocks of 1000, 2000, 4410, 777 ...
bool Encode(CAudioEncoder& encoder, const std::string& drivePath, TEncoderSettings& record, int frames) {
  CFileInfo tags = Tags();
  const WAVEFORMATEX format = Pcm();
  if (!encoder.Open(drivePath.c_str(), &tags, record.area, &format)) return false;
  const std::vector<int16_t> tone = Tone(frames);
  // The sizes lie below and above LAME's chunk of 1152 frames, and the last is a single frame, so
  // an encoder has to carry partial chunks from one call to the next.
  static constexpr int kBlocks[] = {1000, 2000, 4410, 777, 8192, 1};
  int done = 0;
  for (int i = 0; done < frames; ++i) {
    // One round of the six sizes is 16380 frames. Ten seconds, 441000 frames, take 26 rounds and
    // leave 15120; the fifth block of the next round is then cut from 8192 to the last 6933.
    const int n = std::min(kBlocks[i % 6], frames - done);
    // The offset counts samples, two per frame, while the length is in bytes, four per frame.
    if (!encoder.Write(tone.data() + static_cast<size_t>(done) * 2, static_cast<DWORD>(n * 4))) return false;
    done += n;
  }
  // The result of Close counts too, so a file that could not be finished is reported as a failed
  // encode.
  return encoder.Close() != FALSE;
}

// With nw=1 ffprobe leaves out the section wrappers, so the answer is plain key=value lines that
// the tests can search or compare whole.
std::string Probe(const std::string& path, const std::string& entries) {
  return RunProgram({"ffprobe", "-v", "error", "-show_entries", entries, "-of", "default=nw=1", path});
}

// Output without an equals sign gives -1, so the caller's length check fails with a number instead
// of stod throwing on missing text.
double ProbedDuration(const std::string& path) {
  const std::string text = Probe(path, "format=duration");
  const size_t at = text.find('=');
  return at == std::string::npos ? -1 : std::stod(text.substr(at + 1));
}

class AudioEncoders : public ::testing::Test {
 protected:
  void SetUp() override {
    CEncsSetProc::Get().Reset();
    RegisterId3v2TagFile();
  }
};

// Slow, about 11 s on two processors under the sanitizers: ten seconds of sound go through every
// encoder and back through ffprobe.
TEST_F(AudioEncoders, TenSecondsReadBackByTheDecoders) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffprobe"), "ffprobe");
  // A null adjust keeps the defaults from InitEncoderSettings. The lambdas capture nothing, which
  // lets them convert to the plain function pointer. The codec, channels and sample rate are what
  // ffprobe must find in the file, and they can differ from the 44100 Hz stereo source.
  struct Row {
    const char* what;
    DWORD type;
    void (*adjust)(TEncoderSettings&);
    const char* extension;
    const char* codec;
    int channels;
    int sampleRate;
    // Seconds the length may differ: one codec frame; two for MP3, whose
    // stream adds the encoder's delay and padding to whole frames.
    double slack;
  } rows[] = {
      {"wave", kEncoderWave, nullptr, "wav", "pcm_s16le", 2, 44100, 0.0001},
      {"LAME constant 192 kbit", kEncoderLame, nullptr, "mp3", "mp3", 2, 44100, 1152.0 / 44100 * 2},
      {"LAME variable with header", kEncoderLame,
       [](TEncoderSettings& r) {
         SetAreaInt(r.area, lame_area::kVbrKind, 1);
         SetAreaInt(r.area, lame_area::kVbrQuality, 2);
         SetAreaInt(r.area, lame_area::kVbrHeader, 1);
         SetAreaInt(r.area, lame_area::kMaxBitRate, 320000);
       },
       "mp3", "mp3", 2, 44100, 1152.0 / 44100 * 2},
      {"LAME mono at 22050 Hz", kEncoderLame,
       [](TEncoderSettings& r) {
         SetAreaInt(r.area, lame_area::kMode, 0);
         SetEncoderBitRate(64000, &r);
         SetAreaInt(r.area, lame_area::kSampleRate, 22050);
       },
       "mp3", "mp3", 1, 22050, 1152.0 / 22050 * 2},
      {"GOGO record through LAME", kEncoderGogo, nullptr, "mp3", "mp3", 2, 44100, 1152.0 / 44100 * 2},
      {"Ogg by bit rates", kEncoderOggVorbis, nullptr, "ogg", "vorbis", 2, 44100, 0.001},
      {"Ogg by quality", kEncoderOggVorbis,
       [](TEncoderSettings& r) {
         // The flag is written as a single byte, whereas the quality is a float and goes through
         // SetAreaFloat.
         r.area[ogg_area::kByQuality] = 1;
         SetAreaFloat(r.area, ogg_area::kQuality, 0.5f);
       },
       "ogg", "vorbis", 2, 44100, 0.001},
      {"WMA 128 kbit", kEncoderMSAudio, nullptr, "wma", "wmav2", 2, 44100, 2048.0 / 44100},
      {"ACM to PCM", kEncoderACM, nullptr, "wav", "pcm_s16le", 2, 44100, 0.0001},
      {"ACM to Microsoft ADPCM", kEncoderACM,
       [](TEncoderSettings& r) {
         // A stereo block of 2048 bytes holds 2036 frames, and 44100 * 2048 / 2036 is 44359 bytes
         // per second once the fraction is dropped.
         WAVEFORMATEX adpcm{WAVE_FORMAT_ADPCM, 2, 44100, 44359, 2048, 4, 0};
         std::memcpy(r.area + acm_area::kDestination, &adpcm, sizeof adpcm);
       },
       "wav", "adpcm_ms", 2, 44100, 2048.0 / 44100},
      {"ACM to a bare layer-3 stream", kEncoderACM,
       [](TEncoderSettings& r) { InitEncoderSettings(kEncoderACM, &r, true); }, "mp3", "mp3", 2, 22050,
       1152.0 / 22050 * 2},
  };
  TempDir dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TEncoderSettings record;
    // The defaults have to be in place before adjust runs, because it changes only some of the
    // fields.
    InitEncoderSettings(row.type, &record, false);
    if (row.adjust) row.adjust(record);
    const std::string path = dir.file(std::string(row.what) + "." + row.extension);
    std::unique_ptr<CAudioEncoder> encoder = MakeAudioEncoder(row.type);
    // The encoder gets the path in its drive form, while ffprobe below gets the native path of the
    // same file.
    ASSERT_TRUE(Encode(*encoder, platform::ToDrivePath(path), record, 10 * kRate));
    const std::string stream = Probe(path, "stream=codec_name,sample_rate,channels");
    EXPECT_NE(stream.find(std::string("codec_name=") + row.codec), std::string::npos) << stream;
    EXPECT_NE(stream.find("sample_rate=" + std::to_string(row.sampleRate)), std::string::npos) << stream;
    EXPECT_NE(stream.find("channels=" + std::to_string(row.channels)), std::string::npos) << stream;
    // For MP3 at 44100 Hz the slack is 2 * 1152 / 44100, about 0.052 s, and twice that at 22050
    // Hz. The 0.0001 s of the PCM rows is about 4 frames.
    EXPECT_NEAR(ProbedDuration(path), 10.0, row.slack);
    // Only the finished file is left in the folder.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
    // The pointer difference is the index of the row, so one file is expected after the first row
    // and eleven after the last. This needs row to be a reference into the array, and a different
    // name in each row so that no file replaces another. A temporary file left behind makes the
    // count too high.
    EXPECT_EQ(files, static_cast<size_t>(&row - rows + 1));
  }
}

// Slow, about 12 s on two processors under the sanitizers: every format the dialog offers is
// encoded and read back by ffprobe.
TEST_F(AudioEncoders, EveryFormatTheCodecDialogOffersIsWritten) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffprobe"), "ffprobe");
  TempDir dir;
  const WAVEFORMATEX source = Pcm();
  const std::vector<TACMCodec> codecs = GetACMCodecs(source);
  // Asserted before the loops, because with an empty list they would pass without checking
  // anything.
  ASSERT_EQ(codecs.size(), 3u);
  for (const TACMCodec& codec : codecs)
    for (const TACMCodecFormat& format : codec.formats) {
      SCOPED_TRACE(codec.name + ": " + format.name);
      TEncoderSettings record;
      InitEncoderSettings(kEncoderACM, &record, false);
      std::memcpy(record.area + acm_area::kDestination, &format.format, sizeof format.format);
      std::unique_ptr<CAudioEncoder> encoder = MakeAudioEncoder(kEncoderACM);
      // Every format uses the same name, so each encode replaces the file of the one before.
      const std::string path = dir.file("f.out");
      ASSERT_TRUE(Encode(*encoder, platform::ToDrivePath(path), record, kRate / 2));
      const std::string stream = Probe(path, "stream=sample_rate,channels");
      EXPECT_NE(stream.find("sample_rate=" + std::to_string(format.format.nSamplesPerSec)), std::string::npos) << stream;
      EXPECT_NE(stream.find("channels=" + std::to_string(format.format.nChannels)), std::string::npos) << stream;
      // A bare layer-3 stream has no header that announces the encoder's
      // delay and padding (about 0.08 s at 22,050 Hz).
      EXPECT_NEAR(ProbedDuration(path), 0.5, codec.tag == 0x0055 ? 0.1 : 0.06);
    }
}

TEST_F(AudioEncoders, FormatsAreCompletedFromWhatTheCodecOffers) {
  struct Row {
    WORD tag, channels;
    DWORD rate;
    MMRESULT result;
    // Layer-3 rates are the bit rate divided by 8: 160000 / 8 = 20000, and 40000 stands for 320
    // kBit/s.
    DWORD bytesPerSecond;
    // For ADPCM the block size settles the byte rate: a mono block of 256 bytes holds 500 frames,
    // and 11025 * 256 / 500 gives 5644 without the fraction.
    WORD blockAlign;
  } const rows[] = {
      // The first layer-3 format at 22,050 Hz stereo is 160 kBit/s.
      {0x0055, 2, 22050, MMSYSERR_NOERROR, 20000, 1},
      {0x0055, 2, 44100, MMSYSERR_NOERROR, 40000, 1},
      {WAVE_FORMAT_ADPCM, 2, 44100, MMSYSERR_NOERROR, 44359, 2048},
      {WAVE_FORMAT_ADPCM, 1, 11025, MMSYSERR_NOERROR, 5644, 256},
      // No mono layer-3 and no codec for PCM: the record stays as it came.
      {0x0055, 1, 22050, ACMERR_NOTPOSSIBLE, 1234, 9},
      {WAVE_FORMAT_PCM, 2, 44100, ACMERR_NOTPOSSIBLE, 1234, 9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.tag) + "/" + std::to_string(row.channels) + "/" + std::to_string(row.rate));
    // 1234 and 9 are markers. A completed record must have replaced them, and a refused one must
    // still show them.
    WAVEFORMATEX format{row.tag, row.channels, row.rate, 1234, 9, 0, 0};
    EXPECT_EQ(CompleteACMFormat(&format, row.tag, sizeof format), row.result);
    EXPECT_EQ(format.wFormatTag, row.tag);
    EXPECT_EQ(format.nChannels, row.channels);
    EXPECT_EQ(format.nSamplesPerSec, row.rate);
    EXPECT_EQ(format.nAvgBytesPerSec, row.bytesPerSecond);
    EXPECT_EQ(format.nBlockAlign, row.blockAlign);
    // Ties the two functions together: what CompleteACMFormat fills in counts as offered, and a
    // record it refused does not.
    EXPECT_EQ(IsOfferedACMFormat(format), row.result == MMSYSERR_NOERROR);
  }
  WAVEFORMATEX format{0x0055, 2, 22050, 0, 0, 0, 0};
  // A size one byte short of the structure is a bad parameter, like the null pointer below, and is
  // told apart from a format that no codec offers.
  EXPECT_EQ(CompleteACMFormat(&format, 0x0055, sizeof format - 1), MMSYSERR_INVALPARAM);
  EXPECT_EQ(CompleteACMFormat(nullptr, 0x0055, sizeof format), MMSYSERR_INVALPARAM);

  // The codec default is a layer-3 format the encoder writes as it stands.
  TEncoderSettings record;
  InitEncoderSettings(kEncoderACM, &record, true);
  WAVEFORMATEX destination{};
  // Copied out instead of cast, since the area is plain bytes and promises no alignment for a
  // WAVEFORMATEX.
  std::memcpy(&destination, record.area + acm_area::kDestination, sizeof destination);
  EXPECT_TRUE(IsOfferedACMFormat(destination));
  // 7000 bytes per second are 56 kBit/s.
  EXPECT_EQ(destination.nAvgBytesPerSec, 7000u);
}

TEST_F(AudioEncoders, TagsAsEachFormatCarriesThem) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffprobe"), "ffprobe");
  LUMIRA_REQUIRE_TOOL(HaveProgram("id3v2"), "id3v2");
  LUMIRA_REQUIRE_TOOL(HaveProgram("vorbiscomment"), "vorbiscomment");
  LUMIRA_REQUIRE_TOOL(HaveProgram("ogginfo"), "ogginfo");
  TempDir dir;
  const auto encode = [&](DWORD type, const std::string& name) {
    TEncoderSettings record;
    InitEncoderSettings(type, &record, false);
    std::unique_ptr<CAudioEncoder> encoder = MakeAudioEncoder(type);
    const std::string path = dir.file(name);
    // EXPECT is used because an ASSERT returns without a value, which a lambda that returns a
    // string does not allow. After a failed encode the path is still returned and the tag checks
    // run as well.
    EXPECT_TRUE(Encode(*encoder, platform::ToDrivePath(path), record, 2 * kRate));
    return path;
  };
  const std::string mp3 = RunProgram({"id3v2", "-l", encode(kEncoderLame, "a.mp3")});
  // Only the values are searched in the MP3 listing; the Ogg and WMA checks below include the
  // field names.
  for (const char* want : {"Morning Tone", "Ann Example", "Test Signals", "2021", "Rock"})
    EXPECT_NE(mp3.find(want), std::string::npos) << want << "\n" << mp3;

  const std::string oggPath = encode(kEncoderOggVorbis, "a.ogg");
  const std::string ogg = RunProgram({"vorbiscomment", "-l", oggPath});
  for (const char* want : {"ARTIST=Ann Example", "TITLE=Morning Tone", "ALBUM=Test Signals", "DATE=2021",
                           "DESCRIPTION=made by the test", "GENRE=Rock"})
    EXPECT_NE(ogg.find(want), std::string::npos) << want << "\n" << ogg;
  const std::string check = RunProgram({"ogginfo", oggPath}, nullptr, true);
  // The search is case-sensitive, so each spelling needs its own check.
  EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;
  EXPECT_EQ(check.find("Warning"), std::string::npos) << check;

  const std::string wma = RunProgram({"ffprobe", "-v", "error", "-show_format", encode(kEncoderMSAudio, "a.wma")});
  for (const char* want : {"title=Morning Tone", "artist=Ann Example", "album=Test Signals", "date=2021",
                           "comment=made by the test"})
    EXPECT_NE(wma.find(want), std::string::npos) << want << "\n" << wma;
}

TEST_F(AudioEncoders, TwoOggFilesGetDifferentSerials) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ogginfo"), "ogginfo");
  TempDir dir;
  std::string serials[2];
  for (int i = 0; i < 2; ++i) {
    TEncoderSettings record;
    InitEncoderSettings(kEncoderOggVorbis, &record, false);
    // Each file gets a new encoder object, so the serial has to differ between objects and not
    // just between two files of one encoder.
    COggVorbisEncoder encoder;
    const std::string path = dir.file("s" + std::to_string(i) + ".ogg");
    ASSERT_TRUE(Encode(encoder, platform::ToDrivePath(path), record, 1000));
    const std::string info = RunProgram({"ogginfo", path});
    const size_t at = info.find("serial");
    ASSERT_NE(at, std::string::npos) << info;
    // Cuts from the word to the end of its line. The rest of the output can name the file, and
    // s0.ogg and s1.ogg would differ even if the serials were equal.
    serials[i] = info.substr(at, info.find('\n', at) - at);
  }
  EXPECT_NE(serials[0], serials[1]);
}

TEST_F(AudioEncoders, VariableRateHeaderGivesTheLength) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffmpeg"), "ffmpeg");
  TempDir dir;
  TEncoderSettings record;
  InitEncoderSettings(kEncoderLame, &record, false);
  SetAreaInt(record.area, lame_area::kVbrKind, 1);
  SetAreaInt(record.area, lame_area::kVbrQuality, 4);
  SetAreaInt(record.area, lame_area::kVbrHeader, 1);
  CLameMP3Encoder encoder;
  const std::string path = dir.file("v.mp3");
  CFileInfo none;
  const WAVEFORMATEX format = Pcm();
  ASSERT_TRUE(encoder.Open(platform::ToDrivePath(path).c_str(), &none, record.area, &format));
  const std::vector<int16_t> tone = Tone(10 * kRate);
  // The whole tone goes in with one call. The vector counts 16-bit samples, hence the factor 2 to
  // get bytes.
  ASSERT_TRUE(encoder.Write(tone.data(), static_cast<DWORD>(tone.size() * 2)));
  ASSERT_TRUE(encoder.Close());
  const std::string bytes = TempDir::read(path);
  // Either word can mark the header frame of an MP3 stream, so both are accepted.
  EXPECT_TRUE(bytes.find("Xing") != std::string::npos || bytes.find("Info") != std::string::npos);
  EXPECT_NE(bytes.find("LAME"), std::string::npos);
  // FFmpeg takes the encoder's delay and padding from the header and
  // decodes exactly the samples that were written.
  const std::string pcm = RunProgram({"ffmpeg", "-v", "error", "-i", path, "-f", "s16le", "-ac", "2", "-"});
  // 441000 frames of 4 bytes make 1764000 bytes. One frame of padding left in the decoded sound
  // would already fail.
  EXPECT_EQ(pcm.size(), 10u * kRate * 4);
}

TEST_F(AudioEncoders, TheChosenMp3BitRateIsTheFilesRate) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("ffprobe"), "ffprobe");
  TempDir dir;
  for (DWORD rate : {128000u, 192000u, 64000u}) {
    SCOPED_TRACE(rate);
    TEncoderSettings record;
    InitEncoderSettings(kEncoderLame, &record, false);
    SetEncoderBitRate(rate, &record);
    // Read back before encoding, so a rate the record does not keep is told apart from one the
    // encoder does not follow.
    ASSERT_EQ(GetEncoderBitRate(&record), rate);
    const std::string path = dir.file("rate" + std::to_string(rate) + ".mp3");
    std::unique_ptr<CAudioEncoder> encoder = MakeAudioEncoder(kEncoderLame);
    ASSERT_TRUE(Encode(*encoder, platform::ToDrivePath(path), record, 2 * kRate));
    // The whole answer is compared, newline included, so a rate that is only close, or a second
    // stream, fails.
    EXPECT_EQ(Probe(path, "stream=bit_rate"), "bit_rate=" + std::to_string(rate) + "\n");
  }
}

TEST_F(AudioEncoders, LameBuffersPartialChunks) {
  TempDir dir;
  TEncoderSettings record;
  InitEncoderSettings(kEncoderLame, &record, false);
  CLameMP3Encoder encoder;
  CFileInfo none;
  const WAVEFORMATEX format = Pcm();
  ASSERT_TRUE(encoder.Open(platform::ToDrivePath(dir.file("c.mp3")).c_str(), &none, record.area, &format));
  ASSERT_EQ(encoder.GetSamplesPerChunk(), 1152);
  const std::vector<int16_t> tone = Tone(3000);
  ASSERT_TRUE(encoder.Write(tone.data(), 1000 * 4));
  // 1000 frames do not fill a chunk of 1152, so all of them wait in the buffer.
  EXPECT_EQ(encoder.GetBufferedFrames(), 1000);
  // The pointer moves on by 2000 samples, which are the 1000 frames already written.
  ASSERT_TRUE(encoder.Write(tone.data() + 2000, 2000 * 4));
  // 1000 + 2000 frames fill two chunks, 2304 frames, and leave 696.
  EXPECT_EQ(encoder.GetBufferedFrames(), 696);
  // Counts the input, 3000 frames of 4 bytes, including the frames still waiting in the buffer.
  EXPECT_EQ(encoder.GetByteCount(), 12000u);
  EXPECT_TRUE(encoder.Close());
}

TEST_F(AudioEncoders, OggAnalysesInBlocksOf1024AndWmaCountsTime) {
  TempDir dir;
  const WAVEFORMATEX format = Pcm();
  const std::vector<int16_t> tone = Tone(17640 / 4);
  TEncoderSettings ogg;
  InitEncoderSettings(kEncoderOggVorbis, &ogg, false);
  COggVorbisEncoder vorbis;
  // No tag record is passed here, so Open has to work without one.
  ASSERT_TRUE(vorbis.Open(platform::ToDrivePath(dir.file("b.ogg")).c_str(), nullptr, ogg.area, &format));
  ASSERT_TRUE(vorbis.Write(tone.data(), 1500 * 4));
  // 1500 frames are one block of 1024 and a rest of 476, which is analysed at once and not held
  // for the next Write.
  EXPECT_EQ(vorbis.GetLastAnalysisFrames(), 476);
  EXPECT_TRUE(vorbis.Close());

  TEncoderSettings wma;
  InitEncoderSettings(kEncoderMSAudio, &wma, false);
  CMSAudioEncoder windowsMedia;
  ASSERT_TRUE(windowsMedia.Open(platform::ToDrivePath(dir.file("b.wma")).c_str(), nullptr, wma.area, &format));
  ASSERT_TRUE(windowsMedia.Write(tone.data(), 17640));
  // Time runs in units of 100 ns: 17640 of 176400 bytes per second are 0.1 s, or 1000000 units.
  EXPECT_EQ(windowsMedia.GetTime(), 1000000);
  ASSERT_TRUE(windowsMedia.Write(tone.data(), 1));
  // One byte is worth 10000000 / 176400, about 56.7 units, which must come out as 57 and not be
  // cut to 56.
  EXPECT_EQ(windowsMedia.GetTime(), 1000057);
  EXPECT_TRUE(windowsMedia.Close());
}

TEST_F(AudioEncoders, EmptyWaveIsAHeaderThatSoxReads) {
  LUMIRA_REQUIRE_TOOL(HaveProgram("soxi"), "soxi");
  TempDir dir;
  TEncoderSettings record;
  InitEncoderSettings(kEncoderWave, &record, false);
  std::unique_ptr<CAudioEncoder> encoder = MakeAudioEncoder(kEncoderWave);
  const std::string path = dir.file("empty.wav");
  const WAVEFORMATEX format = Pcm();
  ASSERT_TRUE(encoder->Open(platform::ToDrivePath(path).c_str(), nullptr, record.area, &format));
  ASSERT_TRUE(encoder->Close());
  // 12 bytes of RIFF header, 8 + 18 for the format chunk and 8 for the head of the empty data
  // chunk make 46.
  EXPECT_EQ(std::filesystem::file_size(path), 46u);
  // Starts at a value other than 0, so a run that sets no exit code cannot pass for a success.
  int code = -1;
  const std::string info = RunProgram({"soxi", path}, &code, true);
  EXPECT_EQ(code, 0) << info;
  EXPECT_NE(info.find("44100"), std::string::npos) << info;
}

}  // namespace
