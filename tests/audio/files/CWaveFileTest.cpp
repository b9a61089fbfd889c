// The WAV reader: forged headers refused, float delivered as 16 bits, the
// header quirks it corrects and the reads at the end of the data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/files/CWaveFile.h"
#include "platform/files/PathConversion.h"
#include "platform/media/Acm.h"
#include "tests/audio/files/WaveBytes.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::FmtBody;
using lumira::test::PutLe;
using lumira::test::RiffFile;
using lumira::test::TempDir;

std::string Samples16(const std::vector<int16_t>& samples) {
  std::string out;
  // The cast keeps the bit pattern of negative samples, so -1 is written as FF FF, low byte first.
  for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  return out;
}

std::string Floats(const std::vector<float>& samples) {
  std::string out(samples.size() * 4, '\0');
  // Copies the floats as they lie in memory, which matches the file format on a little-endian
  // host.
  std::memcpy(out.data(), samples.data(), out.size());
  return out;
}

// A recording cut off: the RIFF and "data" sizes claim 2 GiB.
std::string CutOff(std::string file) {
  const std::string huge("\xff\xff\xff\x7f", 4);
  file.replace(4, 4, huge);
  // Takes the first "data" in the file and skips its 4 letters to reach the size field. The file
  // must have such a chunk, and the same letters must not occur before it.
  file.replace(file.find("data") + 4, 4, huge);
  return file;
}

// Opens the file on construction and keeps the result for the test to check. `path` is declared
// before `file` because members are initialised in that order and `file` is built from its
// characters.
struct OpenWave {
  explicit OpenWave(const std::string& linuxPath) : path(platform::ToDrivePath(linuxPath)), file(path.c_str()) {
    result = file.Open(nullptr, 0, 0);
  }
  std::string path;
  CWaveFile file;
  int result;
};

TEST(CWaveFile, RefusesForgedHeaders) {
  const std::string pcm = FmtBody(1, 2, 44100, 4, 16);
  const std::string data(400, '\x11');
  // 14 bytes end just before the bits-per-sample field.
  std::string shortFmt = pcm.substr(0, 14);
  std::string adpcmNoExtra = FmtBody(2, 1, 22050, 256, 4);
  std::string adpcmHugeExtra = adpcmNoExtra;
  // The chunk grows to 18 bytes, but its extra-size field claims 60000 more that are not there.
  PutLe(adpcmHugeExtra, 60000, 2);
  std::string riffOnly = "RIFF";
  // The RIFF size promises a 4-byte form type, but the file ends after 8 bytes.
  PutLe(riffOnly, 4, 4);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"not RIFF", "RIFX" + RiffFile({{"fmt ", pcm}, {"data", data}}).substr(4)},
      {"RIFF but AVI", RiffFile({{"fmt ", pcm}, {"data", data}}, "AVI ")},
      {"RIFF cut inside its form type", riffOnly},
      {"no fmt chunk", RiffFile({{"data", data}})},
      {"fmt shorter than 16 bytes", RiffFile({{"fmt ", shortFmt}, {"data", data}})},
      {"no data chunk", RiffFile({{"fmt ", pcm}})},
      {"no channels", RiffFile({{"fmt ", FmtBody(1, 0, 44100, 4, 16)}, {"data", data}})},
      {"zero block alignment", RiffFile({{"fmt ", FmtBody(1, 2, 44100, 0, 16)}, {"data", data}})},
      {"zero sample rate", RiffFile({{"fmt ", FmtBody(1, 2, 0, 4, 16)}, {"data", data}})},
      {"codec without its size field", RiffFile({{"fmt ", adpcmNoExtra}, {"data", data}})},
      {"codec extra bytes past the chunk", RiffFile({{"fmt ", adpcmHugeExtra}, {"data", data}})},
  };
  TempDir dir;
  for (const auto& c : cases) {
    OpenWave wave(dir.write("forged.wav", c.bytes));
    EXPECT_EQ(wave.result, CQZFile::kErrorOpen) << c.what;
    // A refused file must not expose a half-read header: there is no format and the length is 0.
    EXPECT_EQ(wave.file.GetFormat(), nullptr) << c.what;
    EXPECT_EQ(wave.file.GetLength(), 0u) << c.what;
  }
  OpenWave missing(dir.file("missing.wav"));
  EXPECT_EQ(missing.result, CQZFile::kErrorOpen);
}

TEST(CWaveFile, DeliversFloatAs16Bits) {
  TempDir dir;
  // The values cover full scale, half scale, overload and near silence. At a scale of 32768, 1.0
  // would be 32768 and is limited to 32767, 2.0 and -3.0 stop at the ends of the range, and 1e-6
  // gives about 0.03, which becomes 0.
  const std::vector<float> samples = {1.0f, -1.0f, 0.5f, -0.5f, 2.0f, -3.0f, 0.0f, 1e-6f};
  OpenWave wave(dir.write("float.wav", RiffFile({{"fmt ", FmtBody(3, 2, 44100, 8, 32)}, {"data", Floats(samples)}})));
  ASSERT_EQ(wave.result, 0);
  const WAVEFORMATEX* format = wave.file.GetFormat();
  EXPECT_EQ(format->wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(format->wBitsPerSample, 16);
  EXPECT_EQ(format->nBlockAlign, 4);
  // Length and block alignment describe what is delivered, not what is stored: 8 samples take 32
  // bytes in the file and 16 here.
  EXPECT_EQ(wave.file.GetLength(), samples.size() * 2);
  std::vector<int16_t> out(samples.size());
  ASSERT_EQ(wave.file.Read(0, static_cast<DWORD>(out.size() * 2), out.data()), out.size() * 2);
  EXPECT_EQ(out, (std::vector<int16_t>{32767, -32768, 16384, -16384, 32767, -32768, 0, 0}));
  // A read that starts inside the stream seeks to twice its position in the file.
  int16_t third[2];
  ASSERT_EQ(wave.file.Read(4, 4, third), 4u);
  // Byte 4 of the delivered stream is the third sample, 0.5 in the source.
  EXPECT_EQ(third[0], 16384);
}

TEST(CWaveFile, HeaderQuirks) {
  TempDir dir;
  // 400 samples are 200 stereo frames, 800 bytes.
  const std::string data = Samples16(std::vector<int16_t>(400, 7));
  // "fact" counts frames. 100 of them limit the length to 400 bytes, while 1000 would need 4000
  // bytes, more than the data holds, and so have no effect.
  std::string fact100, fact1000;
  PutLe(fact100, 100, 4);
  PutLe(fact1000, 1000, 4);
  // Builds the 40-byte extensible form: 16 bytes of basic fields, the extra size 22, the valid
  // bits, the channel mask and a 16-byte sub-format.
  std::string extensible = FmtBody(0xFFFE, 2, 44100, 8, 32);
  PutLe(extensible, 22, 2);
  PutLe(extensible, 32, 2);
  PutLe(extensible, 3, 4);
  PutLe(extensible, 3, 2);  // float sub-format
  // Filler in place of the usual rest of the sub-format identifier, so the row passes only if the
  // first two bytes decide. Its 800 bytes of float are delivered as 400 bytes of 16-bit PCM.
  extensible += std::string(14, '\x01');
  const struct {
    const char* what;
    std::string bytes;
    DWORD length;
    WORD blockAlign;
    WORD tag;
  } cases[] = {
      {"stereo 16-bit saying block 2", RiffFile({{"fmt ", FmtBody(1, 2, 44100, 2, 16)}, {"data", data}}), 800, 4, 1},
      {"fact shorter than data limits", RiffFile({{"fmt ", FmtBody(1, 2, 44100, 4, 16)}, {"fact", fact100}, {"data", data}}),
       400, 4, 1},
      {"fact longer than data ignored",
       RiffFile({{"fmt ", FmtBody(1, 2, 44100, 4, 16)}, {"fact", fact1000}, {"data", data}}), 800, 4, 1},
      {"sizes claiming more than the file", CutOff(RiffFile({{"fmt ", FmtBody(1, 2, 44100, 4, 16)}, {"data", data}})),
       800, 4, 1},
      {"extensible float read as float", RiffFile({{"fmt ", extensible}, {"data", data}}), 400, 4, 1},
  };
  for (const auto& c : cases) {
    OpenWave wave(dir.write("quirk.wav", c.bytes));
    ASSERT_EQ(wave.result, 0) << c.what;
    EXPECT_EQ(wave.file.GetLength(), c.length) << c.what;
    EXPECT_EQ(wave.file.GetFormat()->nBlockAlign, c.blockAlign) << c.what;
    EXPECT_EQ(wave.file.GetFormat()->wFormatTag, c.tag) << c.what;
  }
}

TEST(CWaveFile, ReadsAtTheEnd) {
  TempDir dir;
  std::vector<int16_t> samples(1000);
  // Each sample holds its own index, so a value read back tells its position: byte 1990 is sample
  // 995.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i);
  OpenWave wave(dir.write("end.wav", RiffFile({{"fmt ", FmtBody(1, 2, 44100, 4, 16)}, {"data", Samples16(samples)}})));
  ASSERT_EQ(wave.result, 0);
  EXPECT_EQ(wave.file.GetKind(), CQZFile::kWave);
  EXPECT_EQ(wave.file.GetBlockSize(), 4u);
  EXPECT_DOUBLE_EQ(wave.file.GetBitRate(), 44100 * 4 * 8.0);
  // The fill value is not zero, so the zeros found later must come from the read itself.
  std::vector<BYTE> out(1000, 0xAB);
  // Only 10 of the 2000 bytes remain at this position. The count returned is 10, and the rest of
  // the requested 1000 bytes is cleared.
  ASSERT_EQ(wave.file.Read(1990, 1000, out.data()), 10u);
  int16_t first;
  std::memcpy(&first, out.data(), 2);
  EXPECT_EQ(first, 995);
  EXPECT_TRUE(std::all_of(out.begin() + 10, out.end(), [](BYTE b) { return b == 0; }));
  std::fill(out.begin(), out.end(), 0xAB);
  EXPECT_EQ(wave.file.Read(2000, 1000, out.data()), 0u);
  // A read at the very end returns 0 without clearing the buffer, unlike the partial read above.
  EXPECT_EQ(out[0], 0xAB);
  EXPECT_EQ(wave.file.Read(0, 4, nullptr), 0u);
}

// The file is never opened here: queries, reads and repeated closing must all work without a
// stream, and the path must survive Close.
TEST(CWaveFile, LifecycleAroundClose) {
  const char* path = "C:\\nowhere\\a.wav";
  CWaveFile fresh(path);
  EXPECT_EQ(fresh.GetLength(), 0u);
  EXPECT_FALSE(fresh.ReadTags(nullptr));
  EXPECT_EQ(fresh.GetReserved(), 0);
  fresh.Close();
  fresh.Close();
  EXPECT_STREQ(fresh.GetPath(), path);
  BYTE out[4];
  EXPECT_EQ(fresh.Read(0, 4, out), 0u);
}

}  // namespace
