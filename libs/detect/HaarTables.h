#pragma once
// A cascade as its files give it, before the stages are built: the window,
// and the stage, classifier and rectangle tables. A stage's classifiers
// are consecutive, and so are the rectangles of a classifier and a stage.

#include <cstdint>
#include <string>
#include <vector>

struct HaarStageRow {
  int32_t classifierCount = 0;
  int32_t firstClassifier = 0;
  int32_t firstRect = 0;
  int32_t rectCount = 0;
  float threshold = 0;
};

struct HaarClassifierRow {
  int32_t rectCount = 0;
  float threshold = 0;
  float left = 0;
  float right = 0;
};

struct HaarRectRow {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  float weight = 0;
  uint8_t unused = 0;
};

struct HaarTables {
  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
  std::vector<HaarStageRow> stages;
  std::vector<HaarClassifierRow> classifiers;
  std::vector<HaarRectRow> rects;

  // Every rectangle's y counted from the other edge of the window, for
  // bitmaps whose first row is the bottom one.
  void Flip();
  // Empty when the tables hang together: every stage's classifiers and
  // rectangles inside the tables and adding up, every rectangle inside the
  // window, every number finite. Otherwise the first fault found.
  std::string Inconsistency() const;
};

// The text form: whitespace-separated numbers, a header "width height
// stages classifiers rectangles", then per stage "classifiers threshold"
// and per classifier "rectangles", that many "x y width height weight" and
// "threshold left right". Returns false (with the reason) for a window
// that is not positive, a number that does not read, or totals that differ
// from the header.
bool ParseHaarText(const char* text, std::size_t length, HaarTables& tables, std::string& reason);

// The container form: "STAGE", "CLSFR" and "RECT" float matrices, the
// window as "WIDTH" and "HEIGHT" of "STAGE". Throws FaceDetectException
// "ERROR: wrong detector data" when an object is missing; returns false
// for a window that is not positive or rows too short to read. The
// container code's own exceptions pass through.
bool ParseHaarContainer(const unsigned char* bytes, std::size_t length, HaarTables& tables, std::string& reason);
