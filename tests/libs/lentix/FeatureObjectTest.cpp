/*
 * Checks the feature object from two sides: its byte encoding, compared with byte lists written by
 * hand, and its behaviour in memory. Encode and ReadMessage carry the encoding tests, one
 * producing the bytes and the other turning a refusal into text that a table of cases can compare.
 * The damaged cases change single bytes at fixed offsets, so they depend on the layout that the
 * first test spells out. Track supplies rows that hold their own number, which shows where an
 * excerpt starts or where appended rows land.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "libs/lentix/CFeatureObject.h"
#include "libs/lentix/FeatureObjException.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The buffer is sized by streamSize beforehand, so streamSize and writeToBuffer must agree to the
// byte for every object.
Bytes Encode(CFeatureObjectBase& object) {
  Bytes out(object.streamSize());
  EXPECT_EQ(object.writeToBuffer(out.data(), out.size()), out.size());
  return out;
}

// Returns the exception text, or an empty string when the bytes were accepted. The object is
// passed in so that the caller can inspect what was read.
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
  // Byte 1 is the version and byte 3 the kind; then come the name and the element type, each
  // behind its length. The matrix follows its "MAT" tag, with row and column counts of four bytes,
  // high byte first. That is 15 bytes up to the tag's end, 17 of matrix header and 2 elements: 34.
  const Bytes expected = {0, 3, 0, 0, 1, 'X', 4, 'u', 'c', 'h', 'r', 3, 'M', 'A', 'T', 0x0A, 'u', 'c', 'h',
                          'r', 'b', 'i', 'n', '\n', 0, 0, 0, 1, 0, 0, 0, 2, 7, 9};
  EXPECT_EQ(object.streamSize(), 34u);
  EXPECT_EQ(Encode(object), expected);

  CFeatureObject<unsigned char> back;
  EXPECT_EQ(back.readFromBuffer(expected.data(), expected.size()), 34u);
  EXPECT_EQ(back.getName(), "X");
  // No rate was stored, so the reader falls back to 30 ms per row.
  EXPECT_EQ(back.getMsPerRow(), 30.0f);
  EXPECT_EQ(back.matrix()(0, 1), 9);

  // The rate is an ordinary text parameter, so setting it adds a whole parameter block, even for
  // the value that is the default.
  object.setStringParam("msPerRow", "30");
  const Bytes param = {5, 'P', 'a', 'r', 'a', 'm', 1, 6, 's', 't', 'r', 'i', 'n', 'g', 1,
                       8, 'm', 's', 'P', 'e', 'r', 'R', 'o', 'w', 2, '3', '0'};
  const Bytes withParam = Encode(object);
  EXPECT_EQ(withParam.size(), 34u + 27u);
  // The block sits between the element type, which ends at byte 10, and the matrix tag: 27 bytes,
  // from 11 up to but not including 38.
  EXPECT_EQ(Bytes(withParam.begin() + 11, withParam.begin() + 38), param);
}

TEST(FeatureObjectEncoding, ParametersAndQuantisersSurviveARoundTrip) {
  CFeatureObject<float> object("ASE-like", 3);
  object.matrix().setSize(2, 3);
  for (uint32_t i = 0; i < 6; ++i) {
    // The last element, index 5, is 6e-5; it is the one checked after the round trip, within 8
    // percent.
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
  // The kind selects the quantiser, so quantised data under a kind that has none cannot be turned
  // back into floats.
  noQuantiser[3] = 0;  // the kind
  EXPECT_EQ(ReadMessage(kindZero, noQuantiser), "CFeatureObject: feature type conversion requieres a quantizer");
  CFeatureObject<unsigned int> integers;
  EXPECT_EQ(ReadMessage(integers, bytes), "CFeatureObject: feature type mismatch");
}

TEST(FeatureObjectEncoding, DamagedEncodingsAreRefused) {
  CFeatureObject<unsigned char> object("X", 0);
  object.matrix().setSize(1, 2);
  // The parameter puts a block at byte 11, which the cases below damage: tag length at 11, map
  // type from 19, entry count at 22.
  object.setIntParam("n", 1);
  const Bytes good = Encode(object);
  // Changes one byte in a fresh copy, so the cases do not build on each other.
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
  // The float is kept as the text "0.1", which reads as the integer 0; starting from 5 shows that
  // the variable was written. The last argument, true, removes the parameter, so the next lookup
  // fails.
  EXPECT_TRUE(object.getIntParam(asInt, "p", true));
  EXPECT_EQ(asInt, 0);
  EXPECT_FALSE(object.getIntParam(asInt, "p", false));

  object.setMsPerRow(30);
  object.matrix().setSize(10, 1);
  for (uint32_t r = 0; r < 10; ++r) {
    object.matrix()(r, 0) = static_cast<float>(r);
  }
  // Start times go to the nearest row: 284 / 30 = 9.47 gives row 9, the last one, while 285 / 30 =
  // 9.5 gives row 10, which does not exist.
  auto excerpt = object.createCopy(284, 1);
  EXPECT_EQ(excerpt->getMatrixView().rows, 1u);
  EXPECT_THROW(object.createCopy(285, 1), FeatureObjException);
  // skipMs rounds down instead and returns the time really dropped: 29 ms drops nothing, and 45 ms
  // drops one row, which is 30 ms.
  EXPECT_EQ(object.skipMs(29), 0u);
  EXPECT_EQ(object.skipMs(45), 30u);
  EXPECT_EQ(object.matrix()(0, 0), 1.0f);

  CFeatureObject<unsigned char> bytes("b", 0);
  bytes.setMsPerRow(30);
  bytes.matrix().setSize(1, 1);
  // Rate and column count match here, so neither of them explains the refusal; the element types
  // differ.
  EXPECT_THROW(object.append(bytes), FeatureObjException);
  CFeatureObject<float> fine("g", 0);
  fine.setMsPerRow(0.5f);
  fine.matrix().setSize(2, 1);
  EXPECT_THROW(fine.createCopy(1, 1), FeatureObjException);  // below 1 ms per row
}


// Rows numbered 0, 1, ... in one column, at 30 ms per row.
std::unique_ptr<CFeatureObject<float>> Track(uint32_t rows) {
  auto object = std::make_unique<CFeatureObject<float>>("track", 5);
  object->setMsPerRow(30);
  // A parameter besides the rate, so that the excerpt test can see whether parameters are copied
  // too.
  object->setStringParam("s", "v");
  object->matrix().setSize(rows, 1);
  for (uint32_t r = 0; r < rows; ++r) {
    object->matrix()(r, 0) = static_cast<float>(r);
  }
  return object;
}

TEST(FeatureObject, ExcerptsByTime) {
  // In the worked example, 1000 / 30 = 33.3 starts at row 33 and the end at 3000 ms is row 100,
  // which leaves 67 rows. A duration of 0 means up to the end, and a very short one still gives
  // one row. An empty matrix yields an empty copy instead of an error.
  struct Case {
    const char* what;
    uint32_t rows;
    unsigned skip;
    unsigned duration;
    const char* message;
    uint32_t firstRow;
    uint32_t rowCount;
  } cases[] = {
      {"worked example", 100, 1000, 2000, "", 33, 67},
      {"whole copy", 10, 0, 0, "", 0, 10},
      {"to the end", 10, 100, 0, "", 3, 7},
      {"start and end on one row", 10, 284, 1, "", 9, 1},
      {"start at the row count", 10, 285, 1, "CFeatureObject: not enough data to create excerpt (skip)", 0, 0},
      {"one row past the end", 10, 0, 1, "", 0, 1},
      {"empty matrix", 0, 100, 100, "", 0, 0},
  };
  for (const Case& c : cases) {
    const auto source = Track(c.rows);
    std::unique_ptr<CFeatureObjectBase> copy;
    std::string message;
    try {
      copy = source->createCopy(c.skip, c.duration);
    } catch (const std::exception& error) {
      message = error.what();
    }
    EXPECT_EQ(message, c.message) << c.what;
    // A refused case has no copy to inspect; its message has been compared already.
    if (!copy) {
      continue;
    }
    const SFeatureMatrixView view = copy->getMatrixView();
    EXPECT_EQ(view.rows, c.rowCount) << c.what;
    // An empty excerpt has no first cell to read.
    if (c.rowCount > 0) {
      EXPECT_EQ(static_cast<const float*>(view.data)[0], static_cast<float>(c.firstRow)) << c.what;
    }
    EXPECT_EQ(copy->getName(), "track") << c.what;
    EXPECT_EQ(copy->getKind(), 5) << c.what;
    EXPECT_EQ(copy->getMsPerRow(), 30.0f) << c.what;
    std::string value;
    EXPECT_TRUE(copy->getStringParam(value, "s", false)) << c.what;
  }
}

TEST(FeatureObject, SettingsParametersAndRows) {
  CFeatureObject<float> object;
  // The default applies only while no rate is set: it gives 30 here but leaves the 25 set below
  // alone.
  object.setDefaultMsPerRow();
  EXPECT_EQ(object.getMsPerRow(), 30.0f);
  object.setMsPerRow(25);
  object.setDefaultMsPerRow();
  EXPECT_EQ(object.getMsPerRow(), 25.0f);
  EXPECT_EQ(object.reserveRows(10), 0u);  // no columns yet

  object.setFloatParam("f", 0.1f);
  // The same name may exist in the integer map and in the text map at once, with different values.
  object.setIntParam("both", 7);
  object.setStringParam("both", "8");
  std::string text;
  EXPECT_TRUE(object.getStringParam(text, "f", false));
  EXPECT_EQ(text, "0.1");
  int32_t integer = 0;
  float real = 0;
  struct Case {
    const char* what;
    std::function<bool()> lookup;
    // The order of the entries matters, because a lookup with true removes what it finds: the
    // first takes 7 from the integer map, the next takes 8 from the text map, and the third finds
    // nothing.
    bool found;
  } lookups[] = {
      {"text as integer", [&] { return object.getIntParam(integer, "f", false) && integer == 0; }, true},
      {"text as float", [&] { return object.getFloatParam(real, "f", false) && real == 0.1f; }, true},
      {"integer map first", [&] { return object.getIntParam(integer, "both", true) && integer == 7; }, true},
      {"then the text", [&] { return object.getIntParam(integer, "both", true) && integer == 8; }, true},
      {"both removed", [&] { return object.getIntParam(integer, "both", false); }, false},
      {"float not from the integer map", [&] {
         // This parameter is left in place and shows up in the printed integer map further down.
         object.setIntParam("i", 3);
         return object.getFloatParam(real, "i", false);
       }, false},
  };
  for (const Case& c : lookups) {
    EXPECT_EQ(c.lookup(), c.found) << c.what;
  }

  object.setMsPerRow(40);
  std::ostringstream printed;
  object.printParameters(printed);
  EXPECT_EQ(printed.str(),
            "Parameter map <string>:\n\tf\t = 0.1\n\tmsPerRow\t = 40\nParameter map <int>:\n\ti\t = 3\n");

  auto rows = Track(4);
  EXPECT_EQ(rows->getDurationMs(), 120u);
  // Reserves room for six rows beyond the four present, so the capacity is at least 10 while the
  // row count stays 4.
  EXPECT_GE(rows->reserveRows(6), 10u);
  EXPECT_EQ(rows->matrix().rows(), 4u);
  auto slower = Track(2);
  // A difference of 1 ms per row is enough for append to refuse.
  slower->setMsPerRow(31);
  EXPECT_THROW(rows->append(*slower), FeatureObjException);
  // append returns the new total, 4 + 2 = 6. Row 5 is then the second appended row, which holds 1.
  EXPECT_EQ(rows->append(*Track(2)), 6u);
  EXPECT_EQ(rows->matrix()(5, 0), 1.0f);
  rows->clear();
  EXPECT_TRUE(rows->isEmpty());
  // clear also drops the name and the rate, which reads 0 afterwards and not the default of 30.
  EXPECT_EQ(rows->getMsPerRow(), 0.0f);
  EXPECT_EQ(rows->getName(), "");
}

TEST(FeatureObjectEncoding, OlderVersionsAndLengthForms) {
  // Head of version v for the byte object "X", then a text map block of one
  // entry "k" = "ab" in the value-length form of the version.
  auto encoding = [](unsigned char version, const Bytes& valueLength, const Bytes& value) {
    Bytes b = {0, version, 0, 0, 1, 'X', 4, 'u', 'c', 'h', 'r', 5, 'P', 'a', 'r', 'a', 'm', 1,
               6, 's', 't', 'r', 'i', 'n', 'g', 1, 1, 'k'};
    b.insert(b.end(), valueLength.begin(), valueLength.end());
    b.insert(b.end(), value.begin(), value.end());
    // The matrix stands directly behind the text value, so reading 9 from it shows that the value
    // was consumed at its exact length.
    const Bytes matrix = {3, 'M', 'A', 'T', '\n', 'u', 'c', 'h', 'r', 'b', 'i', 'n', '\n', 0, 0, 0, 1, 0, 0, 0, 1, 9};
    b.insert(b.end(), matrix.begin(), matrix.end());
    return b;
  };
  // Version 1 stores no length: a value takes 28 bytes, here two letters and 26 zeros, and the
  // text ends at the first zero. In the case cut short, only 2 + 22 = 24 bytes are left, too few
  // for one value.
  Bytes version1Value(28, 0);
  version1Value[0] = 'a';
  version1Value[1] = 'b';
  // In base 128, the bytes 0x81 0x00 mean 1 * 128 + 0 = 128, far more than the 24 bytes that
  // follow.
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  } cases[] = {
      {"version 3, base-128 length", encoding(3, {2}, {'a', 'b'}), ""},
      {"version 2, one-byte length", encoding(2, {2}, {'a', 'b'}), ""},
      {"version 1, 28 bytes of text", encoding(1, {}, version1Value), ""},
      {"version 3, length past the end", encoding(3, {0x81, 0x00}, {'a', 'b'}),
       "CFeatureObject: format error in input stream"},
      {"version 1, text cut short", encoding(1, {}, {'a', 'b'}), "CFeatureObject: format error in input stream"},
  };
  for (const Case& c : cases) {
    CFeatureObject<unsigned char> object;
    EXPECT_EQ(ReadMessage(object, c.bytes), c.message) << c.what;
    if (*c.message == '\0') {
      std::string value;
      EXPECT_TRUE(object.getStringParam(value, "k", false)) << c.what;
      EXPECT_EQ(value, "ab") << c.what;
      EXPECT_EQ(object.matrix()(0, 0), 9) << c.what;
    }
  }
}

}  // namespace
