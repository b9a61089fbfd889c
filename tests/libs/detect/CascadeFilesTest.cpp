// The cascade's two file forms: the text form and the container that
// haar-container writes from it load to the same tables; bad files of
// either form are refused with their message, never read past.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "libs/detect/CHaarCascade.h"
#include "libs/detect/FaceDetectException.h"
#include "libs/detect/HaarTables.h"
#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/CFeatureObject.h"
#include "platform/files/PathConversion.h"
#include "tests/libs/detect/DetectFixtures.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Runs the real converter program on a text cascade and returns the path of the container it
// wrote. A failed run is recorded as a test failure, but the path is still returned and the caller
// goes on to read it.
std::string ToContainer(const TempDir& dir, const std::string& text, const std::string& name) {
  const std::string source = dir.write(name + ".txt", text);
  const std::string target = dir.file(name + ".afp");
  int status = -1;
  lumira::test::RunProgram({HAAR_CONTAINER, source, target}, &status, true);
  EXPECT_EQ(status, 0);
  return target;
}

// Parses straight from memory, without a CHaarCascade. A refused text fails the test with the
// parser's reason, yet the tables are returned as the parser left them, so callers check sizes
// before they index.
HaarTables ReadText(const std::string& text) {
  HaarTables tables;
  std::string reason;
  EXPECT_TRUE(ParseHaarText(text.data(), text.size(), tables, reason)) << reason;
  return tables;
}

// The file is binary and may hold zero bytes, so its length goes to the parser explicitly.
HaarTables ReadContainer(const std::string& linuxPath) {
  const std::string bytes = TempDir::read(linuxPath);
  HaarTables tables;
  std::string reason;
  EXPECT_TRUE(ParseHaarContainer(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), tables, reason))
      << reason;
  return tables;
}

// The message the cascade's constructor refuses a file with, or "" when it
// loads; `printed` gets its debug lines.
std::string Refusal(const std::string& linuxPath, std::string* printed = nullptr) {
  // The debug switch and the capture must both be in place before the constructor runs, because
  // the lines wanted are printed while it loads.
  const lumira::test::ScopedEnv debug("LUMIRA_DEBUG", "1");
  testing::internal::CaptureStderr();
  std::string message;
  try {
    CHaarCascade cascade(platform::ToDrivePath(linuxPath), SDetectParams{});
  } catch (const FaceDetectException& e) {
    // Kept without a prefix, so tests can compare the detector's own messages exactly. The
    // handlers below put "container" in front, which keeps an error from another layer from
    // matching one of them.
    message = e.what();
  } catch (const std::exception& e) {
    message = std::string("container: ") + e.what();
  } catch (const std::string& text) {
    message = "container: " + text;
  } catch (...) {
    // Something must be returned even for an unknown exception, since an empty message means that
    // the file loaded.
    message = "container";
  }
  // Reached on every path, as no handler rethrows; the capture has to end before the next call
  // starts another.
  const std::string out = testing::internal::GetCapturedStderr();
  if (printed != nullptr) *printed = out;
  return message;
}

// Fills the matrix row by row from a flat list, which must hold at least rows * cols values. With
// 3 columns, value 4 lands in row 1, column 1.
std::unique_ptr<CFeatureObject<float>> Matrix(const char* name, uint32_t rows, uint32_t cols,
                                              const std::vector<float>& values) {
  auto object = std::make_unique<CFeatureObject<float>>(name, 0);
  object->matrix().setSize(rows, cols);
  for (uint32_t i = 0; i < rows * cols; ++i) object->matrix()(i / cols, i % cols) = values[i];
  return object;
}

// Packs a rectangle as four bytes, x lowest and h highest, and copies the bit pattern into a float
// instead of converting the number. Packed(2, 3, 6, 12) has the bits 0x0C060302. The cast on h
// keeps the shift by 24 out of the sign bit of an int when h is 128 or more.
float Packed(uint8_t x, uint8_t y, uint8_t w, uint8_t h) {
  const uint32_t bits = x | y << 8 | w << 16 | static_cast<uint32_t>(h) << 24;
  float f = 0;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// A container of one stage, one classifier and the rectangles given
// (packed, weight), with objects left out as asked.
std::string WriteContainer(const TempDir& dir, const std::string& name, const std::vector<float>& stage,
                           const std::vector<float>& rects, bool withRect = true, int width = 24, int height = 24) {
  auto signature = std::make_unique<CSignDataMulti>();
  auto stages = Matrix("STAGE", static_cast<uint32_t>(stage.size() / 7), 7, stage);
  // A size of 0 leaves the parameter out altogether, which is how a container without a window
  // size is made.
  if (width != 0) stages->setIntParam("WIDTH", width);
  if (height != 0) stages->setIntParam("HEIGHT", height);
  signature->add(std::move(stages));
  // The last column is the classifier's rectangle count, three values to a rectangle. It is
  // written even when RECT is left out, so the classifier then announces rectangles that the file
  // does not hold.
  signature->add(Matrix("CLSFR", 1, 4, {0.0f, -1.0f, 1.0f, static_cast<float>(rects.size() / 3)}));
  if (withRect) signature->add(Matrix("RECT", static_cast<uint32_t>(rects.size() / 3), 3, rects));
  std::vector<unsigned char> bytes;
  CAudioSignMulti(std::move(signature)).saveToBuffer(bytes);
  return dir.write(name, std::string(bytes.begin(), bytes.end()));
}

TEST(CascadeFilesTest, TextAndItsContainerLoadToTheSameTables) {
  TempDir dir;
  const HaarTables text = ReadText(detect_test::ThreeStageCascade());
  const HaarTables box = ReadContainer(ToContainer(dir, detect_test::ThreeStageCascade(), "three"));
  ASSERT_EQ(box.windowWidth, 24);
  ASSERT_EQ(box.windowHeight, 24);
  ASSERT_EQ(text.stages.size(), 3u);
  // Fatal on purpose: the loop below indexes both lists, and would run past the shorter one if the
  // sizes differed.
  ASSERT_EQ(box.stages.size(), text.stages.size());
  for (std::size_t i = 0; i < text.stages.size(); ++i) {
    EXPECT_EQ(box.stages[i].classifierCount, text.stages[i].classifierCount) << i;
    EXPECT_EQ(box.stages[i].firstClassifier, text.stages[i].firstClassifier) << i;
    EXPECT_EQ(box.stages[i].firstRect, text.stages[i].firstRect) << i;
    EXPECT_EQ(box.stages[i].rectCount, text.stages[i].rectCount) << i;
    EXPECT_EQ(box.stages[i].threshold, text.stages[i].threshold) << i;
  }
  // One classifier in each of the first two stages and two in the third.
  ASSERT_EQ(box.classifiers.size(), 4u);
  for (std::size_t i = 0; i < text.classifiers.size(); ++i) {
    EXPECT_EQ(box.classifiers[i].rectCount, text.classifiers[i].rectCount) << i;
    EXPECT_EQ(box.classifiers[i].threshold, text.classifiers[i].threshold) << i;
    EXPECT_EQ(box.classifiers[i].left, text.classifiers[i].left) << i;
    EXPECT_EQ(box.classifiers[i].right, text.classifiers[i].right) << i;
  }
  // Two rectangles for each of the first three classifiers and three for the last.
  ASSERT_EQ(box.rects.size(), 9u);
  for (std::size_t i = 0; i < text.rects.size(); ++i) {
    EXPECT_EQ(box.rects[i].x, text.rects[i].x) << i;
    EXPECT_EQ(box.rects[i].y, text.rects[i].y) << i;
    EXPECT_EQ(box.rects[i].width, text.rects[i].width) << i;
    EXPECT_EQ(box.rects[i].height, text.rects[i].height) << i;
    EXPECT_EQ(box.rects[i].weight, text.rects[i].weight) << i;
  }
  // The running totals of the text form.
  EXPECT_EQ(text.stages[2].firstClassifier, 2);
  // The first two stages hold one classifier of two rectangles each, so the third starts at
  // rectangle 4. Its own classifiers hold 2 + 3 = 5.
  EXPECT_EQ(text.stages[2].firstRect, 4);
  EXPECT_EQ(text.stages[2].rectCount, 5);
}

TEST(CascadeFilesTest, BothFormsBuildTheSameStages) {
  TempDir dir;
  const std::string textPath = dir.write("haar.txt", detect_test::ThreeStageCascade());
  const std::string boxPath = ToContainer(dir, detect_test::ThreeStageCascade(), "haardata");
  CHaarCascade text(platform::ToDrivePath(textPath), SDetectParams{});
  CHaarCascade box(platform::ToDrivePath(boxPath), SDetectParams{});
  EXPECT_EQ(text.stageCount(), 3u);
  // Compared exactly: a threshold must come out as the same float whether it was read as text or
  // from the container.
  EXPECT_EQ(box.stageThresholds(), text.stageThresholds());
  EXPECT_EQ(box.extentWidth(), 24);
  EXPECT_EQ(box.extentHeight(), text.extentHeight());
  // The offset is taken off each stage threshold in single precision.
  EXPECT_EQ(text.stageThresholds()[2], 1.0f - 0.0001f);
}

TEST(CascadeFilesTest, PackedRectangleReadsBytewiseAndFlips) {
  TempDir dir;
  const std::string path =
      WriteContainer(dir, "one.afp", {0, 1, 0.5f, 0, 0, 0, 2}, {Packed(2, 3, 6, 12), 1.0f, 0, Packed(2, 15, 6, 9), -1.0f, 0});
  HaarTables tables = ReadContainer(path);
  ASSERT_EQ(tables.rects.size(), 2u);
  EXPECT_EQ(tables.rects[0].x, 2);
  EXPECT_EQ(tables.rects[0].y, 3);
  EXPECT_EQ(tables.rects[0].width, 6);
  EXPECT_EQ(tables.rects[0].height, 12);
  // Mirrors top to bottom within the window: rows 3 to 14 of the 24 become rows 9 to 20.
  tables.Flip();
  EXPECT_EQ(tables.rects[0].y, 24 - 3 - 12);
  // Loads the file again through the constructor; the flip changed just the tables in memory.
  EXPECT_EQ(Refusal(path), "");
}

TEST(CascadeFilesTest, ExtensionDecidesTheFormCaseSensitively) {
  TempDir dir;
  const std::string box = TempDir::read(ToContainer(dir, detect_test::ThreeStageCascade(), "c"));
  // A container under a name that is not "...afp" is read as text, and
  // fails as text; the same bytes as ".afp" load.
  EXPECT_EQ(Refusal(dir.write("c.AFP", box)), "ERROR: cascade or train image size is illegal");
  // The right letters without the dot are not the extension.
  EXPECT_EQ(Refusal(dir.write("cafp", box)), "ERROR: cascade or train image size is illegal");
  EXPECT_EQ(Refusal(dir.write("copy.afp", box)), "");
  // And a text cascade is found under any name without that extension.
  EXPECT_EQ(Refusal(dir.write("plain", detect_test::ThreeStageCascade())), "");
}

TEST(CascadeFilesTest, BadTextFilesAreRefused) {
  struct Case {
    const char* what;
    std::string text;
    // The debug output expected on stderr, compared whole: "" means that nothing may be printed.
    const char* printed;
  };
  // The first case replaces the 11 characters of the header "24 24 3 4 9" and keeps the stages as
  // they are. The huge counts must be refused by comparison with the header, not by trying to read
  // that many entries. The rectangle outside the window starts at 20 and is 8 wide, so it would
  // end at 28 of 24.
  const Case cases[] = {
      {"the header announces 10 rectangles, the stages hold 9",
       "24 24 3 4 10" + detect_test::ThreeStageCascade().substr(11), ""},
      {"a zero window", "0 24 1 1 1\n1 0\n1\n0 0 4 4 1\n0 1 -1\n", "train image size <= 0\n"},
      {"the file ends inside a rectangle", "24 24 1 1 2\n1 0\n2\n0 0 4 4 1\n0 0", ""},
      {"a classifier claims more rectangles than the header", "24 24 1 1 1\n1 0\n1000000\n0 0 4 4 1\n0 1 -1\n", ""},
      {"a stage claims more classifiers than the header", "24 24 1 1 1\n2000000000 0\n1\n0 0 4 4 1\n0 1 -1\n", ""},
      {"a rectangle outside the window", "24 24 1 1 1\n1 0\n1\n20 0 8 4 1\n0 1 -1\n", ""},
      {"a rectangle with a negative corner", "24 24 1 1 1\n1 0\n1\n-3 0 4 4 1\n0 1 -1\n", ""},
      {"a negative count in the header", "24 24 -1 1 1\n", ""},
      {"a number too large for its field", "24 24 1 1 1\n1 0\n1\n0 0 99999999999 4 1\n0 1 -1\n", ""},
      {"a weight that is not a number", "24 24 1 1 1\n1 0\n1\n0 0 4 4 nan\n0 1 -1\n", ""},
      {"an empty file", "", ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string printed;
    EXPECT_EQ(Refusal(dir.write("bad.txt", c.text), &printed), "ERROR: cascade or train image size is illegal")
        << c.what;
    EXPECT_EQ(printed, c.printed) << c.what;
  }
}

TEST(CascadeFilesTest, BadContainersAreRefused) {
  TempDir dir;
  // Valid by itself, a 4 x 4 rectangle in the window's corner, so that a case using it is refused
  // for its other values.
  const std::vector<float> rect = {Packed(0, 0, 4, 4), 1.0f, 0};
  struct Case {
    const char* what;
    std::string path;
    // Null where any refusal will do, whatever its wording.
    const char* message;
  };
  // The stage row {0, 1, 0, 0, 0, 0, 1} is the good one: one classifier from index 0 and one
  // rectangle from index 0. The cases about a stage change one value of it. Five classifiers run
  // past a table of one, and so does one rectangle from index 3.
  const Case cases[] = {
      {"no RECT object", WriteContainer(dir, "a.afp", {0, 1, 0, 0, 0, 0, 1}, rect, false),
       "ERROR: wrong detector data"},
      {"no window height", WriteContainer(dir, "b.afp", {0, 1, 0, 0, 0, 0, 1}, rect, true, 24, 0),
       "ERROR: cascade or train image size is illegal"},
      {"a stage's classifiers past the table", WriteContainer(dir, "c.afp", {0, 5, 0, 0, 0, 0, 1}, rect),
       "ERROR: cascade or train image size is illegal"},
      {"a stage's rectangles past the table", WriteContainer(dir, "d.afp", {0, 1, 0, 0, 0, 3, 1}, rect),
       "ERROR: cascade or train image size is illegal"},
      {"a negative first classifier", WriteContainer(dir, "e.afp", {-1, 1, 0, 0, 0, 0, 1}, rect),
       "ERROR: cascade or train image size is illegal"},
      {"a count that is not a number", WriteContainer(dir, "f.afp", {0, NAN, 0, 0, 0, 0, 1}, rect),
       "ERROR: cascade or train image size is illegal"},
      {"a count beyond 32 bits", WriteContainer(dir, "g.afp", {0, 1e12f, 0, 0, 0, 0, 1}, rect),
       "ERROR: cascade or train image size is illegal"},
      {"a rectangle outside the window", WriteContainer(dir, "h.afp", {0, 1, 0, 0, 0, 0, 1},
                                                        {Packed(200, 0, 40, 4), 1.0f, 0}),
       "ERROR: cascade or train image size is illegal"},
      {"not a container at all", dir.write("i.afp", "VQRL but nothing else"), nullptr},
      {"a file that does not exist", dir.file("missing.afp"), nullptr},
  };
  for (const Case& c : cases) {
    const std::string message = Refusal(c.path);
    if (c.message != nullptr) {
      EXPECT_EQ(message, c.message) << c.what;
    } else {
      // An empty message would mean that the cascade loaded.
      EXPECT_FALSE(message.empty()) << c.what;
    }
  }
  // The message names the path in the drive form given to the constructor, not the Linux one.
  EXPECT_EQ(Refusal(dir.file("missing.afp")), "Error cascade file not found: " + platform::ToDrivePath(dir.file("missing.afp")));
}

}  // namespace
