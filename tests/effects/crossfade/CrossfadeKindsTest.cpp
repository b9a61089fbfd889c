// The crossfade kinds, byte for byte on small frames, and against an
// independent numpy reference on random frames.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "effects/crossfade/CVCFAlphaCut.h"
#include "effects/crossfade/CVCFAlphaSmooth.h"
#include "effects/crossfade/CVCFBlackCut.h"
#include "effects/crossfade/CVCFFade.h"
#include "platform/files/PathConversion.h"
#include "tests/effects/crossfade/CrossfadeFrames.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::PackedDib;
using lumira::test::TempDir;

// Every byte its own value, padding included.
PackedDib Pattern(int w, int h, int seed) {
  PackedDib f(w, h);
  // 37 is odd, so the values repeat only after 256 bytes, and a 3 x 3 frame has just 36 with its
  // padding.
  for (size_t i = 0; i < f.pixelBytes(); ++i) f.pixels()[i] = static_cast<uint8_t>(i * 37 + seed);
  return f;
}

// A wipe over the map `values` (3 x 3), written beside the test.
template <typename Wipe>
std::unique_ptr<Wipe> MakeWipe(const TempDir& dir, const std::vector<uint8_t>& values, int w, int h,
                               std::vector<const char*> settings = {}) {
  // Every call overwrites the same map.bmp in the folder, so two wipes with different maps need
  // separate folders if both are to find their own file.
  lumira::test::WriteMapBmp(dir.file("map.bmp"), w, h, values);
  auto wipe = std::make_unique<Wipe>();
  wipe->SetFolder(platform::ToDrivePath(dir.path().string()) + "\\");
  // The attributes are name and value pairs closed by a null pointer. The file comes first and the
  // caller's settings follow; the list is a copy, so the caller's own vector is not changed.
  settings.insert(settings.begin(), {"File", "map.bmp"});
  settings.push_back(nullptr);
  wipe->ParseAttributes(settings.data());
  return wipe;
}

TEST(CrossfadeKinds, PlainBlendsGiveTheirBytes) {
  const PackedDib target = Pattern(3, 3, 11), other = Pattern(3, 3, 200);
  struct Case {
    const char* what;
    bool blackCut;
    int progress;
    // The expected byte from the target's and the other's byte.
    int (*expect)(int t, int o);
  };
  // X_Fade cuts each term before adding: two bytes of 255 at progress 100 give 99 + 154 = 253,
  // while one division of the sum would give 254. BlackCut rounds instead, so at 1/256 a byte of
  // 127 becomes 0 and one of 128 becomes 1. Its weight of 144 at progress 200 is twice the 72
  // steps past 128.
  const Case cases[] = {
      {"X_Fade at 255 keeps the target, a little darker", false, 255, [](int t, int) { return t * 255 / 256; }},
      {"X_Fade at 0 gives the other, a little darker", false, 0, [](int, int o) { return o * 255 / 256; }},
      {"X_Fade at 100 weighs both, each term cut", false, 100,
       [](int t, int o) { return t * 100 / 256 + o * 155 / 256; }},
      {"BlackCut at 127 is the other at 1/256", true, 127, [](int, int o) { return (o + 128) / 256; }},
      {"BlackCut at 128 is black", true, 128, [](int, int) { return 0; }},
      {"BlackCut at 200 is the target at 144/256", true, 200, [](int t, int) { return (t * 144 + 128) / 256; }},
  };
  for (const Case& c : cases) {
    // Mix writes its result into the first picture, so each case starts from a fresh copy of the
    // target.
    PackedDib out = target;
    std::unique_ptr<IVideoCrossfade> kind;
    if (c.blackCut)
      kind = std::make_unique<CVCFBlackCut>();
    else
      kind = std::make_unique<CVCFFade>();
    kind->Mix(out.dib(), reinterpret_cast<const BITMAPINFOHEADER*>(other.bytes.data()), c.progress);
    // The loop covers the padding too, so the kinds must blend those bytes like any others.
    for (size_t i = 0; i < out.pixelBytes(); ++i)
      ASSERT_EQ(out.pixels()[i], c.expect(target.pixels()[i], other.pixels()[i])) << c.what << ", byte " << i;
  }
}

// Widths 3 and 4 both give rows of 12 bytes, so the two buffers are equally large and only the
// header tells the pictures apart. The maps match the target's size, which leaves the other
// picture as the only mismatch.
TEST(CrossfadeKinds, PicturesOfDifferentSizesStayAsTheyWere) {
  TempDir dir;
  PackedDib target = Pattern(3, 3, 1);
  PackedDib other = Pattern(4, 3, 2);
  std::vector<std::unique_ptr<IVideoCrossfade>> kinds;
  kinds.push_back(std::make_unique<CVCFFade>());
  kinds.push_back(std::make_unique<CVCFBlackCut>());
  kinds.push_back(MakeWipe<CVCFAlphaCut>(dir, std::vector<uint8_t>(9, 7), 3, 3));
  kinds.push_back(MakeWipe<CVCFAlphaSmooth>(dir, std::vector<uint8_t>(9, 7), 3, 3));
  for (auto& kind : kinds) {
    const std::vector<uint8_t> before = target.bytes;
    kind->Mix(target.dib(), other.dib(), 40);
    EXPECT_EQ(target.bytes, before);
  }
}

TEST(CrossfadeKinds, WipesFollowTheirMap) {
  TempDir dir;
  const std::vector<uint8_t> map = {0, 1, 2, 50, 100, 128, 200, 254, 255};
  PackedDib target(3, 3), other(3, 3);
  // Flat pictures of 200 and 60 show at a glance which one a pixel came from, and 0 is left to
  // mean the black border.
  target.Fill(200);
  other.Fill(60);
  struct Case {
    const char* what;
    bool smooth;
    int progress;
    std::vector<const char*> settings;
    std::vector<int> expected;  // the byte of each pixel, in map order
  };
  // In the hard wipe a map value equal to the progress still belongs to the target: at 128 the
  // pixel with 128 keeps 200 and the one with 200 takes 60. With a border, the pixels whose map
  // value lies close to the progress turn black instead.
  const Case cases[] = {
      {"hard, border 0, progress 0: alpha 0 keeps the target", false, 0, {}, {200, 60, 60, 60, 60, 60, 60, 60, 60}},
      {"hard, progress 128", false, 128, {}, {200, 200, 200, 200, 200, 200, 60, 60, 60}},
      {"hard, border 10 around 100 is black", false, 100, {"Border", "10"}, {200, 200, 200, 200, 0, 60, 60, 60, 60}},
      {"soft at 0: every pixel takes the other", true, 0, {}, {60, 60, 60, 60, 60, 60, 60, 60, 60}},
      {"soft at 255: every pixel keeps the target", true, 255, {}, {200, 200, 200, 200, 200, 200, 200, 200, 200}},
      {"soft, border 5 around 255 is black", true, 255, {"Border", "5"}, {200, 200, 200, 200, 200, 200, 200, 0, 0}},
  };
  for (const Case& c : cases) {
    PackedDib out = target;
    std::unique_ptr<CVCFAlphaBmp> wipe;
    if (c.smooth)
      wipe = MakeWipe<CVCFAlphaSmooth>(dir, map, 3, 3, c.settings);
    else
      wipe = MakeWipe<CVCFAlphaCut>(dir, map, 3, 3, c.settings);
    wipe->Mix(out.dib(), other.dib(), c.progress);
    // Rows are reached through the stride of 12, which steps over the padding. Map and frame count
    // rows in the same direction, so expected can be read in map order.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        for (int b = 0; b < 3; ++b)
          ASSERT_EQ(out.pixels()[y * out.stride + 3 * x + b], c.expected[static_cast<size_t>(y * 3 + x)])
              << c.what << ", pixel " << x << "," << y;
  }
}

TEST(CrossfadeKinds, SoftWipeStagesRunFromZeroToTheTop) {
  // The table gives a stage for each map value. At progress 0 every stage is 0; at 255 the stages
  // run from 255 for map value 0 down to 253 for map value 255, so the top is not reached
  // everywhere.
  const auto none = CVCFAlphaSmooth::StageTable(0);
  const auto full = CVCFAlphaSmooth::StageTable(255);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(none[i], 0);
    EXPECT_GE(full[i], 253);
  }
  EXPECT_EQ(full[255], 253);
  EXPECT_EQ(full[0], 255);
  // Low map values reach their stage first.
  const auto half = CVCFAlphaSmooth::StageTable(128);
  for (int i = 1; i < 256; ++i) EXPECT_LE(half[i], half[i - 1]);
}

TEST(CrossfadeKinds, WipeWithoutItsMapLeavesTheTarget) {
  TempDir dir;
  lumira::test::WriteMapBmp(dir.file("colour.bmp"), 3, 3, std::vector<uint8_t>(9, 9), 24);
  // Three ways to end up without a usable map: no such file, a 24-bit file, and an empty name. The
  // two patterns differ in every byte, so any blending would show.
  for (const char* file : {"missing.bmp", "colour.bmp", ""}) {
    CVCFAlphaCut wipe;
    wipe.SetFolder(platform::ToDrivePath(dir.path().string()) + "\\");
    const char* attributes[] = {"File", file, nullptr};
    wipe.ParseAttributes(attributes);
    PackedDib target = Pattern(3, 3, 5), other = Pattern(3, 3, 9);
    const std::vector<uint8_t> before = target.bytes;
    wipe.Mix(target.dib(), other.dib(), 100);
    EXPECT_EQ(target.bytes, before) << file;
  }
}

// ---------------------------------------------------------- the reference

bool HaveNumpy() {
  // Starting at -1 means that a run which never reports a status counts as numpy being absent.
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", "import numpy"}, &status);
  return status == 0;
}

// Writes bare pixels without a header, which is why the reference is given width and height as
// arguments.
void WriteRaw(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Slow, about 20 s on two processors under the sanitizers: Python with numpy computes the reference
// of every kind.
TEST(CrossfadeKinds, AgreeWithTheReferenceOnRandomFrames) {
  if (!HaveNumpy()) GTEST_SKIP() << "numpy is not installed";
  // A width of 64 needs no padding in either the frames (192 bytes a row) or the map, so the raw
  // files hold pixels only. Keep the width a multiple of four.
  constexpr int kWidth = 64, kHeight = 48;
  // The fixed seed gives the same frames on every run, so a failure can be repeated.
  std::mt19937 random(104);
  std::uniform_int_distribution<int> byte(0, 255);
  PackedDib target(kWidth, kHeight), other(kWidth, kHeight);
  for (size_t i = 0; i < target.pixelBytes(); ++i) {
    target.pixels()[i] = static_cast<uint8_t>(byte(random));
    other.pixels()[i] = static_cast<uint8_t>(byte(random));
  }
  std::vector<uint8_t> map(static_cast<size_t>(kWidth) * kHeight);
  for (uint8_t& value : map) value = static_cast<uint8_t>(byte(random));
  TempDir dir;
  WriteRaw(dir.file("target.raw"), target.pixels(), target.pixelBytes());
  WriteRaw(dir.file("other.raw"), other.pixels(), other.pixelBytes());
  WriteRaw(dir.file("map.raw"), map.data(), map.size());
  struct Case {
    const char* kind;
    std::vector<const char*> settings;  // as the reference takes them
    std::vector<const char*> attributes;
  };
  // The reference takes its settings by position, the wipes by name: Low, High, SrcEnd, DstStart,
  // Border. Where a wipe's attributes are empty, its built-in defaults must match the numbers
  // given to the reference, such as a border of 0 or 96, 152, 152, 96, 0.
  const Case cases[] = {
      {"fade", {}, {}},
      {"blackcut", {}, {}},
      {"alphacut", {"0"}, {}},
      {"alphacut", {"12"}, {"Border", "12"}},
      {"alphasmooth", {"96", "152", "152", "96", "0"}, {}},
      {"alphasmooth", {"80", "170", "140", "110", "6"},
       {"Low", "80", "High", "170", "SrcEnd", "140", "DstStart", "110", "Border", "6"}},
  };
  // The progress values crowd around 128, where BlackCut changes from the other picture to the
  // target, and around both ends of the range.
  for (const Case& c : cases)
    for (int progress : {0, 1, 64, 127, 128, 129, 200, 254, 255}) {
      // The kind must be one of the four names below, since nothing else fills this pointer before
      // Mix is called.
      std::unique_ptr<IVideoCrossfade> kind;
      const std::string name = c.kind;
      if (name == "fade") kind = std::make_unique<CVCFFade>();
      if (name == "blackcut") kind = std::make_unique<CVCFBlackCut>();
      if (name == "alphacut") kind = MakeWipe<CVCFAlphaCut>(dir, map, kWidth, kHeight, c.attributes);
      if (name == "alphasmooth") kind = MakeWipe<CVCFAlphaSmooth>(dir, map, kWidth, kHeight, c.attributes);
      PackedDib out = target;
      kind->Mix(out.dib(), other.dib(), progress);
      std::vector<std::string> command = {"/usr/bin/python3",     LUMIRA_CROSSFADE_REFERENCE, name,
                                          dir.file("target.raw"), dir.file("other.raw"),      dir.file("map.raw"),
                                          dir.file("out.raw"),    std::to_string(kWidth),     std::to_string(kHeight),
                                          std::to_string(progress)};
      command.insert(command.end(), c.settings.begin(), c.settings.end());
      // out.raw is reused by every run, so the status is checked before the file is read;
      // otherwise a failed run could be compared with the result of the one before.
      int status = -1;
      lumira::test::RunProgram(command, &status);
      ASSERT_EQ(status, 0) << name;
      std::ifstream file(dir.file("out.raw"), std::ios::binary);
      const std::vector<uint8_t> expected{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      ASSERT_EQ(out.Area(), expected) << name << " " << c.settings.size() << " settings, progress " << progress;
    }
}

}  // namespace
