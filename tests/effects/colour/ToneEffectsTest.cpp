// The corrections that render through tone tables.
#include <gtest/gtest.h>

#include <cstring>

#include "effects/catalogue/EffectCatalogue.h"
#include "effects/colour/CColorCorrect.h"
#include "effects/colour/CColorTemperature.h"
#include "effects/colour/CGammaCorrect.h"
#include "effects/core/CVidParam.h"
#include "effects/core/EffectRegistry.h"
#include "effects/tone/CToneTable.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;

// A gradient whose first byte rises left to right, its second top to bottom and its third along
// the diagonal, so one frame feeds many different values to each channel. At width 17, x = 1 gives
// 1 * 255 / 16 = 15. Both sides must be at least 2, because w - 1 and h - 1 are divisors.
TestFrame Ramp(int w, int h) {
  TestFrame f(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      f.Set(x, y, static_cast<BYTE>(x * 255 / (w - 1)), static_cast<BYTE>(y * 255 / (h - 1)),
            static_cast<BYTE>((x + y) * 255 / (w + h - 2)));
  return f;
}

// The signed value travels as its bit pattern in an unsigned word, so negative strengths such as
// -9000 survive; the catalogue test reads defaults back with the reverse cast.
void Set(CVidEff& effect, int id, int32_t value) {
  CEffectParamValue v;
  v.id = id;
  v.type = kParamInt;
  v.value[0] = static_cast<uint32_t>(value);
  effect.SetParam(&v);
}

// Makes the expected picture without any effect: the table is built directly and run over a copy,
// so the source can serve every case.
TestFrame MasterApplied(const TestFrame& in, uint32_t kind, int a, int b, int c) {
  CToneTable table;
  table.Build(kind, a, b, c);
  TestFrame out = in;
  table.Apply(1, out.data(), out.width, out.height);
  return out;
}

// Types 2, 3 and 5 share the selective table and differ only in position and width. The last row
// hands 40000 to the effect and to the table alike, so both sides must treat so large a strength
// the same way.
TEST(ToneEffects, EachTypeRendersThroughItsTable) {
  const TestFrame source = Ramp(17, 9);
  const struct {
    int type;
    int strength;
    uint32_t kind;
    int position, width;
  } cases[] = {
      {0, 16000, ToneGamma, 0, 0},      {1, -9000, ToneContrast, 0, 0},    {4, 7000, ToneLinear, 0, 0},
      {2, 12000, ToneSelective, 32, 48}, {3, 12000, ToneSelective, 223, 48}, {5, -8000, ToneSelective, 128, 32},
      {4, 40000, ToneLinear, 0, 0},
  };
  // A new effect for each case, so no strength carries over from the row before.
  for (const auto& c : cases) {
    CGammaCorrect effect(c.type, CVidEffDescriptor{});
    Set(effect, 0, c.strength);
    TestFrame f = source;
    effect.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
    EXPECT_EQ(f.bytes, MasterApplied(source, c.kind, c.strength, c.position, c.width).bytes)
        << "type " << c.type << " strength " << c.strength;
  }
}

// Type 0 uses the plain gamma table in the test above, where only the strength is set. With
// parameter 3 at 1 the same type must switch to the selective table, taking parameter 1 as
// position and parameter 2 as width.
TEST(ToneEffects, GammaTurnsSelectiveWhenPartial) {
  const TestFrame source = Ramp(17, 9);
  CGammaCorrect gamma(0, CVidEffDescriptor{});
  Set(gamma, 0, 9000);
  Set(gamma, 1, 100);
  Set(gamma, 2, 60);
  Set(gamma, 3, 1);
  TestFrame f = source;
  gamma.Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
  EXPECT_EQ(f.bytes, MasterApplied(source, ToneSelective, 9000, 100, 60).bytes);
}

// Parameter 1 is set to 200 as well, so a strength of 0 has to be enough on its own to keep the
// frame unchanged.
TEST(ToneEffects, StrengthZeroLeavesTheFrameAlone) {
  const TestFrame source = Ramp(9, 5);
  CGammaCorrect gamma(0, CVidEffDescriptor{});
  CColorCorrect tint{CVidEffDescriptor{}};
  CColorTemperature warm{CVidEffDescriptor{}};
  for (CVidEff* effect : {static_cast<CVidEff*>(&gamma), static_cast<CVidEff*>(&tint), static_cast<CVidEff*>(&warm)}) {
    Set(*effect, 0, 0);
    Set(*effect, 1, 200);
    TestFrame f = source;
    effect->Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
    EXPECT_EQ(f.bytes, source.bytes);
  }
}

// These two effects are compared with ApplyChannels rather than the master Apply used above. The
// tint passes both its parameters to the table; the temperature sets only its strength, so its
// second value is 0.
TEST(ToneEffects, ChannelCorrectionsUseTheirChannelTables) {
  const TestFrame source = Ramp(12, 6);
  CColorCorrect tint{CVidEffDescriptor{}};
  Set(tint, 0, 8000);
  Set(tint, 1, -12000);
  CColorTemperature warm{CVidEffDescriptor{}};
  Set(warm, 0, 20000);
  const struct {
    CVidEff* effect;
    uint32_t kind;
    int a, b;
  } cases[] = {{&tint, ToneTint, 8000, -12000}, {&warm, ToneTemperature, 20000, 0}};
  for (const auto& c : cases) {
    TestFrame f = source;
    c.effect->Process(f.data(), f.size(), f.width, f.height, 0, nullptr);
    CToneTable table;
    table.Build(c.kind, c.a, c.b, 0);
    TestFrame want = source;
    table.ApplyChannels(want.data(), want.width, want.height, want.stride);
    EXPECT_EQ(f.bytes, want.bytes) << c.kind;
  }
}

// The region is given as 10 by 6 at the origin, yet the change is expected in the middle of the
// frame: (40 - 10) / 2 = 15 and (30 - 6) / 2 = 12, hence x from 15 to 24 and y from 12 to 17. The
// flat fill of 50 makes a touched pixel show in its first byte.
TEST(ToneEffects, RegionLimitsTheCorrection) {
  CGammaCorrect gamma(4, CVidEffDescriptor{});
  Set(gamma, 0, 20000);
  TestFrame f = TestFrame::Filled(40, 30, 50, 50, 50);
  CVidParam analysis;
  analysis.SetEffectRegion(RECT{0, 0, 10, 6});
  gamma.Process(f.data(), f.size(), f.width, f.height, 0, &analysis);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = y >= 12 && y < 18 && x >= 15 && x < 25;
      ASSERT_EQ(f.Pixel(x, y)[0] != 50, inside) << x << "," << y;
    }
}

class ToneCatalogue : public ::testing::Test {
 protected:
  void SetUp() override { BuildEffectCatalogue(); }
  void TearDown() override { DestroyEffectCatalogue(); }
};

TEST_F(ToneCatalogue, DeclaresTheirParameters) {
  // The pointer is used after the local reader is gone, so it relies on the catalogue staying
  // built until TearDown.
  const auto find = [](const char* name) -> CVidEff* {
    effects::EffectListReader reader;
    for (CVidEff* effect : reader.Effects())
      if (effect->GetName() == name) return effect;
    return nullptr;
  };
  // Each row holds the number of parameters and the default of parameter 0.
  const struct {
    const char* effect;
    int count;
    int32_t strength;
  } cases[] = {{"Gamma correction", 4, 10000}, {"Contrast", 1, 10000},          {"Brightness", 1, 10000},
               {"Shadow", 1, 10000},           {"Mid", 1, 10000},               {"Bright ranges", 1, 10000},
               {"Color Correction", 2, 500},   {"Color temperature", 1, -10000}};
  for (const auto& c : cases) {
    CVidEff* effect = find(c.effect);
    ASSERT_NE(effect, nullptr) << c.effect;
    EXPECT_EQ(effect->GetParamCount(), c.count) << c.effect;
    CEffectParamValue value;
    ASSERT_EQ(effect->GetParamInfo(0, &value, nullptr, nullptr), 1);
    EXPECT_EQ(static_cast<int32_t>(value.value[0]), c.strength) << c.effect;
  }
  CEffectParamValue colour;
  CString name;
  ASSERT_EQ(find("Color Correction")->GetParamInfo(1, &colour, &name, nullptr), 1);
  EXPECT_EQ(colour.value[0], 0xFFFFu);
  EXPECT_STREQ(name.GetString(), "Farbe");
  for (const char* skipped : SkippedCatalogueEntries()) EXPECT_NE(std::strcmp(skipped, "Gamma correction"), 0);
}

}  // namespace
