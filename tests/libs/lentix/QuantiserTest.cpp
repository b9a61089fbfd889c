#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libs/lentix/CFeatureObject.h"
#include "libs/lentix/CQuant.h"
#include "libs/lentix/FeatureObjException.h"
#include "libs/lentix/zorm/ByteOrder.h"
#include "libs/lentix/zorm/StandardException.h"

namespace {

int Level(const CQuant& q, float v) {
  unsigned char out = 0;
  q.quantise(&out, &v, 1);
  return out;
}

float Value(const CQuant& q, unsigned char level) {
  float out = 0;
  q.dequantise(&out, &level, 1);
  return out;
}

TEST(Quantisers, LevelsAndValuesOfEachCurve) {
  const CQuant linear(0, 1, 256, false);
  const CQuant linearInclusive(0, 1, 256, true);
  const CQuant_log logarithmic(-9, -1, 256, false);
  const float thresholds[] = {1, 2, 3};
  const CQuant_Individual table(thresholds, 3, 0, 10);
  const CQuant_polynomial identity(0, 1, 256, false, 1, 1);
  struct Case {
    const char* what;
    const CQuant& q;
    float in;
    int level;
  } levels[] = {
      {"linear middle", linear, 0.5f, 128},     {"linear top", linear, 1.0f, 255},
      {"linear above", linear, 7.0f, 255},      {"log threshold", logarithmic, 1e-12f, 0},
      {"log zero", logarithmic, 0.0f, 0},       {"log 3e-6", logarithmic, 3e-6f, 111},
      {"log top", logarithmic, 0.5f, 255},      {"table below", table, 0.5f, 0},
      {"table 1.5", table, 1.5f, 1},            {"table 2.5", table, 2.5f, 2},
      {"table 3.5", table, 3.5f, 3},            {"table above max", table, 11.0f, 3},
      {"cubic identity", identity, 0.5f, 128},
  };
  for (const Case& c : levels) {
    EXPECT_EQ(Level(c.q, c.in), c.level) << c.what;
  }
  EXPECT_FLOAT_EQ(Value(linear, 0), 0.001953125f);
  EXPECT_EQ(Value(linearInclusive, 0), 0.0f);
  EXPECT_EQ(Value(table, 2), 2.0f);
  EXPECT_THROW(Value(CQuant(0, 1, 4, false), 4), int);
  EXPECT_NO_THROW(CQuant_polynomial(0, 1, 16, false, 3, 3));  // a double root only touches zero slope
  EXPECT_THROW(CQuant_polynomial(0, 1, 16, false, -1, 1), std::string);
}

TEST(Quantisers, SineCubicAndTheirRefusals) {
  const CQuant_sin sine(0, 1, 4, false);
  const CQuant_polynomial identity(0, 1, 256, false, 1, 1);
  const CQuant_polynomial inclusiveIdentity(0, 1, 4, true, 1, 1);
  EXPECT_EQ(Level(sine, 0.6f), 2);  // 4 * sin(0.3 pi)^2 = 2.62
  EXPECT_EQ(Level(sine, -1.0f), 0);
  EXPECT_EQ(Level(sine, 1.0f), 3);
  EXPECT_NEAR(Value(sine, 0), 0.2300534f, 1e-6);  // (2 / pi) asin(sqrt(0.5 / 4))
  EXPECT_NEAR(Value(identity, 0), 0.002f, 1e-6);   // the middle of the first edge interval, 0 to 0.004
  EXPECT_EQ(Value(inclusiveIdentity, 0), 0.0f);
  EXPECT_EQ(Value(inclusiveIdentity, 3), 1.0f);  // the top level stands for the range's upper end

  const float none[] = {0};
  struct Case {
    const char* what;
    std::function<void()> action;
    const char* message;
  } cases[] = {
      {"bounds in the wrong order", [] { CQuant(1, 1, 4, false); }, "Quant: max<minval"},
      {"no steps", [] { CQuant_log(-9, -1, 0, false); }, "Quant: steps<1"},
      {"negative rising", [] { CQuant_polynomial(0, 1, 4, false, 1, -1); }, "rising must be greater or equal zero"},
      {"falling inside", [] { CQuant_polynomial(0, 1, 4, false, 5, 5); },
       "polynomial doesn't rise in all points between 0 and 1"},
      {"empty threshold table", [&] { CQuant_Individual(none, 0, 0, 1); }, "-3"},
      {"sine level above the steps", [&] { Value(sine, 4); }, "-3"},
      {"cubic level above the steps", [&] { Value(inclusiveIdentity, 4); }, "-3"},
  };
  for (const Case& c : cases) {
    std::string message;
    try {
      c.action();
    } catch (const StandardException& error) {
      message = error.what();
    } catch (const std::string& text) {
      message = text;
    } catch (int code) {
      message = std::to_string(code);
    }
    EXPECT_EQ(message, c.message) << c.what;
  }
}

// A quantiser table with one record of each given type over the columns.
std::vector<unsigned char> Table(const std::vector<std::vector<unsigned char>>& records) {
  std::vector<unsigned char> table(6);
  for (const auto& record : records) {
    table.insert(table.end(), record.begin(), record.end());
  }
  zorm::PutBE32(table.data(), static_cast<uint32_t>(table.size()));
  zorm::PutBE16(table.data() + 4, static_cast<uint16_t>(records.size()));
  return table;
}

std::vector<unsigned char> Record(unsigned type, uint16_t columns, uint16_t steps, std::size_t extra) {
  std::vector<unsigned char> r(14 + extra);
  r[0] = static_cast<unsigned char>(type);
  zorm::PutBEFloat(r.data() + 1, 0.0f);
  zorm::PutBEFloat(r.data() + 5, 1.0f);
  zorm::PutBE16(r.data() + 9, columns);
  zorm::PutBE16(r.data() + 11, steps);
  for (std::size_t i = 0; i < extra; i += 4) {
    zorm::PutBEFloat(r.data() + 14 + i, 0.25f * static_cast<float>(i / 4 + 1));
  }
  return r;
}

// Parses the table as a stored one of a float object with `cols` columns,
// by reading an encoding that carries it and a "uchr" matrix.
std::size_t Parse(const std::vector<unsigned char>& table, uint32_t cols) {
  CFeatureObject<float> object("q", 0);
  object.matrix().setSize(1, cols);
  std::vector<unsigned char> encoding = {0, 3, 0, 0, 1, 'q', 4, 'u', 'c', 'h', 'r', 5, 'Q', 'u', 'a', 'n', 't'};
  encoding.insert(encoding.end(), table.begin(), table.end());
  HeapMatrix<unsigned char> bytes(1, cols);
  std::vector<unsigned char> mat(bytes.bufferSize());
  bytes.writeBuffer(mat.data(), mat.size(), "bin");
  encoding.push_back(3);
  encoding.insert(encoding.end(), mat.begin(), mat.end());
  object.readFromBuffer(encoding.data(), encoding.size());
  return object.parseQuantTable();
}

TEST(QuantiserTable, RecordSizesAndRefusals) {
  EXPECT_EQ(Parse(Table({}), 4), 6u);
  EXPECT_EQ(Parse(Table({Record(4, 2, 8, 8)}), 4), 6u + 22u);
  EXPECT_EQ(Parse(Table({Record(5, 2, 3, 12)}), 4), 6u + 26u);
  EXPECT_EQ(Parse(Table({Record(1, 2, 8, 0), Record(2, 2, 8, 0)}), 4), 6u + 28u);

  struct Case {
    const char* what;
    std::vector<unsigned char> table;
    const char* message;
  } refused[] = {
      {"unknown type", Table({Record(9, 2, 8, 0)}), "CFeatureObject: unknown type of quantizer found"},
      {"record past the table", Table({Record(5, 2, 3, 4)}), "CFeatureObject: unknown type of quantizer found"},
      {"columns above the dimension", Table({Record(1, 5, 8, 0)}),
       "CFeatureObject: quantizer columns exceed the feature dimension"},
  };
  for (const Case& c : refused) {
    std::string message;
    try {
      Parse(c.table, 4);
    } catch (const FeatureObjException& error) {
      message = error.what();
    }
    EXPECT_EQ(message, c.message) << c.what;
  }
}

TEST(QuantiserTable, DefaultModulesFollowTheKind) {
  CFeatureObject<float> kind2("a", 2);
  kind2.matrix().setSize(1, 8);
  EXPECT_EQ(kind2.makeDefaultQuantiser(), 8u);
  const auto& quantisers = kind2.defaultQuantiser()->quantisers();
  ASSERT_EQ(quantisers.size(), 2u);
  EXPECT_FLOAT_EQ(quantisers[1]->maximum(), 0.1f);
  CFeatureObject<float> kind3("b", 3);
  kind3.matrix().setSize(1, 5);
  EXPECT_EQ(kind3.makeDefaultQuantiser(), 5u);
  CFeatureObject<float> kind1("c", 1);
  kind1.matrix().setSize(1, 5);
  EXPECT_EQ(kind1.makeDefaultQuantiser(), 0u);
}

}  // namespace
