// The scan of CHaarCascade: grey and colour mask at full resolution, then
// one pass per scale of the pyramid, then the clusters.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <latch>
#include <memory>
#include <mutex>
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

// Window positions a thread takes of a scale at a time: about a
// millisecond of work, small against the largest scale's two million.
constexpr int kStripePositions = 16384;
// Rows of the picture a thread turns grey and masks at a time.
constexpr int kFrontRows = 64;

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

// One scale of a scan: its images, made by whichever of its stripes runs
// first, and the hits of each stripe.
struct CHaarCascade::ScaleScan {
  float scale = 0;
  int stripeRows = 1;
  std::once_flag made;
  bool usable = false;
  ScaleImages images;
  std::vector<std::vector<SHit>> hits;
  // Stripes not yet scanned: the last one lets the images go.
  std::atomic<int> pending{0};
};

void CHaarCascade::CheckPicture(const IppImage& image) {
  if (!image.isValid()) {
    throw FaceDetectException("ERROR: no input image");
  }
  if (image.channels() != 1 && image.channels() != 3) {
    throw FaceDetectException("ERROR: wrong number of channels in input image");
  }
}

void CHaarCascade::MakeFrontImages(const IppImage& image, bool pruning) {
  const int w = image.width();
  const int h = image.height();
  if (image.channels() == 3) {
    m_grey.ensureGeometry(h, w, 1, kDepth8u, false);
    if (!IsEightBitInterleaved(image)) {
      throw FaceDetectException("ERROR: src image is illegal");
    }
  }
  if (pruning) {
    m_colourMask.ensureGeometry(h, w, 1, kDepth8u, false);
    if (!m_colourMask.isValid()) {
      throw FaceDetectException("ERROR: set cmask color pruning");
    }
  }
}

const IppImage& CHaarCascade::GreyOf(const IppImage& image) const { return image.channels() == 1 ? image : m_grey; }

void CHaarCascade::GreyRows(const IppImage& image, int firstRow, int endRow) {
  if (image.channels() == 1) {
    return;
  }
  if (!imgprim::RgbToGrey(image.row(firstRow), image.step(), OrderOf(image), m_grey.row(firstRow), m_grey.step(),
                          image.width(), endRow - firstRow)) {
    throw FaceDetectException("ERROR: src image is illegal");
  }
}

bool CHaarCascade::ColourMaskRows(const IppImage& image, int firstRow, int endRow) {
  const int w = image.width();
  const int rows = endRow - firstRow;
  IppImage yuv;
  yuv.allocate(rows, w, 3, kDepth8u, false, 5, image.orientation());
  const imgprim::ChannelOrder order = OrderOf(image);
  if (!IsEightBitInterleaved(image) ||
      !imgprim::RgbToYuv(image.row(firstRow), image.step(), order, yuv.data(), yuv.step(), w, rows)) {
    return false;
  }
  const int ri = order == imgprim::ChannelOrder::Rgb ? 0 : 2;
  const int bi = 2 - ri;
  for (int y = firstRow; y < endRow; ++y) {
    const uint8_t* p = image.row(y);
    const uint8_t* q = yuv.row(y - firstRow);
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
  return true;
}

const IppImage& CHaarCascade::ToGrey(const IppImage& image) {
  CheckPicture(image);
  MakeFrontImages(image, false);
  GreyRows(image, 0, image.height());
  return GreyOf(image);
}

bool CHaarCascade::BuildColourMask(const IppImage& image) {
  MakeFrontImages(image, true);
  return ColourMaskRows(image, 0, image.height()) && WidenColourMask();
}

bool CHaarCascade::WidenColourMask() {
  return imgprim::Max3x3Interior(m_colourMask.data(), m_colourMask.step(), m_colourMask.width(),
                                 m_colourMask.height());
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
  CheckPicture(image);
  const bool pruning = image.channels() == 3 && colourPruning;
  MakeFrontImages(image, pruning);
  const IppImage& grey = GreyOf(image);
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
  // The scales are cut into stripes of rows, scanned side by side: the
  // largest image alone is about a quarter of the work, so whole scales
  // would leave most cores waiting on it. The stripes are taken in order,
  // the largest images first; the first stripe of a scale to run makes the
  // scale's images, and the last one done lets them go. The hits join the
  // clusters afterwards in scale and row order, so the faces found are
  // those of a scan on one thread. The threads last as long as the scan,
  // so nothing of it stays when the detector rests.
  const int stripePositions = m_params.stripePositions > 0 ? m_params.stripePositions : kStripePositions;
  std::vector<std::unique_ptr<ScaleScan>> scales;
  // A stripe of a scale, or with index -1 the making of its images, which
  // comes one scale ahead, so that a scale's stripes seldom wait for it.
  struct Stripe {
    ScaleScan* scale;
    int index;
  };
  std::vector<Stripe> stripes;
  // Before them the grey picture and the colour mask, in stripes of rows
  // as well: at full size they would keep the other cores waiting too.
  std::vector<Stripe> front;
  for (int row = 0; row < gh; row += kFrontRows) front.push_back({nullptr, row});
  for (float scale : m_lastScales) {
    auto job = std::make_unique<ScaleScan>();
    job->scale = scale;
    const ScaleGrid grid = GridAt(scale, gw, gh);
    const int posRows = std::max(grid.positionRows, 1);
    const long long positions = static_cast<long long>(std::max(grid.positionCols, 0)) * posRows;
    const int count = static_cast<int>(std::clamp<long long>(positions / stripePositions, 1, posRows));
    job->stripeRows = (posRows + count - 1) / count;
    job->hits.resize(static_cast<std::size_t>(count));
    job->pending = count;
    scales.push_back(std::move(job));
  }
  stripes = front;
  for (std::size_t k = 0; k < scales.size(); ++k) {
    if (k == 0) stripes.push_back({scales[0].get(), -1});
    if (k + 1 < scales.size()) stripes.push_back({scales[k + 1].get(), -1});
    for (std::size_t i = 0; i < scales[k]->hits.size(); ++i) stripes.push_back({scales[k].get(), static_cast<int>(i)});
  }
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  std::latch frontLeft(static_cast<std::ptrdiff_t>(front.size()));
  std::once_flag widened;
  std::atomic<bool> maskFailed{false};
  // Once every row is masked: each pixel's mask takes its neighbours'.
  const auto widen = [&] {
    if (pruning && (maskFailed || !WidenColourMask())) throw FaceDetectException("ERROR: color pruning");
  };
  const auto worker = [&] {
    for (std::size_t i = next++; i < stripes.size() && !failed; i = next++) {
      if (!stripes[i].scale) {
        try {
          const int first = stripes[i].index;
          const int stop = std::min(first + kFrontRows, gh);
          GreyRows(image, first, stop);
          if (pruning && !ColourMaskRows(image, first, stop)) maskFailed = true;
        } catch (...) {
          if (!failed.exchange(true)) failure = std::current_exception();
        }
        frontLeft.count_down();
        continue;
      }
      ScaleScan& job = *stripes[i].scale;
      try {
        frontLeft.wait();
        std::call_once(widened, widen);
        std::call_once(job.made, [&] { job.usable = PrepareScale(job.scale, grey, pruning, job.images); });
        if (job.usable && stripes[i].index >= 0) {
          const int first = stripes[i].index * job.stripeRows;
          const int stop = std::min(first + job.stripeRows, job.images.positions.height());
          if (first < stop) ScanRows(job.images, first, stop, job.hits[static_cast<std::size_t>(stripes[i].index)]);
        }
      } catch (...) {
        if (!failed.exchange(true)) failure = std::current_exception();
      }
      if (stripes[i].index >= 0 && --job.pending == 0) job.images = ScaleImages{};
    }
  };
  const unsigned cores = m_params.scanThreads > 0 ? static_cast<unsigned>(m_params.scanThreads)
                                                 : std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min<std::size_t>(stripes.size(), cores);
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(worker);
  worker();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
  if (scales.empty()) widen();
  for (const auto& job : scales)
    for (const std::vector<SHit>& hits : job->hits) AddHits(hits, clusters, m_width, job->scale);
  MergeClusters(clusters, faces);
}

CHaarCascade::ScaleGrid CHaarCascade::GridAt(float scale, int width, int height) const {
  const float inv = 1.0f / scale;
  ScaleGrid grid;
  grid.cols = static_cast<int>(inv * static_cast<float>(width));
  grid.rows = static_cast<int>(inv * static_cast<float>(height));
  // The contrast window, inset by one pixel, must stay inside the integral
  // image as well as the classifiers do.
  const int inset = m_params.varianceInset;
  grid.positionCols = grid.cols - std::max(m_extentWidth, m_width - inset) + 1;
  grid.positionRows = grid.rows - std::max(m_extentHeight, m_height - inset) + 1;
  return grid;
}

bool CHaarCascade::PrepareScale(float scale, const IppImage& grey, bool pruning, ScaleImages& work) const {
  const float inv = 1.0f / scale;
  const int gw = grey.width();
  const int gh = grey.height();
  const ScaleGrid grid = GridAt(scale, gw, gh);
  const int cols = grid.cols;
  const int rows = grid.rows;
  const int inset = m_params.varianceInset;
  const int posCols = grid.positionCols;
  const int posRows = grid.positionRows;
  if (posCols <= 0 || posRows <= 0) {
    return false;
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
  return true;
}

void CHaarCascade::ScanRows(ScaleImages& work, int firstRow, int endRow, std::vector<SHit>& hits) const {
  IppImage& positions = work.positions;
  for (std::size_t i = 0; i < m_stages.size(); ++i) {
    const int positives = m_stages[i]->Apply(work.sum.rowAs<float>(firstRow), work.sum.step(),
                                             work.contrast.rowAs<float>(firstRow), work.contrast.step(),
                                             positions.row(firstRow), positions.step(), positions.width(),
                                             endRow - firstRow, m_thresholds[i]);
    if (positives == 0) {
      return;
    }
  }
  CollectHits(positions, firstRow, endRow, hits);
}

void CHaarCascade::CollectHits(const IppImage& positions, int firstRow, int endRow, std::vector<SHit>& hits) {
  for (int y = firstRow; y < endRow; ++y) {
    const uint8_t* m = positions.row(y);
    for (int x = 0; x < positions.width(); ++x) {
      if (m[x] != 0) hits.push_back({x, y});
    }
  }
}

void CHaarCascade::AddCandidates(const IppImage& positions, CCandidateClusters& clusters, int window,
                                 float scale) const {
  std::vector<SHit> hits;
  CollectHits(positions, 0, positions.height(), hits);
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
