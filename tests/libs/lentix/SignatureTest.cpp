#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "libs/lentix/CContainerStream.h"
#include "libs/lentix/CSignDataASE.h"
#include "libs/lentix/CSignDataMulti.h"
#include "libs/lentix/CSignDataSFM.h"
#include "libs/lentix/FeatureObjException.h"
#include "tests/libs/lentix/FailureText.h"
#include "tests/libs/lentix/FrameNames.h"

namespace {

using Bytes = std::vector<unsigned char>;

using lentix::test::FailureText;

std::unique_ptr<CFeatureObject<float>> FloatObject(const char* name) {
  auto object = std::make_unique<CFeatureObject<float>>(name, 0);
  object->setMsPerRow(30);
  object->matrix().setSize(100, 1);
  return object;
}

TEST(Signature, ExcerptsCarryTheTimeForward) {
  CSignDataMulti signature;
  signature.add(FloatObject("a"));
  signature.setTime(100);
  EXPECT_EQ(CSignDataMulti(signature, 1499, 0, nullptr).time(), 101u);
  EXPECT_EQ(CSignDataMulti(signature, 1500, 0, nullptr).time(), 102u);
  signature.setTime(0);
  EXPECT_EQ(CSignDataMulti(signature, 1500, 0, nullptr).time(), 0u);
  const std::string a = "a";
  EXPECT_NE(CSignDataMulti(signature, 0, 0, &a).getFloatFeature(nullptr), nullptr);
  EXPECT_EQ(signature.getFloatFeature(nullptr), nullptr);
  CSignDataMulti empty;
  EXPECT_EQ(FailureText([&] { CSignDataMulti copy(empty, 0, 0, nullptr); }), "CFeatureObject: feature map is empty");
}

TEST(Signature, FactoryAndMetaFrames) {
  CSignDataMulti signature;
  EXPECT_NE(dynamic_cast<CSignDataASE*>(signature.createFeatureObject(3, "uchr").get()), nullptr);
  EXPECT_NE(dynamic_cast<CSignDataSFM*>(signature.createFeatureObject(1, "flt").get()), nullptr);
  EXPECT_EQ(FailureText([&] { signature.createFeatureObject(0, "uchr "); }),
            "CFeatureObject: unsupported feature object type");

  std::memcpy(signature.getMetaFrames().addNew(3, "VER", 5), "V01ab", 5);
  char text[4];
  EXPECT_STREQ(signature.getMetaText("VER", text, sizeof text), "V01");
  signature.setTuid(CSignatureID{1});
  signature.setTuid(CSignatureID{2});
  EXPECT_EQ(signature.getMetaFrames().count(), 2u);
  EXPECT_EQ(signature.getMetaFrames()[1].name(), "Tuid");
  EXPECT_EQ(signature.getTuid().value, 2u);
  EXPECT_TRUE(signature.removeMetaFrames("VER"));
  EXPECT_FALSE(signature.removeMetaFrames("VER"));

  CContainerStream stream;
  EXPECT_EQ(FailureText([&] { signature.fillStream(stream, nullptr); }), "CFeatureObject: no feature object to stream");
}

TEST(Signature, ReadAndWrittenAgainKeepsTheFrameOrderWithTimeBehind) {
  CContainerStream written;
  std::memcpy(written.addNew(4, "TIME", 4), "\0\0\0\x05", 4);
  written.addNew(4, "TALB", 1)[0] = 'a';
  CSignDataMulti source;
  source.add(FloatObject("a"));
  CMetaVec objects;
  source.writeFrames(objects);
  written.add(objects[0]);
  written.addNew(4, "TIT2", 1)[0] = 't';
  std::vector<unsigned char> bytes;
  written.WriteBuffer(bytes);

  CContainerStream read;
  read.ReadBuffer(bytes.data(), bytes.size(), nullptr);
  CSignDataMulti signature(read, nullptr);
  EXPECT_EQ(signature.time(), 5u);
  CContainerStream again;
  signature.fillStream(again, nullptr);
  ASSERT_EQ(again.count(), 4u);
  EXPECT_EQ(again[0].name(), "TALB");
  EXPECT_EQ(again[1].name(), "TIT2");
  EXPECT_EQ(again[2].name(), "TIME");
  EXPECT_EQ(again[3].name(), "FeatObj");
}

TEST(SpectralFlatness, SettingsFromParameters) {
  struct Case {
    const char* what;
    int32_t lf;
    int32_t uf;
    const char* message;
    int lower;
    int upper;
  } cases[] = {
      {"default bands", 250, 4000, "", 0, 15},
      {"300 Hz", 300, 4000, "", 1, 15},
      {"100 Hz", 100, 4000, "CFeatureObject: invalid frequency range for MP7-SFM", 0, 0},
      {"20 kHz", 250, 20000, "CFeatureObject: invalid frequency range for MP7-SFM", 0, 0},
      {"0 Hz", 0, 4000, "CFeatureObject: invalid frequency range for MP7-SFM", 0, 0},
  };
  for (const Case& c : cases) {
    CSignDataSFM sfm;
    sfm.setIntParam("lf", c.lf);
    sfm.setIntParam("uf", c.uf);
    sfm.setIntParam("sr", 32);
    EXPECT_EQ(FailureText([&] { sfm.takeSettings(); }), c.message) << c.what;
    if (*c.message == '\0') {
      EXPECT_EQ(sfm.lowerBand(), c.lower) << c.what;
      EXPECT_EQ(sfm.upperBand(), c.upper) << c.what;
      EXPECT_EQ(sfm.getMsPerRow(), 960.0f) << c.what;
      sfm.storeSettings();
      int32_t lf = 0;
      sfm.getIntParam(lf, "lf", false);
      EXPECT_EQ(lf, c.lower == 0 ? 250 : 297) << c.what;
    }
  }
  CSignDataSFM missing;
  missing.setIntParam("lf", 250);
  missing.setIntParam("uf", 4000);
  EXPECT_EQ(FailureText([&] { missing.takeSettings(); }), "CFeatureObject: missing parameter: sr");
  CSignDataSFM inconsistent;
  inconsistent.setIntParam("lf", 250);
  inconsistent.setIntParam("uf", 4000);
  inconsistent.setIntParam("sr", 32);
  inconsistent.takeSettings();
  inconsistent.setMsPerRow(1000);
  EXPECT_EQ(FailureText([&] { inconsistent.storeSettings(); }),
            "CFeatureObject: inconsistent setting (m_msPerRow<->m_tempRes)");
}


TEST(SpectrumEnvelope, SettingsTravelAsParameters) {
  struct Case {
    const char* what;
    std::function<void(CFeatureObject<float>&)> prepare;
    const char* message;
  } cases[] = {
      {"all three", [](CFeatureObject<float>&) {}, ""},
      {"without re", [](CFeatureObject<float>& o) { int32_t v; o.getIntParam(v, "re", true); },
       "CFeatureObject: missing parameter: re"},
      {"another name", [](CFeatureObject<float>& o) { o.setName("SFM"); }, "CFeatureObject: feature name mismatch"},
  };
  for (const Case& c : cases) {
    CSignDataASE ase;
    ase.setIntParam("lf", 62);
    ase.setIntParam("uf", 16000);
    ase.setIntParam("re", 1);
    c.prepare(ase);
    EXPECT_EQ(FailureText([&] { ase.takeSettings(); }), c.message) << c.what;
    if (*c.message != '\0') {
      continue;
    }
    EXPECT_TRUE(ase.intParams().empty()) << c.what;
    EXPECT_EQ(ase.getMsPerRow(), 30.0f) << c.what;
    ase.storeSettings();
    const std::map<std::string, int32_t> expected = {{"lf", 62}, {"re", 1}, {"uf", 16000}};
    EXPECT_EQ(ase.intParams(), expected) << c.what;
  }

  // SFM reading stops at the first missing parameter, having taken those before.
  CSignDataSFM sfm;
  sfm.setIntParam("lf", 250);
  sfm.setIntParam("uf", 4000);
  EXPECT_EQ(FailureText([&] { sfm.takeSettings(); }), "CFeatureObject: missing parameter: sr");
  EXPECT_TRUE(sfm.intParams().empty());
}


// Frames too short for what they carry read as nothing; a "TIME" of 0 is
// taken out and not written again; the map's refusals carry their texts.
TEST(Signature, ShortFramesAndMapRefusals) {
  auto framesOf = [](const std::vector<std::pair<std::string, Bytes>>& frames) {
    CContainerStream stream;
    for (const auto& [name, data] : frames) {
      unsigned char* out = stream.addNew(static_cast<uint32_t>(name.size()), name.data(),
                                         static_cast<uint32_t>(data.size()));
      std::copy(data.begin(), data.end(), out);
    }
    return stream;
  };
  CMetaVec objects;
  CSignDataMulti source;
  source.add(FloatObject("a"));
  source.writeFrames(objects);
  const Bytes featObj(objects[0].data(), objects[0].data() + objects[0].dataLength());
  struct Case {
    const char* what;
    CContainerStream stream;
    const char* message;
    uint32_t time;
    uint64_t tuid;
    const char* framesWritten;
  } cases[] = {
      {"time and id", framesOf({{"TIME", {0, 0, 0, 9}}, {"Tuid", {0, 0, 0, 0, 0, 0, 1, 0}}, {"FeatObj", featObj}}), "",
       9, 256, "Tuid,TIME,FeatObj"},
      {"time of 0", framesOf({{"TIME", {0, 0, 0, 0}}, {"FeatObj", featObj}}), "", 0, 0, "FeatObj"},
      {"short time and id", framesOf({{"TIME", {0, 9}}, {"Tuid", {1}}, {"FeatObj", featObj}}), "", 0, 0,
       "Tuid,FeatObj"},
      {"no object", framesOf({{"TIME", {0, 0, 0, 9}}}), "CFeatureObject: feature map is empty", 0, 0, ""},
      {"object head cut short", framesOf({{"FeatObj", {0, 3, 0, 0, 9, 'a'}}}),
       "CFeatureObject: format error in input stream", 0, 0, ""},
      {"unknown element type", framesOf({{"FeatObj", {0, 3, 0, 0, 1, 'a', 3, 'd', 'b', 'l'}}}),
       "CFeatureObject: unsupported feature object type", 0, 0, ""},
  };
  for (Case& c : cases) {
    std::unique_ptr<CSignDataMulti> signature;
    EXPECT_EQ(FailureText([&] { signature = std::make_unique<CSignDataMulti>(c.stream, nullptr); }), c.message)
        << c.what;
    if (!signature) {
      continue;
    }
    EXPECT_EQ(signature->time(), c.time) << c.what;
    EXPECT_EQ(signature->getTuid().value, c.tuid) << c.what;
    CContainerStream again;
    signature->fillStream(again, nullptr);
    EXPECT_EQ(lentix::test::FrameNames(again), c.framesWritten) << c.what;
  }

  CSignDataMulti signature;
  signature.add(FloatObject("a"));
  signature.add(std::make_unique<CFeatureObject<unsigned char>>("u", 0));
  const std::string u = "u";
  const std::string missing = "missing";
  EXPECT_EQ(signature.getFloatFeature(&u), nullptr);  // another element type
  EXPECT_EQ(FailureText([&] { CSignDataMulti excerpt(signature, 0, 0, &missing); }),
            "CFeatureObject: feature missing not found in map");
  CSignDataMulti onlyU(signature, 0, 0, &u);
  EXPECT_EQ(onlyU.objectCount(), 1u);
  EXPECT_EQ(onlyU.getFloatFeature(nullptr), nullptr);  // the one named is not a float object
}

}  // namespace
