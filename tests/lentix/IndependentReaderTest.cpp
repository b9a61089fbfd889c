/*
 * Writes a hundred random signature files with the library, has one python3 run of the reader
 * script decode them all, and compares its output with text built alongside the objects. AddObject
 * fills an object, appends the lines expected for it, and then hands it to the signature. The
 * generator has a fixed seed, so a failing run can be repeated on the same build; adding or
 * dropping a draw changes the content of everything after it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "lentix/CAudioSignMulti.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Nine significant digits tell any two floats apart, so a value altered on its way through the
// file shows in the text: 0.1f gives 0.100000001.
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
    // At most 249, which unsigned char can hold too. For float this draw is made and then
    // replaced.
    T value = static_cast<T>(random() % 250);
    if constexpr (std::is_same_v<T, float>) {
      value = std::uniform_real_distribution<float>(-1e6f, 1e6f)(random);
    }
    object->matrix().data()[i] = value;
    values += (i ? " " : "") + Number(static_cast<double>(value));
  }
  object->setMsPerRow(static_cast<float>(random() % 100 + 1));
  object->setIntParam("n" + std::to_string(random() % 10), static_cast<int32_t>(random()) - 1000000);
  // The loops below read the parameters after this call, so whatever it stores in them is expected
  // from the reader too.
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
  // Last, because the expected text is read from the object that is given away here.
  signature.add(std::move(object));
}

TEST(IndependentReader, DecodesWhatOurWriterMade) {
  if (!lumira::test::HaveProgram("python3")) {
    GTEST_SKIP() << "python3 is missing";
  }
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
    std::vector<unsigned char> bytes;
    CAudioSignMulti(std::make_unique<CSignDataMulti>(signature, 0, 0, nullptr)).saveToBuffer(bytes);
    const std::string path = folder.write("c" + std::to_string(n) + ".afp", std::string(bytes.begin(), bytes.end()));
    arguments.push_back(path);
    expected += path + "\n" + frames + objects;
  }
  // Starts at -1 so that a run that never sets it cannot pass for success.
  int exitCode = -1;
  EXPECT_EQ(lumira::test::RunProgram(arguments, &exitCode), expected);
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
