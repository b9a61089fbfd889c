#include "libs/hmm_mirvo/RowleyFaceFinder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "libs/hmm_mirvo/HmmException.h"
#include "libs/hmm_mirvo/HmmLog.h"

namespace tenvor::FaceDetect {

using hmm_mirvo::Image;
using hmm_mirvo::ImagePtr;
using hmm_mirvo::logProgress;
using hmm_mirvo::printError;

namespace {

// Windows whose plane-0 values span fewer levels carry no face.
constexpr int32_t kMinContrast = 45;
// The most rotated copies one search may make.
constexpr int32_t kMaxRotations = 1000;

void ProgressLine(const FaceFinderParams& params, int32_t above, const std::string& line) {
  if (params.verbosity > above) logProgress(line);
}

}  // namespace

bool operator<(const FaceCandidate& a, const FaceCandidate& b) {
  if (a.score != b.score) return a.score < b.score;
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  if (a.width != b.width) return a.width < b.width;
  return a.height < b.height;
}

std::ostream& operator<<(std::ostream& out, const FaceCandidate& c) {
  return out << c.tag << ' ' << c.x << ' ' << c.y << ' ' << c.width << ' ' << c.height << ' ' << c.score;
}

int32_t overlapArea(const FaceCandidate& a, const FaceCandidate& b) {
  const auto extent = [](int32_t p0, int32_t s0, int32_t p1, int32_t s1) -> int64_t {
    const bool firstLeads = p0 <= p1;
    const int64_t lp = firstLeads ? p0 : p1, ls = firstLeads ? s0 : s1;
    const int64_t rp = firstLeads ? p1 : p0, rs = firstLeads ? s1 : s0;
    if (lp + ls < rp) return 0;
    return std::min(lp + ls - rp + 1, rs);
  };
  return static_cast<int32_t>(extent(a.x, a.width, b.x, b.width) * extent(a.y, a.height, b.y, b.height));
}

FaceFinderParams::FaceFinderParams()
    : m_scales{{25, 25}, {30, 30}, {36, 36}, {44, 44}, {54, 54}, {66, 66}, {78, 78}} {}

void FaceFinderParams::setProbThreshold(float t) {
  if (t < 0) {
    hmm_mirvo::printWarning("FaceFinderParams::setProbThreshold  <0");
    t = 0;
  }
  m_threshold = t;
}

void FaceFinderParams::SetScaleCount(int32_t n) {
  if (n < 0 || n > 1000) printError("FaceFinderParams::SetScaleCount out of range");
  m_scales.resize(static_cast<std::size_t>(n), {0, 0});
}

void FaceFinderParams::setScaleX(int32_t i, int32_t w) {
  if (i < 0 || i >= scaleCount()) printError("FaceFinderParams::setScaleX index>=m_scales.size()");
  m_scales[static_cast<std::size_t>(i)].first = w;
}

void FaceFinderParams::setScale(int32_t i, int32_t h) {
  if (i < 0 || i >= scaleCount()) printError("FaceFinderParams::setScale> index>=m_scales.size()");
  m_scales[static_cast<std::size_t>(i)].second = h;
}

int32_t FaceFinderParams::getScaleX(int32_t i) const {
  if (i < 0 || i >= scaleCount()) printError("FaceFinderParams::setScale> index>=m_scales.size()");
  const int32_t w = m_scales[static_cast<std::size_t>(i)].first;
  if (w <= 0) printError("FaceFinderParams::getScaleX=0: uninitialized");
  return w;
}

int32_t FaceFinderParams::getScaleY(int32_t i) const {
  if (i < 0 || i >= scaleCount()) printError("FaceFinderParams::setScale> index>=m_scales.size()");
  const int32_t h = m_scales[static_cast<std::size_t>(i)].second;
  if (h <= 0) printError("FaceFinderParams::getScaleY=0: uninitialized");
  return h;
}

void FaceFinderParams::updateScales(int32_t width, int32_t height, int32_t base) {
  m_scales.assign(1, {base, base});
  const int32_t limit = std::min(width, height);
  for (int32_t e = 1;; ++e) {
    const auto s = static_cast<int32_t>(static_cast<float>(e) * base * growth);
    if (s > limit || s <= 0) break;
    m_scales.emplace_back(s, s);
  }
  for (std::size_t i = 0; i < m_scales.size(); ++i) {
    ProgressLine(*this, 5,
                 std::string(i == 0 ? " " : "") + "FaceFinderParams::updateScales:: scales allowed " +
                     std::to_string(m_scales[i].first) + "," + std::to_string(m_scales[i].second));
  }
}

bool windowMask(int32_t row, int32_t column) {
  const int32_t run = row <= 4 ? 10 + 2 * row : row >= 15 ? 10 + 2 * (19 - row) : 20;
  const int32_t first = (kWindow - run) / 2;
  return column >= first && column < first + run;
}

void correctLighting(int32_t* window) {
  float s = 0, sx = 0, sy = 0;
  for (int32_t r = 0; r < kWindow; ++r) {
    for (int32_t c = 0; c < kWindow; ++c) {
      if (!windowMask(r, c)) continue;
      const auto p = static_cast<float>(window[r * kWindow + c]);
      s += p;
      sx += p * static_cast<float>(c);
      sy += p * static_cast<float>(r);
    }
  }
  const float gx = (sx - 9.5f * s) / 9205.0f;
  const float gy = (sy - 9.5f * s) / 9205.0f;
  const float f = std::max({0.0f, 19 * gx, 19 * gy});
  for (int32_t k = 0; k < kWindow; ++k) {
    for (int32_t l = 0; l < kWindow; ++l) {
      window[k * kWindow + l] -= static_cast<int32_t>(gx * static_cast<float>(l) + gy * static_cast<float>(k) - f);
    }
  }
}

void equaliseWindow(int32_t* window) {
  int32_t histogram[512] = {};
  int32_t largest = 0;
  for (int32_t r = 0; r < kWindow; ++r) {
    for (int32_t c = 0; c < kWindow; ++c) {
      if (!windowMask(r, c)) continue;
      const int32_t v = window[r * kWindow + c] & 511;
      ++histogram[v];
      largest = std::max(largest, v);
    }
  }
  int32_t map[512];
  int32_t below = 0;
  for (int32_t v = 0; v < 512; ++v) {
    map[v] = below * 255 / 400;
    below += histogram[v];
  }
  const int32_t b = map[largest] == 0 ? 255 : map[largest];
  for (int32_t& m : map) m = m * 255 / b;
  for (int32_t i = 0; i < kWindow * kWindow; ++i) window[i] = map[window[i] & 511];
}

std::vector<FaceCandidate> mergeCandidates(const std::vector<FaceCandidate>& in, int32_t minMembers) {
  struct Accumulator {
    FaceCandidate record;
    int64_t x, y, x2, y2;
  };
  std::vector<FaceCandidate> records;
  for (const FaceCandidate& c : in) {
    if (c.tag == 0) records.push_back(c);
  }
  std::vector<Accumulator> acc;
  acc.reserve(records.size());
  for (const FaceCandidate& c : records) {
    Accumulator a{c, c.x, c.y, int64_t(c.x) + c.width, int64_t(c.y) + c.height};
    a.record.weightedScore = c.score;
    a.record.members = 1;
    acc.push_back(a);
  }
  const auto add = [](Accumulator& to, const FaceCandidate& b, float ratio) {
    ++to.record.members;
    to.record.score += b.score;
    to.x += b.x;
    to.y += b.y;
    to.x2 += int64_t(b.x) + b.width;
    to.y2 += int64_t(b.y) + b.height;
    to.record.weightedScore += ratio * b.score;
  };
  for (std::size_t i = 0; i < records.size(); ++i) {
    for (std::size_t j = i + 1; j < records.size(); ++j) {
      const FaceCandidate& a = records[i];
      const FaceCandidate& b = records[j];
      const float overlap = static_cast<float>(overlapArea(a, b));
      const float areas = static_cast<float>(int64_t(a.width) * a.height + int64_t(b.width) * b.height) - overlap;
      const float ratio = areas > 0 ? overlap / areas : 0;
      if (ratio > 0.55f) {
        add(acc[i], b, ratio);
        add(acc[j], a, ratio);
      }
    }
  }
  std::vector<FaceCandidate> survivors;
  for (Accumulator& a : acc) {
    if (a.record.members < minMembers) continue;
    const int64_t n = a.record.members;
    a.record.x = static_cast<int32_t>(a.x / n);
    a.record.y = static_cast<int32_t>(a.y / n);
    a.record.width = static_cast<int32_t>(a.x2 / n - a.x / n);
    a.record.height = static_cast<int32_t>(a.y2 / n - a.y / n);
    survivors.push_back(a.record);
  }
  // The strongest record of a group of overlapping ones stands for it.
  // Walking the weakest first would keep a stray window beside a face and
  // drop the face's own cluster, which gathers the most score.
  std::sort(survivors.begin(), survivors.end());
  std::vector<FaceCandidate> result;
  for (auto c = survivors.rbegin(); c != survivors.rend(); ++c) {
    const bool covered = std::any_of(result.begin(), result.end(),
                                     [&](const FaceCandidate& kept) { return overlapArea(kept, *c) > 2; });
    if (!covered) result.push_back(*c);
  }
  // Handed out in the records' ascending order, as lists are kept.
  std::reverse(result.begin(), result.end());
  return result;
}

void keepBest(std::vector<FaceCandidate>& list, int32_t n) {
  if (list.empty() || n <= 0) return;
  // The n greatest records stay, greatest last, as the ordering sorts them.
  std::sort(list.begin(), list.end());
  if (list.size() > static_cast<std::size_t>(n)) list.erase(list.begin(), list.end() - n);
}

RowleyFaceFinder::RowleyFaceFinder() {
  std::istringstream definition(builtInNetworkDefinition());
  std::istringstream classes("nonface\nface\n");
  m_knn = std::make_unique<hmm_mirvo::KNN>(definition, classes);
}

RowleyFaceFinder::RowleyFaceFinder(std::istream& definition, std::istream& classList)
    : m_knn(std::make_unique<hmm_mirvo::KNN>(definition, classList)) {}

void RowleyFaceFinder::faceFind(const Image& image, FaceFinderParams& params, std::vector<FaceCandidate>& out,
                                int32_t tag) {
  out.clear();
  if (params.autoScales) params.updateScales(image.width, image.height, 20);
  const float factor = params.downscale;
  const bool downscaled = !(std::fabs(factor - 1.0f) < 0.001f);
  if (!downscaled) {
    ProgressLine(params, 1, "RowleyFaceFinder::faceFind no downscale needed");
    searchScales(image, params, out, tag);
  } else {
    if (!(factor > 0.001f) || !std::isfinite(factor)) printError("RowleyFaceFinder::faceFind downscale out of range");
    auto scaled = hmm_mirvo::resizeImage(&image, static_cast<int32_t>(image.width / factor),
                                         static_cast<int32_t>(image.height / factor));
    if (!scaled) return;
    ProgressLine(params, 1, "RowleyFaceFinder::faceFind DOWNSCALED IMAGE" + std::to_string(scaled->width) + " x " +
                                std::to_string(scaled->height));
    searchScales(*scaled, params, out, tag);
  }
  if (params.nBest != 0) {
    if (params.verbosity > 1) logProgress("RowleyFaceFinder::faceFind NBEST: N=" + std::to_string(params.nBest));
    keepBest(out, params.nBest);
  }
  if (downscaled) {
    for (FaceCandidate& c : out) {
      c.x = static_cast<int32_t>(c.x * factor + 0.5f);
      c.y = static_cast<int32_t>(c.y * factor + 0.5f);
      c.width = static_cast<int32_t>(c.width * factor + 0.5f);
      c.height = static_cast<int32_t>(c.height * factor + 0.5f);
    }
  }
}

void RowleyFaceFinder::FindFacesToVector(const Image& image, FaceFinderParams& params,
                                         std::vector<FaceCandidate>& out, int32_t tag) {
  std::vector<FaceCandidate> found;
  faceFind(image, params, found, tag);
  out = std::move(found);
  std::stable_sort(out.begin(), out.end(), [](const FaceCandidate& a, const FaceCandidate& b) {
    return a.score > b.score;
  });
}

void RowleyFaceFinder::searchScales(const Image& image, FaceFinderParams& params, std::vector<FaceCandidate>& out,
                                    int32_t tag) {
  out.clear();
  auto converted = hmm_mirvo::convertImage(&image, hmm_mirvo::kYCbCr);
  if (!converted) return;
  for (int32_t i = 0; i < params.scaleCount(); ++i) {
    const int32_t w = params.getScaleX(i);
    const int32_t h = params.getScaleY(i);
    auto scaled = hmm_mirvo::scaleImage(converted.get(), 20.0f / static_cast<float>(w), 20.0f / static_cast<float>(h));
    if (scaled) scanWindows(*scaled, params, w, h, tag, out);
  }
  if (params.merge) out = mergeCandidates(out, params.minMembers);
}

void RowleyFaceFinder::scanWindows(const Image& scaled, const FaceFinderParams& params, int32_t w, int32_t h,
                                   int32_t tag, std::vector<FaceCandidate>& out) {
  const int32_t step = std::max(params.pixelStep, 1);
  const float accept = 1.0f - params.probThreshold();
  int32_t window[kWindow * kWindow];
  for (int32_t y = 0; y < scaled.height - kWindow; y += step) {
    for (int32_t x = 0; x < scaled.width - kWindow; x += step) {
      int32_t lo = INT32_MAX, hi = INT32_MIN;
      int64_t cb = 0, cr = 0;
      for (int32_t r = 0; r < kWindow; ++r) {
        const int32_t* luma = scaled.row(0, y + r) + x;
        const int32_t* blue = scaled.row(1, y + r) + x;
        const int32_t* red = scaled.row(2, y + r) + x;
        for (int32_t c = 0; c < kWindow; ++c) {
          lo = std::min(lo, luma[c]);
          hi = std::max(hi, luma[c]);
          cb += blue[c];
          cr += red[c];
          window[r * kWindow + c] = luma[c];
        }
      }
      if (hi - lo < kMinContrast || cb > 0 || cr < 0) continue;
      normaliseWindow(window);
      const float score = 1.0f - m_knn->classify();
      if (score >= 0 && score > accept) {
        FaceCandidate c;
        c.tag = tag;
        c.x = static_cast<int32_t>(static_cast<float>(x) * static_cast<float>(w) * 0.05f);
        c.y = static_cast<int32_t>(static_cast<float>(y) * static_cast<float>(h) * 0.05f);
        c.width = w;
        c.height = h;
        c.centreX = c.x + w / 2;
        c.centreY = c.y + h / 2;
        c.score = score;
        out.push_back(c);
      }
    }
  }
}

void RowleyFaceFinder::normaliseWindow(int32_t* window) {
  correctLighting(window);
  equaliseWindow(window);
  hmm_mirvo::NnVector& input = m_knn->input();
  for (int32_t i = 0; i < kWindow * kWindow; ++i) input(i + 1) = static_cast<float>(window[i]);
}

RotationResult RowleyFaceFinder::RotationSearch(const Image& image, float first, float limit, float step,
                                                FaceFinderParams& params) {
  // An angle the image cannot be turned by, or a step that never reaches
  // the limit, refuses the search instead of ending the process.
  constexpr float kQuarter = std::numbers::pi_v<float> / 2;
  if (!(first >= -kQuarter && first <= kQuarter && limit >= -kQuarter && limit <= kQuarter && step > 0 &&
        (limit - first) / step < kMaxRotations)) {
    printError("RowleyFaceFinder::RotationSearch angles out of range");
  }
  RotationResult best;
  if (!(first < limit)) return best;
  std::vector<FaceCandidate> found;
  for (float rot = first; rot < limit; rot += step) {
    if (std::fabs(rot) < step / 2) continue;
    auto rotated = hmm_mirvo::rotateImage(&image, rot);
    if (!rotated) continue;
    FindFacesToVector(*rotated, params, found, 0);
    if (found.empty()) continue;
    if (params.verbosity > 1) {
      std::ostringstream line;
      line << "rotationFaceFind rot=" << rot << ":" << found.front();
      logProgress(line.str());
    }
    if (found.front().score > best.score) {
      best.score = found.front().score;
      best.angle = rot;
    }
  }
  return best;
}

}  // namespace tenvor::FaceDetect
