/*
 * Turns a cascade file into the classifiers and thresholds the scan runs. The constructor reads
 * the bytes, parses them as container or text, has Accept check the tables, builds the stages and
 * then drops the table rows. That order matters, since BuildStages reads those rows. The steps
 * report failure by their return value, and the constructor turns it into an exception after
 * clearing what was built.
 */
#include "libs/detect/CHaarCascade.h"

#include <string>

#include "libs/detect/FaceDetectException.h"
#include "libs/lentix/RefusalLog.h"
#include "platform/files/CFile.h"
#include "platform/imaging/HaarClassifier.h"

namespace {

// A cascade of the size a detector could ever run is a few megabytes; a
// larger file is not one.
constexpr ULONGLONG kLargestCascadeFile = 64ull << 20;

// The length is checked before the resize, so a huge file costs no memory and the cast to UINT
// loses nothing. An empty file counts as read and is left to the parser; a short read is a
// failure.
bool ReadCascadeFile(const std::string& path, std::vector<unsigned char>& bytes) {
  CFile file;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) {
    return false;
  }
  const ULONGLONG length = file.GetLength();
  if (length > kLargestCascadeFile) {
    return false;
  }
  bytes.resize(static_cast<std::size_t>(length));
  return bytes.empty() || file.Read(bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
}

// The comparison is case-sensitive, and a path without a dot is compared whole: "face.afp" and
// "afp" are containers, "face.AFP" is read as text.
bool IsContainerPath(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  return (dot == std::string::npos ? path : path.substr(dot + 1)) == "afp";
}

}  // namespace

CCandidateClusters::CCandidateClusters(std::size_t clusters, std::size_t members) : m_members(members) {
  // Reservations only; a busy photo may need more and gets it.
  m_clusters.reserve(std::min<std::size_t>(clusters, 4096));
}

void CCandidateClusters::open(SCandidate c) {
  m_clusters.emplace_back();
  // Capped because every cluster makes its own reservation, while many stay small.
  m_clusters.back().reserve(std::min<std::size_t>(m_members, 64));
  m_clusters.back().push_back(c);
}

CHaarCascade::CHaarCascade(const std::string& path, const SDetectParams& params) : m_params(params) {
  // Overrides the caller's value so that the scan's contrast window has the same inset as the area
  // BuildStages is given below.
  m_params.varianceInset = 1;
  m_colourMask = IppImage(kFormatGrey);
  const std::string file = path.empty() ? std::string("haar.txt") : path;
  std::vector<unsigned char> bytes;
  if (!ReadCascadeFile(file, bytes)) {
    throw FaceDetectException("Error cascade file not found: " + file);
  }
  const int loaded = IsContainerPath(file) ? LoadContainer(bytes, true) : LoadText(bytes, true);
  if (loaded != 0 || m_width <= 0) {
    FreeTables(true);
    throw FaceDetectException("ERROR: cascade or train image size is illegal");
  }
  if (BuildStages(1, m_params.thresholdOffset) != 0) {
    FreeTables(true);
    throw FaceDetectException("ERROR: cascade is illegal");
  }
  FreeTables(false);
}

CHaarCascade::~CHaarCascade() = default;

int CHaarCascade::LoadContainer(const std::vector<unsigned char>& bytes, bool flip) {
  std::string reason;
  if (!ParseHaarContainer(bytes.data(), bytes.size(), m_tables, reason)) {
    if (reason == "train image size <= 0") {
      LogRefusal("train image size <= 0");
    }
    return -5;
  }
  return Accept(flip);
}

int CHaarCascade::LoadText(const std::vector<unsigned char>& bytes, bool flip) {
  std::string reason;
  if (!ParseHaarText(reinterpret_cast<const char*>(bytes.data()), bytes.size(), m_tables, reason)) {
    if (reason == "train image size <= 0") {
      LogRefusal("train image size <= 0");
    }
    return -5;
  }
  return Accept(flip);
}

// Both loaders end here. The window size is taken over only from tables that passed the check, so
// during construction a refusal leaves m_width at 0.
int CHaarCascade::Accept(bool flip) {
  // A table that does not hang together is refused here, before anything
  // would read past it.
  if (!m_tables.Inconsistency().empty()) {
    return -5;
  }
  m_width = m_tables.windowWidth;
  m_height = m_tables.windowHeight;
  if (flip) {
    m_tables.Flip();
  }
  return 0;
}

int CHaarCascade::BuildStages(int inset, float offset) {
  const int area = (m_tables.windowHeight - 2 * inset) * (m_tables.windowWidth - 2 * inset);
  if (area <= 0) {
    return -1;
  }
  // Dividing the weights by the inset window's area brings rectangle sums to the scale of a mean
  // pixel value, whatever the window size. A 24x24 window with inset 1 gives 22 * 22 = 484.
  const float factor = 1.0f / static_cast<float>(area);
  m_thresholds.clear();
  m_stages.clear();
  m_extentWidth = m_extentHeight = 0;
  for (const HaarStageRow& s : m_tables.stages) {
    std::vector<imgprim::Rect> rects;
    std::vector<float> weights;
    std::vector<float> thresholds;
    std::vector<float> lefts;
    std::vector<float> rights;
    std::vector<int> counts;
    for (int32_t i = 0; i < s.rectCount; ++i) {
      // Stages index shared tables by a first row and a count, so this relies on the consistency
      // check in Accept.
      const HaarRectRow& r = m_tables.rects[static_cast<std::size_t>(s.firstRect + i)];
      rects.push_back({r.x, r.y, r.width, r.height});
      weights.push_back(r.weight * factor);
    }
    for (int32_t k = 0; k < s.classifierCount; ++k) {
      const HaarClassifierRow& c = m_tables.classifiers[static_cast<std::size_t>(s.firstClassifier + k)];
      thresholds.push_back(c.threshold);
      lefts.push_back(c.left);
      rights.push_back(c.right);
      counts.push_back(c.rectCount);
    }
    auto stage = imgprim::HaarClassifier::Create(rects, weights, thresholds, lefts, rights, counts, s.classifierCount);
    // Both lists are emptied together because the scan pairs stage i with threshold i.
    if (!stage) {
      m_stages.clear();
      m_thresholds.clear();
      return -1;
    }
    // The largest extent over all stages limits the window positions in GridAt, which keeps each
    // stage's rectangles inside the shrunk image.
    m_extentWidth = std::max(m_extentWidth, stage->width());
    m_extentHeight = std::max(m_extentHeight, stage->height());
    m_stages.push_back(std::move(stage));
    // The offset is applied once, here: with 0.0001 a threshold of 0.5 is stored as 0.4999.
    m_thresholds.push_back(s.threshold - offset);
  }
  m_width = m_tables.windowWidth;
  m_height = m_tables.windowHeight;
  return 0;
}

// With false the finished stages stay usable, as they were built from copies of the rows.
void CHaarCascade::FreeTables(bool all) {
  m_tables.classifiers = {};
  m_tables.rects = {};
  m_tables.stages = {};
  if (all) {
    m_stages.clear();
    m_thresholds.clear();
  }
}
