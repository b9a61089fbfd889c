// The distortion effects: frames remapped through their builders' maps
// equal OpenCV's remap with the same maps, and their parameters.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "effects/catalogue/EffectCatalogue.h"
#include "effects/core/EffectRegistry.h"
#include "effects/distort/CIplBonusMaps.h"
#include "effects/distort/CIplFisheyeMaps.h"
#include "effects/distort/CIplPlaneProjection.h"
#include "effects/distort/CIplWhirlpoolMaps.h"
#include "effects/distort/CMouseDisplace.h"
#include "effects/distort/CMouseIsoSpeed.h"
#include "effects/distort/CPlaneRemapEffect.h"
#include "effects/distort/CRemapEffects.h"
#include "effects/distort/InteractiveEffects.h"
#include "effects/ipl/CVidGroupIpl.h"
#include "platform/imaging/Ipl.h"
#include "tests/effects/support/ReferenceConvolution.h"
#include "tests/effects/support/TestFrame.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::LargestDifference;
using lumira::test::TempDir;
using lumira::test::TestFrame;

// The tests draw a computed picture, run an effect over it in place and compare the result with
// what OpenCV makes of the same picture and the same maps. RunInGroup supplies the setting an
// effect needs: a current group, Begin before Process, End after it, and no current group left
// behind. The maps are written out for the Python script only after the effect has run, since the
// run is what brings them up to date. Other tests cover the parameters, the rebuilding of the
// interactive maps and the identity bits beside the catalogue.
void RunInGroup(CVidEff& effect, TestFrame& f) {
  CVidGroupIpl group;
  CVidGroupIpl::SetCurrent(&group);
  group.Begin(f.data(), f.size(), f.width, f.height, 0, nullptr, nullptr);
  effect.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
  group.End();
  CVidGroupIpl::SetCurrent(nullptr);
}

// Two channels hold gradients along x and y, so a shifted pixel changes its value. The third holds
// squares of 8 pixels plus a small pattern, at most 200 + 36 = 236, which fits a byte. The result
// depends on the size alone, so separate calls give equal frames. Width and height must be at
// least 2, because the gradients divide by the size less one.
TestFrame Picture(int w, int h) {
  TestFrame f(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      f.Set(x, y, static_cast<BYTE>((x * 255) / (w - 1)), static_cast<BYTE>((y * 255) / (h - 1)),
            static_cast<BYTE>(((x / 8 + y / 8) % 2) * 200 + (x * y) % 37));
  return f;
}

void WriteMap(const IplImage* map, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  // Rows are written one at a time by widthStep, which may be larger than the row's floats, so the
  // file holds width * height floats without padding.
  for (int y = 0; y < map->height; ++y)
    out.write(map->imageData + static_cast<long>(y) * map->widthStep,
              static_cast<std::streamsize>(sizeof(float)) * map->width);
}

TestFrame OpenCvRemap(const TestFrame& in, const CIplEffectMaps& maps, bool clear) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, and WriteMap closes its own on
  // return, so the files are complete before the script opens them.
  std::ofstream(dir.file("in.raw"), std::ios::binary)
      .write(reinterpret_cast<const char*>(in.bytes.data()), static_cast<std::streamsize>(in.bytes.size()));
  WriteMap(maps.GetXMap(), dir.file("x.raw"));
  WriteMap(maps.GetYMap(), dir.file("y.raw"));
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", LUMIRA_DISTORTION_REFERENCE, "remap", dir.file("in.raw"),
                            dir.file("out.raw"), std::to_string(in.width), std::to_string(in.height), dir.file("x.raw"),
                            dir.file("y.raw"), clear ? "clear" : "keep"},
                           &status);
  EXPECT_EQ(status, 0);
  std::ifstream file(dir.file("out.raw"), std::ios::binary);
  // Copying the input gives the result its dimensions. The bytes are then replaced by the script's
  // output.
  TestFrame out = in;
  out.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  EXPECT_EQ(out.bytes.size(), in.bytes.size());
  // If the script wrote too little, the failure is already recorded, and restoring the size lets
  // the caller compare the frames without reading past the end.
  out.bytes.resize(in.bytes.size());
  return out;
}

bool HasOpenCv() {
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", "import cv2, numpy"}, &status);
  return status == 0;
}

TEST(DistortionEffects, RemappedFramesEqualOpenCvWithTheSameMaps) {
  if (!HasOpenCv()) GTEST_SKIP() << "numpy and OpenCV for Python are not installed";
  const TestFrame source = Picture(320, 240);
  // The builders are local objects whose addresses go to the effects, so they must outlive them.
  // The test also reads their maps after the run.
  CIplWhirlpoolMaps whirl;
  CIplFisheyeMaps fisheye;
  CIplBonusMaps mirror(0.5f);
  const struct {
    const char* name;
    CIplEffectMaps* maps;
    int strength;
  } cases[] = {{"whirlpool", &whirl, 14000}, {"fisheye", &fisheye, 10}, {"concave mirror", &mirror, 6000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRemapEffects effect(c.maps, c.strength, CVidEffDescriptor{});
    // The effect overwrites its frame, so it works on a copy and the source stays intact as
    // OpenCV's input.
    TestFrame f = source;
    RunInGroup(effect, f);
    // Without this check, an effect that changes nothing would pass with maps that move nothing,
    // since OpenCV would return the source too.
    EXPECT_NE(f.bytes, source.bytes);
    EXPECT_LE(LargestDifference(f, OpenCvRemap(source, *c.maps, false)), 1);
  }

  // Pseudo 3D: the picture on a plane below a black sky.
  CIplPlaneProjection plane;
  CPlaneRemapEffect effect(&plane, 155, CVidEffDescriptor{});
  TestFrame f = source;
  RunInGroup(effect, f);
  EXPECT_LE(LargestDifference(f, OpenCvRemap(source, plane, true)), 1);
  // The sky lies above the plane yet is looked up in row 239, the last one, because the frame's
  // rows run from the bottom up.
  const uint8_t* sky = f.Pixel(160, 239);
  EXPECT_EQ(sky[0] + sky[1] + sky[2], 0);
}

TEST(DistortionEffects, ParametersAreTheBuildersThenTheDisplacement) {
  CIplBonusMaps mirror(0.02f);
  CIplWhirlpoolMaps whirl;
  CVidEffDescriptor d;
  d.identity = CEffectMask(0);
  d.identity.SetWord(3, 1u << 1);  // bit 97
  CRemapEffects smooth(&mirror, 6000, d);
  CRemapEffects whirlpool(&whirl, 14000, CVidEffDescriptor{});
  // The ids shift with the builder: the mirror has a parameter of its own at 0, which moves the
  // displacement to 1, while the whirlpool's displacement is at 0. The rows with result 0 ask for
  // the id just past the last one.
  const struct {
    CRemapEffects* effect;
    int id;
    int result;
    int32_t type;
    const char* name;
    float floatValue;
    int32_t intValue;
  } cases[] = {
      {&smooth, 0, 1, kParamFloat, "Map Distortion", 0.02f, 0},
      {&smooth, 1, 1, kParamInt, "Displacement", 0, 6000},
      {&smooth, 2, 0, 0, "", 0, 0},
      {&whirlpool, 0, 1, kParamInt, "Displacement", 0, 14000},
      {&whirlpool, 1, 0, 0, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.id));
    CEffectParamValue value;
    CString name, description;
    ASSERT_EQ(c.effect->GetParamInfo(c.id, &value, &name, &description), c.result);
    if (!c.result) continue;
    EXPECT_EQ(value.type, c.type);
    EXPECT_STREQ(name.GetString(), c.name);
    EXPECT_EQ(value.id, c.id);
    EXPECT_TRUE(value.mask == c.effect->GetIdentity());
    if (c.type == kParamFloat) {
      float v;
      // A float parameter travels as its bit pattern in an integer word, so the bits are copied
      // back. A cast would convert the pattern as if it were a whole number.
      std::memcpy(&v, &value.value[0], sizeof v);
      EXPECT_FLOAT_EQ(v, c.floatValue);
    } else {
      EXPECT_EQ(static_cast<int32_t>(value.value[0]), c.intValue);
    }
  }
  EXPECT_EQ(smooth.GetParamCount(), 2);
  EXPECT_EQ(whirlpool.GetParamCount(), 1);

  // An override of the strength lasts until the processor resets.
  CEffectParamValue stronger;
  // Id 0 is the displacement here because the whirlpool's builder adds no parameter before it.
  stronger.id = 0;
  stronger.value[0] = 20000;
  whirlpool.SetParam(&stronger);
  EXPECT_EQ(whirlpool.GetStrength(), 20000);
  whirlpool.ResetParams();
  EXPECT_EQ(whirlpool.GetStrength(), 14000);
}

TEST(DistortionEffects, ARestartRebuildsTheInteractiveMapsOnce) {
  CMouseDisplace displace(0.8f, 1.04f, 20, 2.0f, CVidEffDescriptor{});
  TestFrame f = Picture(200, 160);
  RunInGroup(displace, f);
  const IplImage* map = displace.GetMaps().GetXMap();
  ASSERT_NE(map, nullptr);
  // The interactive maps use their strength as a generation number, so a change in it is what
  // marks them as due for rebuilding.
  const int generation = displace.GetMaps().GetStrength();
  TestFrame again = Picture(200, 160);
  RunInGroup(displace, again);
  EXPECT_EQ(again.bytes, f.bytes);
  displace.Restart();
  TestFrame restarted = Picture(200, 160);
  RunInGroup(displace, restarted);
  // The plain second run must not count, so the generation is exactly one higher after the
  // restart.
  EXPECT_EQ(displace.GetMaps().GetStrength(), generation + 1);
  // Update returns false when size and generation match what the maps were built for, which shows
  // that nothing is left to rebuild. The cast is needed because GetMaps gives const access.
  EXPECT_FALSE(const_cast<CIplFloatMap&>(displace.GetMaps()).Update(200, 160, generation + 1));

  // A pointer pulls the pixels around it for that frame.
  displace.SetPointer(100, 80);
  TestFrame pulled = Picture(200, 160);
  RunInGroup(displace, pulled);
  EXPECT_NE(pulled.bytes, restarted.bytes);

  CMouseIsoSpeed ripple{CVidEffDescriptor{}};
  TestFrame rippled = Picture(200, 160);
  RunInGroup(ripple, rippled);
  EXPECT_NE(rippled.bytes, Picture(200, 160).bytes);
  // The ripple is a remap like the others: the same maps through OpenCV.
  // OpenCV rounds positions to 1/32 pixel, which on the checker's edges of
  // 200 levels moves a few values by several levels; a wrong map moves many.
  if (HasOpenCv()) {
    const TestFrame reference = OpenCvRemap(Picture(200, 160), ripple.GetMaps(), false);
    int off = 0;
    // Bytes are promoted to int before subtracting, so the difference can go negative and abs
    // gives the true distance. Every colour value off by more than one level counts, not every
    // pixel.
    for (size_t i = 0; i < rippled.bytes.size(); ++i) off += std::abs(rippled.bytes[i] - reference.bytes[i]) > 1;
    EXPECT_LE(off, 10);
    EXPECT_LE(LargestDifference(rippled, reference), 8);
  }
}

}  // namespace

namespace {

// The catalogue is built first and destroyed last. The inner block ends the lives of the
// interactive effects and the reader before DestroyEffectCatalogue runs.
TEST(InteractiveEffects, TakeTheirOwnBitsBesideTheCatalogue) {
  ASSERT_EQ(BuildEffectCatalogue(), 1);
  {
    InteractiveEffects interactive;
    ASSERT_EQ(interactive.effects.size(), 5u);
    std::set<int> seen;
    effects::EffectListReader reader;
    // Every bit of every listed effect goes into one set. The insert reports false when an earlier
    // effect already took the bit, so the message names the second of the two.
    for (const CVidEff* effect : reader.Effects())
      for (int bit = 0; bit < 256; ++bit)
        if (effect->GetIdentity().Word(bit / 32) & (1u << (bit % 32)))
          EXPECT_TRUE(seen.insert(bit).second) << effect->GetName().GetString() << " shares bit " << bit;
    // Beyond being unique, the interactive bits must be these very numbers. Bit 105, for instance,
    // is bit 9 of word 3.
    for (int bit : {105, 109, 110, 111, 112}) EXPECT_EQ(seen.count(bit), 1u) << bit;
    for (const auto& effect : interactive.effects) EXPECT_STREQ(effect->GetCategory().GetString(), "Interactive");
    interactive.Restart();
  }
  DestroyEffectCatalogue();
}

}  // namespace
