/*
 * Compares the effect catalogue with a hand-written table, first as plain entry specifications and
 * then as the effects built from them. The table test reads Entries() and needs no build. The
 * fixture tests build the catalogue, walk the resulting effect list through a reader, and check
 * order, identity bits, exclusions and parameters. The teardown tests look at the shared lists
 * after the catalogue is destroyed. Those lists are global to the process, so a test that builds
 * must also destroy, or the next one starts with leftovers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "effects/catalogue/EffectCatalogue.h"
#include "effects/core/CVidEff.h"
#include "effects/core/EffectRegistry.h"
#include "effects/ipl/CVidGroupIpl.h"

namespace {

using namespace effectcatalogue;

// A mask with a single bit set, in 32-bit words: bit 117 is word 3, bit 21, since 117 = 3 * 32 +
// 21. The bit must not be negative, so callers leave out the row with -1.
CEffectMask Bit(int bit) {
  CEffectMask mask(0);
  mask.SetWord(bit / 32, 1u << (bit % 32));
  return mask;
}

// Turns a mask into the set of its bit numbers by testing it against each of the 256 single-bit
// masks. A set compares whole and prints its members when a test fails.
std::set<int> BitsOf(const CEffectMask& mask) {
  std::set<int> bits;
  for (int bit = 0; bit < 256; ++bit)
    if (mask.Meets(Bit(bit))) bits.insert(bit);
  return bits;
}

// One expected entry. A bit of -1 stands for an entry without an identity bit, which "No effect"
// is.
struct Row {
  const char* name;
  int bit;
  const char* category;
  std::set<int> others;  // exclusion bits besides 23 and the own bit
};

// The playspeed bits that shut each other out. An entry whose own bit is among them takes the set
// without it. "Still image" (58) and "BPM stroboscope" (127) are not members and take it whole, so
// they switch these seven off but are not named in return. It has to stay above kTable, whose
// initialisers read it.
const std::set<int> P = {7, 8, 9, 39, 40, 41, 42};
// Takes the set by value, so the shared one stays complete for the next row.
std::set<int> Without(std::set<int> s, int bit) {
  s.erase(bit);
  return s;
}

// The catalogue as the effect lists show it; bits are stored in files.
const Row kTable[] = {
    {"No effect", -1, "General", {}},
    {"Reset all effects", 23, "General", {}},
    {"Dilate", 32, "Geometric effects", {}},
    {"Erode", 33, "Geometric effects", {}},
    {"Move", 117, "Geometric effects", {}},
    {"Move by beats", 119, "Geometric effects", {}},
    {"Rotation", 120, "Geometric effects", {}},
    {"Rotation 15\xC2\xB0", 121, "Geometric effects", {}},
    {"Rotation 35\xC2\xB0", 122, "Geometric effects", {}},
    {"Rotation 60\xC2\xB0", 123, "Geometric effects", {}},
    {"Rotation 100\xC2\xB0", 124, "Geometric effects", {}},
    {"contour 3x3", 34, "Contour", {35, 36, 37}},
    {"contour 5x5", 35, "Contour", {34, 36, 37}},
    {"horizontal contour", 36, "Contour", {34, 35, 37}},
    {"vertical contour", 37, "Contour", {34, 35, 36}},
    {"Blur (gaussian 3x3)", 38, "Contour", {}},
    {"Blur", 99, "Contour", {}},
    {"Sharpen/Blur", 26, "Contour", {}},
    {"Vertical symmetry", 1, "Symmetry & Mirror", {2, 3}},
    {"Horizontal symmetry", 2, "Symmetry & Mirror", {1, 3}},
    {"Vert. & horiz. symmetry", 3, "Symmetry & Mirror", {1, 2}},
    {"Vertical mirror", 4, "Symmetry & Mirror", {5, 6}},
    {"Horizontal mirror", 5, "Symmetry & Mirror", {4, 6}},
    {"Vert. & horiz. mirror", 6, "Symmetry & Mirror", {4, 5}},
    {"Gray", 15, "Colour effects", {}},
    {"Color Correction", 118, "Colour effects", {}},
    {"Inverse", 16, "Colour effects", {}},
    {"Digitize 1", 17, "Colour effects", {}},
    {"Digitize 2", 18, "Colour effects", {}},
    {"Digitize 3", 19, "Colour effects", {}},
    {"Wrong color 1", 20, "Colour effects", {}},
    {"Wrong color 2", 21, "Colour effects", {}},
    {"Wrong color 3", 22, "Colour effects", {}},
    {"Stroboscope - 4 beats", 39, "Playspeed effects", Without(P, 39)},
    {"Stroboscope - 2 beats", 40, "Playspeed effects", Without(P, 40)},
    {"Stroboscope - beat", 41, "Playspeed effects", Without(P, 41)},
    {"Stroboscope - half beat", 42, "Playspeed effects", Without(P, 42)},
    {"Still image", 58, "Playspeed effects", P},
    {"BPM stroboscope", 127, "Playspeed effects", P},
    {"Half speed", 7, "Playspeed effects", Without(P, 7)},
    {"Double speed", 8, "Playspeed effects", Without(P, 8)},
    {"Play backwards", 9, "Playspeed effects", Without(P, 9)},
    {"Sand - light", 45, "Geometric effects", {46, 47}},
    {"Sand - medium", 46, "Geometric effects", {45, 47}},
    {"Sand - strong", 47, "Geometric effects", {45, 46}},
    {"Whirlpool", 49, "Geometric effects", {}},
    {"Fisheye", 48, "Geometric effects", {}},
    {"Concave mirror", 50, "Geometric effects", {}},
    {"Concave mirror - smooth", 97, "Geometric effects", {}},
    {"Pseudo 3D", 103, "Geometric effects", {}},
    {"Rainbow", 51, "Colour effects", {}},
    {"Chrom", 52, "Colour effects", {}},
    {"Fire", 53, "Colour effects", {}},
    {"Neon colors", 54, "Colour effects", {}},
    {"Nova", 56, "Colour effects", {}},
    {"Mercury", 57, "Colour effects", {}},
    {"Musicolors", 113, "Colour effects", {}},
    {"next color", 125, "Colour effects", {126}},
    {"prev color", 126, "Colour effects", {125}},
    {"color fade 1", 104, "Colour effects", {106, 107, 108}},
    {"color fade 2", 106, "Colour effects", {104, 107, 108}},
    {"color fade 3", 107, "Colour effects", {104, 106, 108}},
    {"color fade 4", 108, "Colour effects", {104, 106, 107}},
    {"color enhance 1", 115, "Colour effects", {104, 106, 107}},
    {"color enhance 2", 116, "Colour effects", {104, 106, 107}},
    {"color enhance 3", 114, "Colour effects", {104, 106, 107}},
    {"Echo", 43, "Echo & motion detection", {}},
    {"Motion detection 1", 44, "Echo & motion detection", {}},
    {"Delete photo", 59, "Echo & motion detection", {}},
    {"Wipe", 60, "Echo & motion detection", {}},
    {"Red trace", 98, "Echo & motion detection", {}},
    {"pure MotionDetect", 61, "Echo & motion detection", {}},
    {"Red channel", 100, "Echo & motion detection", {101, 102}},
    {"Blue channel", 101, "Echo & motion detection", {100, 102}},
    {"Green channel", 102, "Echo & motion detection", {100, 101}},
    {"Fire (low resolution)", 10, "Geometric effects", {}},
    {"Fire (high resolution)", 11, "Geometric effects", {}},
    {"Brightness", 14, "Geometric effects", {}},
    {"Contrast", 13, "Geometric effects", {}},
    {"Gamma correction", 12, "Colour effects", {}},
    {"Sepia", 24, "Colour effects", {}},
    {"Shadow", 128, "Colour effects", {}},
    {"Bright ranges", 130, "Colour effects", {}},
    {"Mid", 129, "Colour effects", {}},
    {"Color in", 131, "Colour effects", {}},
    {"Color temperature", 132, "Colour effects", {}},
};

TEST(EffectCatalogue, EveryEntryHasItsNameBitCategoryAndExclusions) {
  const std::vector<EntrySpec>& entries = Entries();
  // Has to stop the test on a mismatch, because the loop uses one index for both tables.
  ASSERT_EQ(entries.size(), std::size(kTable));
  for (size_t k = 0; k < entries.size(); ++k) {
    const Row& row = kTable[k];
    const EntrySpec& e = entries[k];
    EXPECT_STREQ(e.name, row.name) << k;
    EXPECT_EQ(e.bit, row.bit) << row.name;
    EXPECT_STREQ(e.category, row.category) << row.name;
    std::set<int> others = BitsOf(e.exclusion);
    // These two rows break the common pattern: "No effect" excludes nothing and "Reset all
    // effects" nearly everything.
    if (row.bit == 23 || row.bit < 0) continue;  // checked below
    EXPECT_EQ(others.count(23), 1u) << row.name << " switches off Reset all effects";
    others.erase(23);
    // The own bit is dropped whether or not the specification lists it, so this test does not say
    // which is the case. The built effects are checked for that further down.
    others.erase(row.bit);
    EXPECT_EQ(others, row.others) << row.name;
  }
  EXPECT_FALSE(entries[0].exclusion.Any()) << "No effect switches nothing off";
  // Reset spares bit 62 and bits 64 to 95, which makes 33 of 256, so its exclusion must hold
  // exactly 223 bits. The size and the absence of the spared bits together fix the whole set.
  std::set<int> keptByReset = {62};
  for (int bit = 64; bit <= 95; ++bit) keptByReset.insert(bit);
  const std::set<int> resetOff = BitsOf(entries[1].exclusion);
  EXPECT_EQ(resetOff.size(), 256u - keptByReset.size());
  for (int bit : keptByReset) EXPECT_EQ(resetOff.count(bit), 0u) << bit;
}

// Gives each test a freshly built catalogue. An effect pointer taken in a test is good only until
// TearDown destroys the catalogue.
class BuiltCatalogue : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a finished
  // build.
  void SetUp() override { ASSERT_EQ(BuildEffectCatalogue(), 1); }
  void TearDown() override { DestroyEffectCatalogue(); }

  // Looks an effect up by its exact name, case included, and gives null when there is none. The
  // names are UTF-8, so the degree sign must be written as the bytes C2 B0, as in the table.
  static const CVidEff* Find(const char* name) {
    effects::EffectListReader reader;
    for (const CVidEff* effect : reader.Effects())
      if (std::strcmp(effect->GetName().GetString(), name) == 0) return effect;
    return nullptr;
  }
};

TEST_F(BuiltCatalogue, EntriesJoinTheListInTableOrderAndKeepTheirBits) {
  // The build reports the entries it left out. They are taken out of the expected order below, so
  // that a missing entry fails here by name and does not also upset the order check.
  const std::vector<const char*> skipped = SkippedCatalogueEntries();
  std::set<std::string> left(skipped.begin(), skipped.end());
  for (const char* name : {"Dilate", "Sharpen/Blur", "Gray", "Sepia", "Color in", "Red channel", "color fade 4",
                           "Sand - light", "Whirlpool", "Fisheye", "Concave mirror - smooth", "Pseudo 3D", "Move", "Still image",
                           "BPM stroboscope", "Echo", "Red trace", "pure MotionDetect",
                           "Fire (low resolution)", "Fire (high resolution)"})
    EXPECT_EQ(left.count(name), 0u) << name << " is built";
  // The message is only evaluated when the check fails, that is when the set has a first element
  // to show.
  EXPECT_TRUE(left.empty()) << left.size() << " entries left out, the first " << *left.begin();

  effects::EffectListReader reader;
  std::vector<std::string> order;
  std::set<int> seen;
  for (const CVidEff* effect : reader.Effects()) {
    order.push_back(effect->GetName().GetString());
    const std::set<int> bits = BitsOf(effect->GetIdentity());
    // At most one and not exactly one, because "No effect" has no bit. Two effects with the same
    // bit would switch together, which the insert below catches.
    ASSERT_LE(bits.size(), 1u);
    for (int bit : bits) EXPECT_TRUE(seen.insert(bit).second) << "bit " << bit << " twice";
  }
  std::vector<std::string> expected;
  for (const Row& row : kTable)
    if (!left.count(row.name)) expected.push_back(row.name);
  // The visual presets' effects follow the table.
  for (const char* name : {"Visualizer - Automatic", "Visualizer - Next Visualizer", "Visualizer - Previous Visualizer"})
    expected.push_back(name);
  // Compares names and order in one step: an added, lost or swapped effect fails here.
  EXPECT_EQ(order, expected);
  for (const CVidEff* effect : reader.Effects()) {
    const Row* row = nullptr;
    for (const Row& r : kTable)
      if (effect->GetName() == r.name) row = &r;
    // 13 is the length of "Visualizer - ". Those effects have no row, so they have to be passed
    // over before the row is required.
    if (std::strncmp(effect->GetName().GetString(), "Visualizer - ", 13) == 0) continue;
    ASSERT_NE(row, nullptr);
    // "No effect" carries -1, which would be a negative shift in Bit.
    if (row->bit >= 0) EXPECT_TRUE(effect->GetIdentity() == Bit(row->bit)) << row->name;
    EXPECT_STREQ(effect->GetCategory().GetString(), row->category);
  }
}

TEST_F(BuiltCatalogue, ExclusionsBetweenFamilies) {
  // Both helpers return a copy of the mask, and both need a name that is in the list, since the
  // result of Find is used directly.
  const auto off = [](const char* name) { return Find(name)->GetExclusionMask(); };
  const auto bit = [](const char* name) { return Find(name)->GetIdentity(); };
  EXPECT_TRUE(off("contour 3x3").Meets(bit("vertical contour")));
  EXPECT_FALSE(off("contour 3x3").Meets(bit("Blur (gaussian 3x3)")));
  EXPECT_TRUE(off("color enhance 2").Meets(bit("color fade 1")));
  EXPECT_TRUE(off("color enhance 2").Meets(bit("color fade 3")));
  // The enhance entries exclude fades 1 to 3 (bits 104, 106 and 107) but not fade 4 (108), and not
  // each other. The relation also has a direction: the rows of the fades do not name the enhance
  // bits.
  EXPECT_FALSE(off("color enhance 2").Meets(bit("color fade 4")));
  EXPECT_FALSE(off("color enhance 2").Meets(bit("color enhance 1")));
  EXPECT_TRUE(off("Half speed").Meets(bit("Double speed")));
  EXPECT_TRUE(off("Gray").Meets(bit("Reset all effects")));
  EXPECT_FALSE(off("Sharpen/Blur").Meets(bit("Sharpen/Blur"))) << "built from a descriptor: own bit dropped";
  EXPECT_TRUE(off("Reset all effects").Meets(bit("Reset all effects"))) << "kept: it releases at once";
  EXPECT_TRUE(off("Reset all effects").Meets(bit("Sepia")));
}

TEST_F(BuiltCatalogue, ParametersOfTheBuiltEntries) {
  // The defaults of a freshly built effect. The value is a double so that one column can hold the
  // integer, the float and the switch.
  const struct {
    const char* effect;
    int id;
    const char* name;
    int type;
    double value;
  } cases[] = {
      {"Dilate", 0, "Size", kParamInt, 4},
      {"Erode", 0, "Size", kParamInt, 12},
      {"Rotation 60\xC2\xB0", 0, "Angle", kParamFloat, 60.0},
      {"Rotation", 0, "Angle", kParamFloat, 5.0},
      {"Sharpen/Blur", 0, "Sharpen/Soften", kParamInt, 0},
      {"Color in", 0, "Color angle", kParamInt, 100},
      {"Color in", 1, "Saturation", kParamInt, 0},
      {"Color in", 2, "Brightness", kParamInt, 0},
      {"Color in", 3, "Color in", kParamBool, 1},
  };
  for (const auto& c : cases) {
    const CVidEff* effect = Find(c.effect);
    ASSERT_NE(effect, nullptr) << c.effect;
    CEffectParamValue value;
    CString name, description;
    ASSERT_EQ(effect->GetParamInfo(c.id, &value, &name, &description), 1) << c.effect << " " << c.id;
    EXPECT_STREQ(name.GetString(), c.name);
    EXPECT_EQ(value.type, c.type) << c.effect;
    EXPECT_TRUE(value.mask == effect->GetIdentity());
    // The first value word holds the raw 32 bits and the type tells how to read them. A float's
    // bits therefore have to be copied, not converted: 60.0 would otherwise be compared as the
    // integer 0x42700000.
    float f = 0;
    std::memcpy(&f, value.value, 4);
    // Both readings end up as floating point here. The defaults are small whole numbers, so
    // comparing for equality is exact.
    EXPECT_EQ(c.type == kParamFloat ? f : static_cast<int32_t>(value.value[0]), c.value) << c.effect << " " << c.id;
  }
  EXPECT_EQ(Find("Gray")->GetParamCount(), 0);
  EXPECT_EQ(Find("Sepia")->GetParamCount(), 0);
  // "Color in" has the ids 0 to 3, so 4 is the first one refused. The outputs may be null in that
  // call.
  EXPECT_EQ(Find("Color in")->GetParamInfo(4, nullptr, nullptr, nullptr), 0);
}

// Stands outside the fixture so that no build comes before it. Destroying nothing still has to
// report success and leave no current group behind.
TEST(EffectCatalogueTeardown, WithoutABuildFindsEmptyLists) {
  ASSERT_EQ(DestroyEffectCatalogue(), 1);
  EXPECT_TRUE(effects::Groups().empty());
  EXPECT_EQ(CVidGroupIpl::GetCurrent(), nullptr);
  effects::EffectListReader reader;
  EXPECT_TRUE(reader.Effects().empty());
}

TEST(EffectCatalogueTeardown, AfterABuildEveryEffectAndGroupIsGone) {
  BuildEffectCatalogue();
  // Shows that the build did set a current group, without which the null check after the teardown
  // would prove nothing.
  EXPECT_NE(CVidGroupIpl::GetCurrent(), nullptr);
  DestroyEffectCatalogue();
  EXPECT_TRUE(effects::Groups().empty());
  EXPECT_EQ(CVidGroupIpl::GetCurrent(), nullptr);
  // The reader is made after the teardown, so it sees the list as the teardown left it.
  effects::EffectListReader reader;
  EXPECT_TRUE(reader.Effects().empty());
}

}  // namespace
