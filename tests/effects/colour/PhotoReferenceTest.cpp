// The photo effects against references written apart from them, in Python
// from the effects' formulas (tone tables, hue and saturation) and through
// OpenCV's filter2D (the fixed filters and sharpening), each within one
// level on a frame with padded rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "effects/colour/CGammaCorrect.h"
#include "effects/colour/CHSVEffect.h"
#include "effects/ipl/CBlurSharpEffect.h"
#include "effects/ipl/CIplFixedFilter.h"
#include "effects/ipl/CVidGroupIpl.h"
#include "tests/effects/support/ReferenceConvolution.h"
#include "tests/effects/support/TestFrame.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::LargestDifference;
using lumira::test::TempDir;
using lumira::test::TestFrame;

// Tries the import in a separate interpreter. The status starts at -1, so a program that never ran
// does not count as success.
bool HasPython(const char* modules) {
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", std::string("import ") + modules}, &status);
  return status == 0;
}

// Every level in each channel, in different places, and some texture.
TestFrame PhotoLike(int w, int h) {
  // Both sides must be at least 2, because the slopes divide by w - 1 and h - 1.
  TestFrame f(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      f.Set(x, y, static_cast<BYTE>((x * 255) / (w - 1)), static_cast<BYTE>((y * 255) / (h - 1)),
            static_cast<BYTE>((x * 37 + y * 53 + (x * y) % 29) % 256));
  // Marks the bytes past the last pixel of each row with a fixed value, so that a test can tell
  // when an effect has written there. At a width of 61 the pixels take 183 bytes and the row 184.
  for (size_t i = 0; i < f.bytes.size(); ++i)
    if (i % static_cast<size_t>(f.stride) >= static_cast<size_t>(3 * w)) f.bytes[i] = 0xA5;
  return f;
}

// The reference's output for `in`, by the helper's mode and arguments.
TestFrame Reference(const TestFrame& in, const std::vector<std::string>& mode) {
  TempDir dir;
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the helper opens it.
  std::ofstream(dir.file("in.raw"), std::ios::binary)
      .write(reinterpret_cast<const char*>(in.bytes.data()), static_cast<std::streamsize>(in.bytes.size()));
  // The helper takes its mode, the two files and the frame's size first. What follows the mode's
  // name in the vector goes at the end, so its order has to suit that mode.
  std::vector<std::string> command = {"/usr/bin/python3", LUMIRA_PHOTO_REFERENCE, mode[0], dir.file("in.raw"),
                                      dir.file("out.raw"), std::to_string(in.width), std::to_string(in.height)};
  command.insert(command.end(), mode.begin() + 1, mode.end());
  int status = -1;
  lumira::test::RunProgram(command, &status);
  // Only the non-fatal checks can be used here, as GoogleTest's fatal ones need a function that
  // returns nothing.
  EXPECT_EQ(status, 0);
  std::ifstream file(dir.file("out.raw"), std::ios::binary);
  // Copied for the width, height and stride. The bytes are then replaced by the helper's.
  TestFrame out = in;
  out.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  EXPECT_EQ(out.bytes.size(), in.bytes.size());
  // After a failed run the file may be short or absent. Filling up to the full size keeps the
  // callers' comparisons within the frame, while the check above has already recorded the failure.
  out.bytes.resize(in.bytes.size());
  return out;
}

// Sets one parameter through the same call for any effect. The signed value travels as its 32-bit
// pattern, so negative strengths survive the cast.
void SetInt(CVidEff& effect, int id, int32_t value, int32_t type = kParamInt) {
  CEffectParamValue v;
  v.id = id;
  v.type = type;
  v.value[0] = static_cast<uint32_t>(value);
  effect.SetParam(&v);
}

TEST(PhotoReference, ToneCorrectionsFollowTheirTables) {
  // A skipped test is reported as such and not as passed, so a machine without Python does not
  // hide that nothing was compared.
  if (!HasPython("numpy")) GTEST_SKIP() << "numpy is not installed";
  const TestFrame source = PhotoLike(61, 43);
  // The effect's type and strength; the table kind and its parameters.
  const struct {
    const char* name;
    int type, strength;
    std::vector<std::string> table;
  } cases[] = {
      {"gamma up", 0, 16000, {"gamma", "16000", "0", "0"}},
      {"gamma down", 0, -24000, {"gamma", "-24000", "0", "0"}},
      {"brightness up", 4, 12000, {"linear", "12000", "0", "0"}},
      {"brightness down", 4, -20000, {"linear", "-20000", "0", "0"}},
      {"contrast up", 1, 14000, {"contrast", "14000", "0", "0"}},
      {"contrast down", 1, -18000, {"contrast", "-18000", "0", "0"}},
      {"shadows", 2, 20000, {"selective", "20000", "32", "48"}},
      {"shadows darker", 2, -20000, {"selective", "-20000", "32", "48"}},
      {"mid-tones", 5, -15000, {"selective", "-15000", "128", "32"}},
      {"bright ranges", 3, 25000, {"selective", "25000", "223", "48"}},
      {"bright ranges darker", 3, -30000, {"selective", "-30000", "223", "48"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGammaCorrect effect(c.type, CVidEffDescriptor{});
    SetInt(effect, 0, c.strength);
    TestFrame ours = source;
    effect.Process(ours.data(), ours.size(), ours.width, ours.height, 0, nullptr);
    std::vector<std::string> mode = {"tone"};
    mode.insert(mode.end(), c.table.begin(), c.table.end());
    const TestFrame expected = Reference(source, mode);
    EXPECT_LE(LargestDifference(ours, expected), 1);
    // Guards against an empty agreement: if the effect and the reference both did nothing, the
    // check above would still hold.
    EXPECT_GT(LargestDifference(ours, source), 5) << "the correction changes the picture";
    // The first byte after the 61 pixels of the top row, which still has to carry the mark.
    EXPECT_EQ(ours.bytes[static_cast<size_t>(3 * source.width)], 0xA5) << "padding untouched";
  }
}

// Slow, about 15 s on two processors under the sanitizers: Python with OpenCV computes every
// filter's reference.
TEST(PhotoReference, FiltersAgreeWithOpenCv) {
  if (!HasPython("numpy, cv2")) GTEST_SKIP() << "OpenCV for Python is not installed";
  const TestFrame source = PhotoLike(37, 29);
  // Fixed filters with the library's kernels (rows in memory order).
  const struct {
    int filter;
    std::vector<double> kernel;
  } fixed[] = {
      {2, {-1, 0, 1, -2, 0, 2, -1, 0, 1}},
      {3, {1, 2, 1, 0, 0, 0, -1, -2, -1}},
      {4, {-1, -1, -1, -1, 8, -1, -1, -1, -1}},
      {6, {1 / 16., 2 / 16., 1 / 16., 2 / 16., 4 / 16., 2 / 16., 1 / 16., 2 / 16., 1 / 16.}},
  };
  // These filters work with the current group, so one is made and set before any effect runs.
  CVidGroupIpl group;
  CVidGroupIpl::SetCurrent(&group);
  // Begin, Process and End belong together for each frame, and the frame is compared only after
  // End.
  const auto run = [&](CVidEff& effect, TestFrame& f) {
    group.Begin(f.data(), f.size(), f.width, f.height, 0, nullptr, nullptr);
    effect.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
    group.End();
  };
  const auto filter2D = [&](const std::vector<double>& kernel, int side) {
    std::vector<std::string> mode = {"filter", std::to_string(side)};
    // std::to_string writes six decimals. That is exact for sixteenths such as 0.0625, and for
    // other weights the error is far below the one level allowed.
    for (double k : kernel) mode.push_back(std::to_string(k));
    return Reference(source, mode);
  };
  for (const auto& c : fixed) {
    SCOPED_TRACE("fixed filter " + std::to_string(c.filter));
    CIplFixedFilter effect(c.filter, CVidEffDescriptor{});
    TestFrame ours = source;
    run(effect, ours);
    EXPECT_LE(LargestDifference(ours, filter2D(c.kernel, 3)), 1);
  }
  // Covers both signs and both ends of the 16-bit range, where a mistake in scaling or in the
  // kernel's size would show most.
  for (int strength : {16384, 32767, -6000, -20000, -32768}) {
    SCOPED_TRACE("sharpen or blur " + std::to_string(strength));
    CBlurSharpEffect effect(CVidEffDescriptor{});
    SetInt(effect, 0, strength);
    TestFrame ours = source;
    run(effect, ours);
    int side = 0;
    // The reference gets the effect's own weights, so this compares how the kernel is applied, not
    // how the weights are derived from the strength. The side comes back with them, as it is not
    // fixed at 3 here.
    const std::vector<double> kernel = CBlurSharpEffect::KernelWeights(strength, &side);
    EXPECT_LE(LargestDifference(ours, filter2D(kernel, side)), 1);
  }
  // The group is a local object, so the current pointer has to be cleared before it goes out of
  // scope.
  CVidGroupIpl::SetCurrent(nullptr);
}

TEST(PhotoReference, HueSaturationAndBrightnessFollowTheirFormulas) {
  if (!HasPython("numpy")) GTEST_SKIP() << "numpy is not installed";
  const TestFrame source = PhotoLike(23, 19);
  // The cases change hue, saturation and brightness singly and together. The last also switches
  // colouring on, where 40000 is the hue itself and not a turn.
  const struct {
    const char* name;
    int hue, saturation, brightness, colourise;
  } cases[] = {
      {"neutral", 0, 0, 0, 0},
      {"hue a third of a turn", 21846, 0, 0, 0},
      {"hue backwards", -9000, 0, 0, 0},
      {"less saturation, brighter", 0, -16000, 6400, 0},
      {"more saturation, darker", 3000, 20000, -5000, 0},
      {"grey", 0, -32768, 0, 0},
      {"coloured in", 40000, 8000, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings go in through the constructor here, and the same four numbers go to the helper
    // in the same order.
    CHSVEffect effect(c.hue, c.saturation, c.brightness, c.colourise, CVidEffDescriptor{});
    TestFrame ours = source;
    effect.Process(ours.data(), ours.size(), ours.width, ours.height, 0, nullptr);
    const TestFrame expected = Reference(source, {"hsv", std::to_string(c.hue), std::to_string(c.saturation),
                                                  std::to_string(c.brightness), std::to_string(c.colourise)});
    EXPECT_LE(LargestDifference(ours, expected), 1);
  }
}

}  // namespace
