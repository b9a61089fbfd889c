#include "libs/detect/HaarTables.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "libs/detect/FaceDetectException.h"
#include "libs/lentix/CAudioSignMulti.h"
#include "libs/lentix/CFeatureObject.h"

namespace {

// No window side the detector could scan a photograph with is longer; the
// bound keeps the weight factor's product inside 32 bits.
constexpr int32_t kLargestWindow = 4096;

class NumberReader {
 public:
  NumberReader(const char* text, std::size_t length) : m_text(text, length) {}

  bool Int(int32_t& value) {
    if (!SkipSpace()) {
      return false;
    }
    const char* begin = m_text.c_str() + m_pos;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || v < std::numeric_limits<int32_t>::min() ||
        v > std::numeric_limits<int32_t>::max()) {
      return false;
    }
    m_pos += static_cast<std::size_t>(end - begin);
    value = static_cast<int32_t>(v);
    return true;
  }

  bool Real(float& value) {
    if (!SkipSpace()) {
      return false;
    }
    const char* begin = m_text.c_str() + m_pos;
    char* end = nullptr;
    value = std::strtof(begin, &end);
    if (end == begin) {
      return false;
    }
    m_pos += static_cast<std::size_t>(end - begin);
    return true;
  }

 private:
  bool SkipSpace() {
    while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])) != 0) {
      ++m_pos;
    }
    return m_pos < m_text.size();
  }

  // A copy that ends in a zero, so the C conversions stop inside it.
  std::string m_text;
  std::size_t m_pos = 0;
};

bool ToInt(float value, int32_t& out) {
  if (!std::isfinite(value) || value <= -2147483648.0f || value >= 2147483648.0f) {
    return false;
  }
  out = static_cast<int32_t>(value);
  return true;
}

CFeatureObject<float>* FloatObject(const CSignDataMulti& signature, const char* name) {
  return dynamic_cast<CFeatureObject<float>*>(signature.find(name));
}

}  // namespace

void HaarTables::Flip() {
  for (HaarRectRow& r : rects) {
    r.y = windowHeight - r.y - r.height;
  }
}

std::string HaarTables::Inconsistency() const {
  if (windowWidth <= 2 || windowHeight <= 2 || windowWidth > kLargestWindow || windowHeight > kLargestWindow) {
    return "window size out of range";
  }
  if (stages.empty()) {
    return "no stage";
  }
  for (const HaarStageRow& s : stages) {
    if (s.classifierCount < 1 || s.firstClassifier < 0 ||
        static_cast<std::size_t>(s.firstClassifier) > classifiers.size() ||
        classifiers.size() - static_cast<std::size_t>(s.firstClassifier) < static_cast<std::size_t>(s.classifierCount)) {
      return "stage classifiers outside the table";
    }
    if (s.rectCount < 1 || s.firstRect < 0 || static_cast<std::size_t>(s.firstRect) > rects.size() ||
        rects.size() - static_cast<std::size_t>(s.firstRect) < static_cast<std::size_t>(s.rectCount)) {
      return "stage rectangles outside the table";
    }
    if (!std::isfinite(s.threshold)) {
      return "stage threshold not a number";
    }
    int64_t held = 0;
    for (int32_t k = 0; k < s.classifierCount; ++k) {
      const HaarClassifierRow& c = classifiers[static_cast<std::size_t>(s.firstClassifier + k)];
      if (c.rectCount < 1) {
        return "classifier without rectangles";
      }
      if (!std::isfinite(c.threshold) || !std::isfinite(c.left) || !std::isfinite(c.right)) {
        return "classifier value not a number";
      }
      held += c.rectCount;
    }
    if (held != s.rectCount) {
      return "stage rectangles differ from its classifiers'";
    }
  }
  for (const HaarRectRow& r : rects) {
    if (r.x < 0 || r.y < 0 || r.width < 1 || r.height < 1 || r.x > windowWidth - r.width ||
        r.y > windowHeight - r.height) {
      return "rectangle outside the window";
    }
    if (!std::isfinite(r.weight)) {
      return "rectangle weight not a number";
    }
  }
  return {};
}

bool ParseHaarText(const char* text, std::size_t length, HaarTables& tables, std::string& reason) {
  NumberReader in(text, length);
  tables = HaarTables{};
  int32_t stageCount = 0;
  int32_t classifierCount = 0;
  int32_t rectCount = 0;
  if (!in.Int(tables.windowWidth) || !in.Int(tables.windowHeight) || !in.Int(stageCount) || !in.Int(classifierCount) ||
      !in.Int(rectCount)) {
    reason = "header does not read";
    return false;
  }
  if (tables.windowWidth <= 0 || tables.windowHeight <= 0) {
    reason = "train image size <= 0";
    return false;
  }
  if (stageCount < 0 || classifierCount < 0 || rectCount < 0) {
    reason = "negative count in header";
    return false;
  }
  // Nothing is reserved from the header's counts: a short file fails on
  // reading long before a forged count could cost memory.
  for (int32_t s = 0; s < stageCount; ++s) {
    HaarStageRow stage;
    if (!in.Int(stage.classifierCount) || !in.Real(stage.threshold)) {
      reason = "stage does not read";
      return false;
    }
    if (stage.classifierCount < 0 ||
        stage.classifierCount > classifierCount - static_cast<int32_t>(tables.classifiers.size())) {
      reason = "more classifiers than the header says";
      return false;
    }
    stage.firstClassifier = static_cast<int32_t>(tables.classifiers.size());
    stage.firstRect = static_cast<int32_t>(tables.rects.size());
    for (int32_t k = 0; k < stage.classifierCount; ++k) {
      HaarClassifierRow c;
      if (!in.Int(c.rectCount)) {
        reason = "classifier does not read";
        return false;
      }
      if (c.rectCount < 0 || c.rectCount > rectCount - static_cast<int32_t>(tables.rects.size())) {
        reason = "more rectangles than the header says";
        return false;
      }
      for (int32_t i = 0; i < c.rectCount; ++i) {
        HaarRectRow r;
        if (!in.Int(r.x) || !in.Int(r.y) || !in.Int(r.width) || !in.Int(r.height) || !in.Real(r.weight)) {
          reason = "rectangle does not read";
          return false;
        }
        tables.rects.push_back(r);
      }
      if (!in.Real(c.threshold) || !in.Real(c.left) || !in.Real(c.right)) {
        reason = "classifier does not read";
        return false;
      }
      stage.rectCount += c.rectCount;
      tables.classifiers.push_back(c);
    }
    tables.stages.push_back(stage);
  }
  if (static_cast<int32_t>(tables.classifiers.size()) != classifierCount ||
      static_cast<int32_t>(tables.rects.size()) != rectCount) {
    reason = "totals differ from the header";
    return false;
  }
  return true;
}

bool ParseHaarContainer(const unsigned char* bytes, std::size_t length, HaarTables& tables, std::string& reason) {
  tables = HaarTables{};
  CAudioSignMulti handle;
  handle.loadFromBuffer(bytes, length, nullptr);
  const CSignDataMulti* signature = handle.signature();
  CFeatureObject<float>* stage = signature != nullptr ? FloatObject(*signature, "STAGE") : nullptr;
  CFeatureObject<float>* clsfr = signature != nullptr ? FloatObject(*signature, "CLSFR") : nullptr;
  CFeatureObject<float>* rect = signature != nullptr ? FloatObject(*signature, "RECT") : nullptr;
  if (stage == nullptr || clsfr == nullptr || rect == nullptr) {
    throw FaceDetectException("ERROR: wrong detector data");
  }
  int32_t width = 0;
  int32_t height = 0;
  if (!stage->getIntParam(width, "WIDTH", false) || !stage->getIntParam(height, "HEIGHT", false) || width <= 0 ||
      height <= 0) {
    reason = "train image size <= 0";
    return false;
  }
  tables.windowWidth = width;
  tables.windowHeight = height;
  const HeapMatrix<float>& sm = stage->matrix();
  const HeapMatrix<float>& cm = clsfr->matrix();
  const HeapMatrix<float>& rm = rect->matrix();
  if ((sm.rows() > 0 && sm.cols() < 7) || (cm.rows() > 0 && cm.cols() < 4) || (rm.rows() > 0 && rm.cols() < 2)) {
    reason = "rows too short";
    return false;
  }
  for (uint32_t i = 0; i < sm.rows(); ++i) {
    HaarStageRow s;
    if (!ToInt(sm(i, 0), s.firstClassifier) || !ToInt(sm(i, 1), s.classifierCount) || !ToInt(sm(i, 5), s.firstRect) ||
        !ToInt(sm(i, 6), s.rectCount)) {
      reason = "stage count not a number";
      return false;
    }
    s.threshold = sm(i, 2);
    tables.stages.push_back(s);
  }
  for (uint32_t i = 0; i < cm.rows(); ++i) {
    HaarClassifierRow c;
    if (!ToInt(cm(i, 3), c.rectCount)) {
      reason = "classifier count not a number";
      return false;
    }
    c.threshold = cm(i, 0);
    c.left = cm(i, 1);
    c.right = cm(i, 2);
    tables.classifiers.push_back(c);
  }
  for (uint32_t i = 0; i < rm.rows(); ++i) {
    HaarRectRow r;
    uint32_t packed = 0;
    const float element = rm(i, 0);
    std::memcpy(&packed, &element, sizeof packed);
    r.x = static_cast<int32_t>(packed & 0xFF);
    r.y = static_cast<int32_t>((packed >> 8) & 0xFF);
    r.width = static_cast<int32_t>((packed >> 16) & 0xFF);
    r.height = static_cast<int32_t>(packed >> 24);
    r.weight = rm(i, 1);
    if (rm.cols() > 2) {
      int32_t value = 0;
      r.unused = ToInt(rm(i, 2), value) ? static_cast<uint8_t>(value) : 0;
    }
    tables.rects.push_back(r);
  }
  return true;
}
