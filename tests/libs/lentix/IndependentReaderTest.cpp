#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/CQuant.h"
#include "libs/lentix/zorm/ByteOrder.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

template <typename T>
void AddObject(CSignDataMulti& signature, std::mt19937& random, const std::string& name, std::string& expected) {
  auto object = std::make_unique<CFeatureObject<T>>(name, 0);
  const uint32_t rows = random() % 4 + 1;
  const uint32_t cols = random() % 5 + 1;
  object->matrix().setSize(rows, cols);
  std::string values;
  for (uint32_t i = 0; i < rows * cols; ++i) {
    T value = static_cast<T>(random() % 250);
    if constexpr (std::is_same_v<T, float>) {
      value = std::uniform_real_distribution<float>(-1e6f, 1e6f)(random);
    }
    object->matrix().data()[i] = value;
    values += (i ? " " : "") + Number(static_cast<double>(value));
  }
  object->setMsPerRow(static_cast<float>(random() % 100 + 1));
  object->setIntParam("n" + std::to_string(random() % 10), static_cast<int32_t>(random()) - 1000000);
  object->storeSettings();
  expected += "frame FeatObj\nobject " + name + " kind 0\n";
  for (const auto& [key, value] : object->stringParams()) {
    expected += "  string " + key + "=" + value + "\n";
  }
  for (const auto& [key, value] : object->intParams()) {
    expected += "  int " + key + "=" + std::to_string(value) + "\n";
  }
  expected += "  matrix " + CFeatureObject<T>::elementTypeName() + " " + std::to_string(rows) + "x" +
              std::to_string(cols) + " " + values + "\n";
  signature.add(std::move(object));
}

void AddParameterLines(CFeatureObject<float>& object, std::string& expected) {
  for (const auto& [key, value] : object.stringParams()) {
    expected += "  string " + key + "=" + value + "\n";
  }
  for (const auto& [key, value] : object.intParams()) {
    expected += "  int " + key + "=" + std::to_string(value) + "\n";
  }
}

std::string Levels(const CQuant& first, uint32_t firstCols, const CQuant* second, const HeapMatrix<float>& m) {
  std::string levels;
  for (uint32_t r = 0; r < m.rows(); ++r) {
    for (uint32_t c = 0; c < m.cols(); ++c) {
      unsigned char level = 0;
      (c < firstCols || second == nullptr ? first : *second).quantise(&level, &m(r, c), 1);
      levels += (r || c ? " " : "") + std::to_string(level);
    }
  }
  return levels;
}

// A kind-3 float object: stored as bytes through the logarithmic default.
void AddLogarithmic(CSignDataMulti& signature, std::mt19937& random, const std::string& name, std::string& expected) {
  auto object = std::make_unique<CFeatureObject<float>>(name, 3);
  const uint32_t rows = random() % 3 + 1;
  const uint32_t cols = random() % 4 + 1;
  object->matrix().setSize(rows, cols);
  for (uint32_t i = 0; i < rows * cols; ++i) {
    object->matrix().data()[i] = std::pow(10.0f, std::uniform_real_distribution<float>(-10, 0)(random));
  }
  object->setMsPerRow(30);
  object->storeSettings();
  expected += "frame FeatObj\nobject " + name + " kind 3\n";
  AddParameterLines(*object, expected);
  expected += "  matrix uchr " + std::to_string(rows) + "x" + std::to_string(cols) + " " +
              Levels(CQuant_log(-9, -1, 256, false), cols, nullptr, object->matrix()) + "\n";
  signature.add(std::move(object));
}

// A float object read from an encoding whose quantiser table has a linear
// and a threshold-table record; written back with the same table.
void AddTabled(CSignDataMulti& signature, std::mt19937& random, const std::string& name, std::string& expected) {
  const uint16_t linearCols = static_cast<uint16_t>(random() % 3 + 1);
  const uint16_t steps = static_cast<uint16_t>(random() % 200 + 2);
  const uint32_t cols = linearCols + 1u;
  const uint32_t rows = random() % 3 + 1;
  std::vector<unsigned char> table = {0, 0, 0, 0, 0, 2};
  auto record = [&](unsigned type, uint16_t columns, uint16_t recordSteps) {
    unsigned char r[14] = {static_cast<unsigned char>(type)};
    zorm::PutBEFloat(r + 1, 0.0f);
    zorm::PutBEFloat(r + 5, 10.0f);
    zorm::PutBE16(r + 9, columns);
    zorm::PutBE16(r + 11, recordSteps);
    table.insert(table.end(), r, r + 14);
  };
  record(1, linearCols, steps);
  record(5, 1, 3);
  const float thresholds[] = {2.5f, 5.0f, 7.5f};
  for (float t : thresholds) {
    unsigned char b[4];
    zorm::PutBEFloat(b, t);
    table.insert(table.end(), b, b + 4);
  }
  zorm::PutBE32(table.data(), static_cast<uint32_t>(table.size()));
  std::vector<unsigned char> encoding = {0, 3, 0, 0, static_cast<unsigned char>(name.size())};
  encoding.insert(encoding.end(), name.begin(), name.end());
  const std::string head = std::string("\3flt\5Quant");
  encoding.insert(encoding.end(), head.begin(), head.end());
  encoding.insert(encoding.end(), table.begin(), table.end());
  HeapMatrix<unsigned char> levels(rows, cols);
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < cols; ++c) {
      levels(r, c) = static_cast<unsigned char>(c < linearCols ? random() % steps : random() % 3);
    }
  }
  std::vector<unsigned char> mat(levels.bufferSize());
  levels.writeBuffer(mat.data(), mat.size(), "bin");
  encoding.push_back(3);
  encoding.insert(encoding.end(), mat.begin(), mat.end());

  auto object = std::make_unique<CFeatureObject<float>>();
  object->readFromBuffer(encoding.data(), encoding.size());
  object->storeSettings();
  expected += "frame FeatObj\nobject " + name + " kind 0\n";
  AddParameterLines(*object, expected);
  expected += "  quant 2 1:" + std::to_string(linearCols) + ":" + std::to_string(steps) + " 5:1:3\n";
  const CQuant_Individual byTable(thresholds, 3, 0, 10);
  expected += "  matrix uchr " + std::to_string(rows) + "x" + std::to_string(cols) + " " +
              Levels(CQuant(0, 10, steps, false), linearCols, &byTable, object->matrix()) + "\n";
  signature.add(std::move(object));
}

TEST(IndependentReader, DecodesWhatOurWriterMade) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("python3"), "python3");
  lumira::test::TempDir folder;
  std::mt19937 random(20261218);
  std::vector<std::string> arguments = {"python3", LENTIX_READER_SCRIPT};
  std::string expected;
  for (int n = 0; n < 100; ++n) {
    CSignDataMulti signature;
    std::string frames;
    const int metaFrames = static_cast<int>(random() % 3);
    for (int i = 0; i < metaFrames; ++i) {
      const std::string name = "M" + std::to_string(random() % 100);
      unsigned char* data = signature.getMetaFrames().addNew(static_cast<uint32_t>(name.size()), name.data(), 3);
      data[0] = data[1] = data[2] = 'x';
      frames += "frame " + name + "\n";
    }
    // Objects are written in name order: the names here sort as added.
    std::string objects;
    AddObject<float>(signature, random, "a" + std::to_string(n), objects);
    AddObject<unsigned char>(signature, random, "b" + std::to_string(n), objects);
    AddObject<unsigned int>(signature, random, "c" + std::to_string(n), objects);
    AddLogarithmic(signature, random, "d" + std::to_string(n), objects);
    AddTabled(signature, random, "e" + std::to_string(n), objects);
    std::vector<unsigned char> bytes;
    CAudioSignMulti(std::make_unique<CSignDataMulti>(signature, 0, 0, nullptr)).saveToBuffer(bytes);
    const std::string path = folder.write("c" + std::to_string(n) + ".afp", std::string(bytes.begin(), bytes.end()));
    arguments.push_back(path);
    expected += path + "\n" + frames + objects;
  }
  int exitCode = -1;
  EXPECT_EQ(lumira::test::RunProgram(arguments, &exitCode), expected);
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
