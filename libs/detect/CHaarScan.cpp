// The scan of CHaarCascade: grey and colour mask at full resolution, then
// one pass per scale of the pyramid, then the clusters.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <thread>

#include "libs/detect/CHaarCascade.h"
#include "libs/detect/FaceDetectException.h"
#include "platform/imaging/HaarClassifier.h"
#include "platform/imaging/ImagePrimitives.h"

namespace {

// The float integral starts here, so that single-precision sums stay
// exact over twice the range; every rectangle sum is a difference of four
// entries, so the start cancels.
constexpr float kIntegralStart = -16777216.0f;

bool IsEightBitInterleaved(const IppImage& image) { return image.depth() == kDepth8u && !image.planar(); }

// The conversions read blue-green-red pixels in place; any other 3-channel
// format counts as red-green-blue.
imgprim::ChannelOrder OrderOf(const IppImage& image) {
  return image.formatCode() == kFormatBgr ? imgprim::ChannelOrder::Bgr : imgprim::ChannelOrder::Rgb;
}

}  // namespace

struct CHaarCascade::ScaleImages {
  IppImage shrunk{kFormatGrey};
  IppImage sum{kFormatGrey};
  IppImage squares{kFormatGrey};
  IppImage contrast{kFormatGrey};
  IppImage positions{kFormatGrey};
};

const IppImage& CHaarCascade::ToGrey(const IppImage& image) {
  if (!image.isValid()) {
    throw FaceDetectException("ERROR: no input image");
  }
  if (image.channels() == 1) {
    return image;
  }
  if (image.channels() != 3) {
    throw FaceDetectException("ERROR: wrong number of channels in input image");
  }
  m_grey.ensureGeometry(image.height(), image.width(), 1, kDepth8u, false);
  if (!IsEightBitInterleaved(image) ||
      !imgprim::RgbToGrey(image.data(), image.step(), OrderOf(image), m_grey.data(), m_grey.step(), image.width(),
                          image.height())) {
    throw FaceDetectException("ERROR: src image is illegal");
  }
  return m_grey;
}

bool CHaarCascade::BuildColourMask(const IppImage& image) {
  const int w = image.width();
  const int h = image.height();
  m_colourMask.ensureGeometry(h, w, 1, kDepth8u, false);
  if (!m_colourMask.isValid()) {
    throw FaceDetectException("ERROR: set cmask color pruning");
  }
  std::memset(m_colourMask.data(), 0, m_colourMask.totalSize());
  IppImage yuv;
  yuv.allocate(h, w, 3, kDepth8u, false, 5, image.orientation());
  const imgprim::ChannelOrder order = OrderOf(image);
  if (!IsEightBitInterleaved(image) ||
      !imgprim::RgbToYuv(image.data(), image.step(), order, yuv.data(), yuv.step(), w, h)) {
    return false;
  }
  const int ri = order == imgprim::ChannelOrder::Rgb ? 0 : 2;
  const int bi = 2 - ri;
  for (int y = 0; y < h; ++y) {
    const uint8_t* p = image.row(y);
    const uint8_t* q = yuv.row(y);
    uint8_t* m = m_colourMask.row(y);
    for (int x = 0; x < w; ++x) {
      const int r = p[3 * x + ri];
      const int g = p[3 * x + 1];
      const int b = p[3 * x + bi];
      const int Y = q[3 * x];
      const int U = q[3 * x + 1];
      const int V = q[3 * x + 2];
      const bool skin = Y > 35 && Y < 235 && U > 80 && U < 133 && V > 130 && V < 204;
      // Colourless pixels stay in, so that grey and sepia pictures keep
      // their faces.
      const bool colourless = std::abs(r - g) < 10 && std::abs(r - b) < 10 && r > 45 && r < 245;
      m[x] = (skin || colourless) ? 255 : 0;
    }
  }
  return imgprim::Max3x3Interior(m_colourMask.data(), m_colourMask.step(), w, h);
}

void CHaarCascade::Scan(const IppImage& image, std::vector<S_FaceRect>& faces, int minFaceSize,
                        float maxFaceFraction, bool colourPruning) {
  m_lastScales.clear();
  if (image.orientation() == kOrientTopLeft) {
    throw FaceDetectException("ERROR: input image orientation needs to be left bottom");
  }
  if (image.channels() != 1 && image.channels() != 3) {
    throw FaceDetectException("ERROR: wrong channel num of input");
  }
  if (image.depth() != kDepth8u || image.planar()) {
    throw FaceDetectException("ERROR: src image is illegal");
  }
  const IppImage& grey = ToGrey(image);
  const bool pruning = image.channels() == 3 && colourPruning;
  if (pruning && !BuildColourMask(image)) {
    throw FaceDetectException("ERROR: color pruning");
  }
  faces.clear();
  const int gw = image.width();
  const int gh = image.height();
  const int shorter = std::min(gw, gh);
  const int maxSize = maxFaceFraction != 0.0f ? static_cast<int>(static_cast<float>(shorter) * maxFaceFraction)
                                              : shorter;
  const int window = std::min(m_width, m_height);
  const int minSize = minFaceSize > 0 ? minFaceSize : window;
  const long long clusterCapacity = static_cast<long long>(gh / m_height) * (gw / m_width);
  const long long memberCapacity = static_cast<long long>(m_width) * m_width;
  if (clusterCapacity < 1 || memberCapacity < 1) {
    throw FaceDetectException("ERROR: face size and image size are invalid");
  }
  CCandidateClusters clusters(static_cast<std::size_t>(clusterCapacity), static_cast<std::size_t>(memberCapacity));
  float step = m_params.firstStep;
  float s = static_cast<float>(minSize) / static_cast<float>(window);
  const float end = static_cast<float>(maxSize) / static_cast<float>(window);
  while (s < end) {
    m_lastScales.push_back(s);
    if (step > 1.04) {
      step = static_cast<float>(static_cast<double>(step) * 0.993);
    }
    s = s * step;
  }
  // The scales are scanned side by side, the largest images first as they
  // take longest; their hits join the clusters afterwards in scale order,
  // so the faces found are those of a scan on one thread. The threads last
  // as long as the scan, so nothing of it stays when the detector rests.
  std::vector<std::vector<SHit>> hits(m_lastScales.size());
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  const auto worker = [&] {
    ScaleImages work;
    for (std::size_t i = next++; i < hits.size() && !failed; i = next++) {
      try {
        ScanScale(m_lastScales[i], grey, pruning, work, hits[i]);
      } catch (...) {
        if (!failed.exchange(true)) failure = std::current_exception();
      }
    }
  };
  const unsigned cores = m_params.scanThreads > 0 ? static_cast<unsigned>(m_params.scanThreads)
                                                 : std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min<std::size_t>(hits.size(), cores);
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(worker);
  worker();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
  for (std::size_t i = 0; i < hits.size(); ++i) AddHits(hits[i], clusters, m_width, m_lastScales[i]);
  MergeClusters(clusters, faces);
}

void CHaarCascade::ScanScale(float scale, const IppImage& grey, bool pruning, ScaleImages& work,
                             std::vector<SHit>& hits) const {
  const float inv = 1.0f / scale;
  const int gw = grey.width();
  const int gh = grey.height();
  const int cols = static_cast<int>(inv * static_cast<float>(gw));
  const int rows = static_cast<int>(inv * static_cast<float>(gh));
  // The contrast window, inset by one pixel, must stay inside the integral
  // image as well as the classifiers do.
  const int inset = m_params.varianceInset;
  const int reachX = std::max(m_extentWidth, m_width - inset);
  const int reachY = std::max(m_extentHeight, m_height - inset);
  const int posCols = cols - reachX + 1;
  const int posRows = rows - reachY + 1;
  if (posCols <= 0 || posRows <= 0) {
    return;
  }
  work.shrunk.ensureGeometry(rows, cols, 1, kDepth8u, false);
  if (!imgprim::ResizeLanczos(grey.data(), grey.step(), gw, gh, work.shrunk.data(), work.shrunk.step(), cols, rows,
                              inv, inv)) {
    throw FaceDetectException("ERROR: resize");
  }
  work.sum.ensureGeometry(rows + 1, cols + 1, 1, kDepth32f, false);
  work.squares.ensureGeometry(rows + 1, cols + 1, 1, kDepth64f, false);
  if (!imgprim::IntegralFloat(work.shrunk.data(), work.shrunk.step(), work.sum.rowAs<float>(0), work.sum.step(), cols,
                              rows, kIntegralStart) ||
      !imgprim::IntegralSquares(work.shrunk.data(), work.shrunk.step(), work.squares.rowAs<double>(0),
                                work.squares.step(), cols, rows)) {
    throw FaceDetectException("ERROR: calc integral");
  }
  work.contrast.ensureGeometry(posRows, posCols, 1, kDepth32f, false);
  if (!imgprim::WindowStdDev(work.sum.rowAs<float>(0), work.sum.step(), work.squares.rowAs<double>(0),
                             work.squares.step(), work.contrast.rowAs<float>(0), work.contrast.step(), posCols,
                             posRows, {inset, inset, m_width - 2 * inset, m_height - 2 * inset})) {
    throw FaceDetectException("ERROR: calc stddev");
  }
  work.positions.ensureGeometry(posRows, posCols, 1, kDepth8u, false);
  if (!work.positions.isValid()) {
    throw FaceDetectException("ERROR: set mask");
  }
  std::memset(work.positions.data(), 255, work.positions.totalSize());
  if (pruning) {
    const int x0 = static_cast<int>(static_cast<float>(m_width) * scale * 0.5f);
    const int y0 = static_cast<int>(static_cast<float>(m_height) * scale * 0.5f);
    // A failure here leaves every position in, as the scan always has.
    if (x0 < gw && y0 < gh) {
      imgprim::ResizeLinear(m_colourMask.row(y0) + x0, m_colourMask.step(), gw - x0, gh - y0, work.positions.data(),
                            work.positions.step(), posCols, posRows, inv, inv);
    }
  }
  for (std::size_t i = 0; i < m_stages.size(); ++i) {
    const int positives = m_stages[i]->Apply(work.sum.rowAs<float>(0), work.sum.step(), work.contrast.rowAs<float>(0),
                                             work.contrast.step(), work.positions.data(), work.positions.step(),
                                             posCols, posRows, m_thresholds[i]);
    if (positives == 0) {
      return;
    }
  }
  CollectHits(work.positions, hits);
}

void CHaarCascade::CollectHits(const IppImage& positions, std::vector<SHit>& hits) {
  for (int y = 0; y < positions.height(); ++y) {
    const uint8_t* m = positions.row(y);
    for (int x = 0; x < positions.width(); ++x) {
      if (m[x] != 0) hits.push_back({x, y});
    }
  }
}

void CHaarCascade::AddCandidates(const IppImage& positions, CCandidateClusters& clusters, int window,
                                 float scale) const {
  std::vector<SHit> hits;
  CollectHits(positions, hits);
  AddHits(hits, clusters, window, scale);
}

void CHaarCascade::AddHits(const std::vector<SHit>& hits, CCandidateClusters& clusters, int window,
                           float scale) const {
  const float joinSquared = m_params.joinDistance * m_params.joinDistance;
  const int half = window / 2;
  for (const SHit& hit : hits) {
    const SCandidate c{static_cast<int32_t>(static_cast<float>(window) * scale),
                       static_cast<int32_t>(static_cast<float>(hit.x + half) * scale),
                       static_cast<int32_t>(static_cast<float>(hit.y + half) * scale)};
    bool taken = false;
    for (std::size_t k = 0; k < clusters.count() && !taken; ++k) {
      for (const SCandidate& p : clusters.cluster(k)) {
        const long long dy = c.y - p.y;
        const long long dx = c.x - p.x;
        if (static_cast<float>(dy * dy + dx * dx) <= joinSquared &&
            static_cast<float>(p.size) * m_params.sizeRatio >= static_cast<float>(c.size)) {
          clusters.addTo(k, c);
          taken = true;
          break;
        }
      }
    }
    if (!taken) {
      clusters.open(c);
    }
  }
}

namespace {

SCandidate Average(const std::vector<SCandidate>& members) {
  long long size = 0;
  long long x = 0;
  long long y = 0;
  for (const SCandidate& m : members) {
    size += m.size;
    x += m.x;
    y += m.y;
  }
  const auto n = static_cast<long long>(members.size());
  return {static_cast<int32_t>(size / n), static_cast<int32_t>(x / n), static_cast<int32_t>(y / n)};
}

}  // namespace

void CHaarCascade::MergeClusters(const CCandidateClusters& clusters, std::vector<S_FaceRect>& faces) const {
  CCandidateClusters merged(clusters.count(), clusters.count());
  for (std::size_t i = 0; i < clusters.count(); ++i) {
    const std::vector<SCandidate>& cluster = clusters.cluster(i);
    if (static_cast<long long>(cluster.size()) < m_params.minClusterSize) {
      continue;
    }
    const SCandidate a = Average(cluster);
    bool taken = false;
    for (std::size_t k = 0; k < merged.count() && !taken; ++k) {
      for (const SCandidate& q : merged.cluster(k)) {
        const float reach = static_cast<float>(a.size + q.size) * 0.5f * m_params.mergeFactor;
        const long long dy = a.y - q.y;
        const long long dx = a.x - q.x;
        if (reach * reach >= static_cast<float>(dy * dy + dx * dx) &&
            static_cast<float>(q.size) * m_params.sizeRatio >= static_cast<float>(a.size)) {
          merged.addTo(k, a);
          taken = true;
          break;
        }
      }
    }
    if (!taken) {
      merged.open(a);
    }
  }
  std::vector<S_FaceRect> records;
  for (std::size_t k = 0; k < merged.count(); ++k) {
    const SCandidate m = Average(merged.cluster(k));
    S_FaceRect r;
    r.x = m.x - m.size / 2;
    r.y = m.y - m.size / 2;
    r.width = r.height = m.size;
    r.members = static_cast<int32_t>(merged.cluster(k).size());
    records.push_back(r);
  }
  if (m_params.removeContained) {
    for (S_FaceRect& j : records) {
      const int cx = j.x + j.width / 2;
      const int cy = j.y + j.width / 2;
      for (const S_FaceRect& k : records) {
        if (&k != &j && k.x < cx && cx < k.x + k.width && k.y < cy && cy < k.y + k.width && j.width < k.width) {
          j.suppressed = 1;
          break;
        }
      }
    }
  }
  for (const S_FaceRect& r : records) {
    if (r.suppressed == 0) {
      faces.push_back(r);
    }
  }
}
