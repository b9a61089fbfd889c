#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lentix/CFeatureObject.h"
#include "lentix/FeatureObjException.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Encode(CFeatureObjectBase& object) {
  Bytes out(object.streamSize());
  EXPECT_EQ(object.writeToBuffer(out.data(), out.size()), out.size());
  return out;
}

std::string ReadMessage(CFeatureObjectBase& object, const Bytes& bytes) {
  try {
    object.readFromBuffer(bytes.data(), bytes.size());
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

TEST(FeatureObjectEncoding, ByteObjectIsEncodedByteForByte) {
  CFeatureObject<unsigned char> object("X", 0);
  object.matrix().setSize(1, 2);
  object.matrix()(0, 0) = 7;
  object.matrix()(0, 1) = 9;
  const Bytes expected = {0, 3, 0, 0, 1, 'X', 4, 'u', 'c', 'h', 'r', 3, 'M', 'A', 'T', 0x0A, 'u', 'c', 'h',
                          'r', 'b', 'i', 'n', '\n', 0, 0, 0, 1, 0, 0, 0, 2, 7, 9};
  EXPECT_EQ(object.streamSize(), 34u);
  EXPECT_EQ(Encode(object), expected);

  CFeatureObject<unsigned char> back;
  EXPECT_EQ(back.readFromBuffer(expected.data(), expected.size()), 34u);
  EXPECT_EQ(back.getName(), "X");
  EXPECT_EQ(back.getMsPerRow(), 30.0f);
  EXPECT_EQ(back.matrix()(0, 1), 9);

  object.setStringParam("msPerRow", "30");
  const Bytes param = {5, 'P', 'a', 'r', 'a', 'm', 1, 6, 's', 't', 'r', 'i', 'n', 'g', 1,
                       8, 'm', 's', 'P', 'e', 'r', 'R', 'o', 'w', 2, '3', '0'};
  const Bytes withParam = Encode(object);
  EXPECT_EQ(withParam.size(), 34u + 27u);
  EXPECT_EQ(Bytes(withParam.begin() + 11, withParam.begin() + 38), param);
}

TEST(FeatureObjectEncoding, ParametersAndQuantisersSurviveARoundTrip) {
  CFeatureObject<float> object("ASE-like", 3);
  object.matrix().setSize(2, 3);
  for (uint32_t i = 0; i < 6; ++i) {
    object.matrix().data()[i] = 1e-5f * static_cast<float>(i + 1);
  }
  object.setIntParam("lf", -62);
  object.setFloatParam("gain", 0.1f);
  object.setMsPerRow(10);
  object.storeSettings();
  const Bytes bytes = Encode(object);

  CFeatureObject<float> back;
  back.readFromBuffer(bytes.data(), bytes.size());
  int32_t lf = 0;
  float gain = 0;
  EXPECT_TRUE(back.getIntParam(lf, "lf", false));
  EXPECT_EQ(lf, -62);
  EXPECT_TRUE(back.getFloatParam(gain, "gain", false));
  EXPECT_FLOAT_EQ(gain, 0.1f);
  EXPECT_EQ(back.getMsPerRow(), 10.0f);
  // Kind 3 is stored through the logarithmic quantiser: close, not exact.
  EXPECT_NEAR(back.matrix()(1, 2), 6e-5f, 6e-5f * 0.08f);

  CFeatureObject<float> kindZero;
  Bytes noQuantiser = bytes;
  noQuantiser[3] = 0;  // the kind
  EXPECT_EQ(ReadMessage(kindZero, noQuantiser), "CFeatureObject: feature type conversion requieres a quantizer");
  CFeatureObject<unsigned int> integers;
  EXPECT_EQ(ReadMessage(integers, bytes), "CFeatureObject: feature type mismatch");
}

TEST(FeatureObjectEncoding, DamagedEncodingsAreRefused) {
  CFeatureObject<unsigned char> object("X", 0);
  object.matrix().setSize(1, 2);
  object.setIntParam("n", 1);
  const Bytes good = Encode(object);
  auto with = [&](std::size_t at, unsigned char value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  } cases[] = {
      {"version 4", with(1, 4), "CFeatureObject: unsupported stream version"},
      {"map type", with(19, 'x'), "CFeatureObject: unsupported type of parameter map"},
      {"tag of length 4", with(11, 4), "CFeatureObject: unsupported sub tag in stream"},
      {"name past the end", with(4, 200), "CFeatureObject: format error in input stream"},
      {"entry count past the end", with(22, 9), "CFeatureObject: format error in input stream"},
      {"cut inside the matrix", Bytes(good.begin(), good.end() - 1), "too few elements in buffer"},
  };
  for (const Case& c : cases) {
    CFeatureObject<unsigned char> back;
    EXPECT_EQ(ReadMessage(back, c.bytes), c.message) << c.what;
  }
}

TEST(FeatureObject, ParametersExcerptsAndAppending) {
  CFeatureObject<float> object("f", 0);
  object.setFloatParam("p", 0.1f);
  int32_t asInt = 5;
  EXPECT_TRUE(object.getIntParam(asInt, "p", true));
  EXPECT_EQ(asInt, 0);
  EXPECT_FALSE(object.getIntParam(asInt, "p", false));

  object.setMsPerRow(30);
  object.matrix().setSize(10, 1);
  for (uint32_t r = 0; r < 10; ++r) {
    object.matrix()(r, 0) = static_cast<float>(r);
  }
  auto excerpt = object.createCopy(284, 1);
  EXPECT_EQ(excerpt->getMatrixView().rows, 1u);
  EXPECT_THROW(object.createCopy(285, 1), FeatureObjException);
  EXPECT_EQ(object.skipMs(29), 0u);
  EXPECT_EQ(object.skipMs(45), 30u);
  EXPECT_EQ(object.matrix()(0, 0), 1.0f);

  CFeatureObject<unsigned char> bytes("b", 0);
  bytes.setMsPerRow(30);
  bytes.matrix().setSize(1, 1);
  EXPECT_THROW(object.append(bytes), FeatureObjException);
  CFeatureObject<float> fine("g", 0);
  fine.setMsPerRow(0.5f);
  fine.matrix().setSize(2, 1);
  EXPECT_THROW(fine.createCopy(1, 1), FeatureObjException);  // below 1 ms per row
}

}  // namespace
