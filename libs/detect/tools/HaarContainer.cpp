// haar-container <haar.txt> <haardata.afp>
// Writes the container form of a text cascade: "STAGE", "CLSFR" and "RECT"
// float matrices with the window as "WIDTH" and "HEIGHT" of "STAGE". The
// rectangles keep the text form's y, counted from the window's top, as the
// detector's loaders expect of both forms. Exit status 1 when the text
// does not read or the file cannot be written.

#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "libs/detect/HaarTables.h"
#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/CFeatureObject.h"
#include "platform/files/CFile.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ReplaceFile.h"

namespace {

constexpr ULONGLONG kLargestText = 64ull << 20;

bool ReadText(const std::string& linuxPath, std::vector<unsigned char>& bytes) {
  CFile file;
  if (!file.Open(platform::ToDrivePath(linuxPath).c_str(), CFile::modeRead | CFile::shareDenyNone)) {
    return false;
  }
  const ULONGLONG length = file.GetLength();
  if (length > kLargestText) {
    return false;
  }
  bytes.resize(static_cast<std::size_t>(length));
  return bytes.empty() || file.Read(bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
}

std::unique_ptr<CFeatureObject<float>> Matrix(const char* name, std::size_t rows, uint32_t cols) {
  auto object = std::make_unique<CFeatureObject<float>>(name, 0);
  object->matrix().setSize(static_cast<uint32_t>(rows), cols);
  return object;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: haar-container <haar.txt> <haardata.afp>\n";
    return 2;
  }
  std::vector<unsigned char> text;
  HaarTables tables;
  std::string reason;
  if (!ReadText(argv[1], text) ||
      !ParseHaarText(reinterpret_cast<const char*>(text.data()), text.size(), tables, reason)) {
    std::cerr << argv[1] << ": not a cascade" << (reason.empty() ? "" : ": ") << reason << "\n";
    return 1;
  }
  auto stage = Matrix("STAGE", tables.stages.size(), 7);
  for (std::size_t i = 0; i < tables.stages.size(); ++i) {
    const HaarStageRow& s = tables.stages[i];
    const auto r = static_cast<uint32_t>(i);
    const float row[7] = {static_cast<float>(s.firstClassifier), static_cast<float>(s.classifierCount), s.threshold,
                          0.0f, 0.0f, static_cast<float>(s.firstRect), static_cast<float>(s.rectCount)};
    for (uint32_t c = 0; c < 7; ++c) {
      stage->matrix()(r, c) = row[c];
    }
  }
  stage->setIntParam("WIDTH", tables.windowWidth);
  stage->setIntParam("HEIGHT", tables.windowHeight);
  auto clsfr = Matrix("CLSFR", tables.classifiers.size(), 4);
  for (std::size_t i = 0; i < tables.classifiers.size(); ++i) {
    const HaarClassifierRow& c = tables.classifiers[i];
    const auto r = static_cast<uint32_t>(i);
    clsfr->matrix()(r, 0) = c.threshold;
    clsfr->matrix()(r, 1) = c.left;
    clsfr->matrix()(r, 2) = c.right;
    clsfr->matrix()(r, 3) = static_cast<float>(c.rectCount);
  }
  auto rect = Matrix("RECT", tables.rects.size(), 3);
  for (std::size_t i = 0; i < tables.rects.size(); ++i) {
    const HaarRectRow& h = tables.rects[i];
    if (h.x < 0 || h.y < 0 || h.width < 0 || h.height < 0 || h.x > 255 || h.y > 255 || h.width > 255 ||
        h.height > 255) {
      std::cerr << argv[1] << ": rectangle " << i << " does not fit in bytes\n";
      return 1;
    }
    // The rectangle travels as the bit pattern of the element: x in the
    // lowest byte, then y, width, height.
    const uint32_t packed = static_cast<uint32_t>(h.x) | static_cast<uint32_t>(h.y) << 8 |
                            static_cast<uint32_t>(h.width) << 16 | static_cast<uint32_t>(h.height) << 24;
    float element = 0;
    std::memcpy(&element, &packed, sizeof element);
    const auto r = static_cast<uint32_t>(i);
    rect->matrix()(r, 0) = element;
    rect->matrix()(r, 1) = h.weight;
    rect->matrix()(r, 2) = 0.0f;
  }
  auto signature = std::make_unique<CSignDataMulti>();
  signature->add(std::move(stage));
  signature->add(std::move(clsfr));
  signature->add(std::move(rect));
  std::vector<unsigned char> bytes;
  CAudioSignMulti(std::move(signature)).saveToBuffer(bytes);
  if (!platform::ReplaceFileContents(argv[2],
                                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
