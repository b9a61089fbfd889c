// A mix the caller renders goes into one file: every frame it gave, in
// order, up to where its sound ended, tagged from the first song; Cancel on
// the waiting box or Escape leaves nothing behind, and a render that gives nothing or
// a list without a song makes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/convert/RegisterConversionService.h"
#include "audio/encoders/TEncoderSettings.h"
#include "audio/files/RegisterACMFileReader.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "audio/convert/IConversionService.h"
#include "platform/base/CUserInterfaceCallback.h"
#include "platform/files/PathConversion.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "tests/fileinfo/info/QuietWave.h"
#include "tests/support/TempDir.h"

namespace {

// The left channel of a WAVE file's data chunk.
std::vector<int16_t> ExportMixLeft(const std::string& path) {
  // Reads the whole file into memory, then walks its chunks until it meets the data chunk; a file
  // without one gives an empty vector.
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The first chunk follows the 12 bytes of the RIFF header. Each chunk has an 8-byte head, four
  // letters of name and then the size of its body, so the loop needs 8 bytes left to go on.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      std::vector<int16_t> left;
      // A frame is 4 bytes, two 16-bit channels, of which the first is kept. The loop stops at the
      // chunk's end or the file's end, whichever comes first, so that a size larger than the file
      // is not read past the buffer.
      for (size_t i = at + 8; i + 4 <= bytes.size() && i + 4 <= at + 8 + size; i += 4) {
        int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + i, 2);
        left.push_back(sample);
      }
      return left;
    }
    // A body of odd size is followed by one pad byte: a 5-byte body moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return {};
}

// The left sample of frame `i` of the rendered sound.
int16_t RampSample(uint32_t i) { return static_cast<int16_t>((i % 200) * 50 - 5000); }

class ExportMixProgress : public CUserInterfaceCallback {
 public:
  explicit ExportMixProgress(bool cancel) : m_cancel(cancel) {}
  void SetPosition(int position) override { last = position; }
  BOOL Continue() override { return m_cancel ? FALSE : TRUE; }
  // Starts below any real position, so a value of 0 or more at the end shows that SetPosition was
  // called.
  int last = -1;

 private:
  bool m_cancel;
};

TEST(ExportMix, TheRenderedSoundGoesIntoOneFileUntilItEnds) {
  RegisterACMFileReader();
  RegisterConversionService(true);
  lumira::test::TempDir dir;
  WriteQuietWave(dir.file("first.wav"), 4410);
  dir.write("photo.jpg", "not a song");
  const struct {
    const char* what;
    std::vector<std::string> files;
    uint32_t frames;  // what the render gives before its sound ends
    bool cancel;
    bool escape;
    bool made;
  } rows[] = {
      {"a photo and a song", {"photo.jpg", "first.wav"}, 60001, false, false, true},
      {"cancelled on the waiting box", {"first.wav"}, 300000, true, false, false},
      {"Escape held down", {"first.wav"}, 300000, false, true, false},
      {"a render that gives nothing", {"first.wav"}, 0, false, false, false},
      {"no song", {"photo.jpg"}, 60001, false, false, false},
  };
  int number = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets a folder of its own, so files from one row cannot show up in the listing of
    // the next.
    const std::string folder = dir.file("out-" + std::to_string(++number));
    std::filesystem::create_directories(folder);
    CFileInfoArray records;
    for (const std::string& file : row.files) {
      auto* record = new CFileInfo;
      const std::string path = platform::ToDrivePath(dir.file(file));
      record->SetPath(path.c_str());
      record->SetType(GetFileTypeOfExtension(path.c_str()));
      records.Add(record);
    }
    // Lives outside the lambda so that each call goes on with the frame after the last one given.
    uint32_t given = 0;
    // Returns the bytes it could not fill: 0 while the sound lasts, more at its end. With 60001
    // frames and buffers of 4000 bytes, 60 calls would return 0 and the next would fill one frame
    // and return 3996.
    const IConversionService::MixRender render = [&](void* buffer, DWORD bytes) -> DWORD {
      auto* out = static_cast<int16_t*>(buffer);
      DWORD filled = 0;
      for (; filled + 4 <= bytes && given < row.frames; filled += 4, ++given) {
        // filled counts bytes and out is indexed in 16-bit samples, so half of filled is the left
        // sample and the one after it the right.
        out[filled / 2] = RampSample(given);
        out[filled / 2 + 1] = 0;
      }
      return bytes - filled;
    };
    ExportMixProgress progress(row.cancel);
    std::string made;
    // The key goes down before the call and comes up after it, so the next row does not start with
    // Escape held.
    if (row.escape) lumira::user::InjectKey(VK_ESCAPE, true);
    EXPECT_EQ(GetConversionService()->ExportMix(records, render, kEncoderWave, 1411200,
                                                platform::ToDrivePath(folder).c_str(), "mix", &progress, made),
              row.made);
    if (row.escape) lumira::user::InjectKey(VK_ESCAPE, false);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
    if (!row.made) {
      EXPECT_TRUE(left.empty()) << "no file and no temporary file stay";
      EXPECT_TRUE(made.empty());
      continue;
    }
    EXPECT_EQ(left, std::vector<std::string>{"mix.wav"});
    std::string linux;
    ASSERT_TRUE(platform::ToLinuxPath(made, linux)) << made;
    const std::vector<int16_t> samples = ExportMixLeft(linux);
    std::vector<int16_t> expected;
    // The ramp climbs from -5000 to 4950 in steps of 50 and starts again after 200 frames, so
    // swapped neighbours differ in value. A lost or repeated stretch of whole ramps would only
    // change the count, which is compared first.
    for (uint32_t i = 0; i < row.frames; ++i) expected.push_back(RampSample(i));
    ASSERT_EQ(samples.size(), expected.size());
    EXPECT_TRUE(samples == expected) << "every frame in order, none after the end";
    EXPECT_GE(progress.last, 0) << "the waiting box advanced";
  }
  RegisterConversionService(false);
}

}  // namespace
