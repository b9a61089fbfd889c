#include "imaging/redeye/CShapeFilter.h"

#include <algorithm>
#include <cmath>

#include "imaging/redeye/CRednessFilter.h"

namespace {

// The strongest response must pass this, and the share of the response
// around it that lies inside the iris this many per cent.
constexpr double kLeastResponse = 25;
constexpr double kLeastShare = 12.5;
// What the reddest quarter of a pupil must reach: a flash lights it, so its
// red channel is bright (a dark brown iris, whose few levels of red make a
// high ratio, is not), its redness (CRednessFilter::Redness) is high and
// nearly twice the skin's around the eye. Measured on portraits: the
// reddish lids of a brown eye, the bridge of the nose and the skin behind
// glasses reach 1.3 to 1.7 times their skin, red pupils painted on the
// same faces 2.2 to 5.
constexpr double kLeastPupilRed = 120;
constexpr double kLeastPupilRedness = 1.2;
constexpr double kLeastRednessOverSkin = 1.9;

}  // namespace

bool CShapeFilter::Prepare() {
  if (!CImageFilter::Prepare()) return false;
  m_step = m_width / 15.0;
  CIrisShape(2 * m_step / 3, 2 * m_step / 3).Fill(m_iris);
  CIrisShape(m_step / 2, m_step / 2).Fill(m_disc);
  return !m_iris.empty() && !m_disc.empty();
}

CImageFilter::Region CShapeFilter::SearchRegion() const {
  return {m_width / 10, 9 * m_width / 10, 2 * m_height / 5, 14 * m_height / 15};
}

void CShapeFilter::Run() {
  m_redness.assign(size_t(m_width) * m_height, 0.0);
  for (int r = 0; r < m_height; ++r)
    for (int c = 0; c < m_width; ++c) {
      const BYTE* p = Pixel(r, c);
      m_redness[size_t(r) * m_width + c] = p[2] - (0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0]);
    }
  const Region search = SearchRegion();
  const int left = std::max(0, static_cast<int>(search.left - (0.8 * m_step - 1)));
  const int right = std::min(m_width, static_cast<int>(search.right + (0.8 * m_step - 1)));
  const int low = std::max(0, static_cast<int>(search.low - (0.4 * m_step + 1)));
  const int high = std::min(m_height, static_cast<int>(search.high + (0.4 * m_step + m_step / 8 + 1)));
  m_contrast.assign(size_t(m_width) * m_height, 0.0);
  for (int r = low; r < high; ++r)
    for (int c = left; c < right; ++c) {
      double sum = 0;
      int count = 0;
      for (const CIrisShape::Offset& o : m_disc) {
        const int rr = r + o.dy, cc = c + o.dx;
        if (rr < 0 || rr >= m_height || cc < 0 || cc >= m_width) continue;
        sum += m_redness[size_t(rr) * m_width + cc];
        ++count;
      }
      const double own = m_redness[size_t(r) * m_width + c];
      m_contrast[size_t(r) * m_width + c] = count ? own - sum / count : 0;
    }
  CImageFilter::Run();
}

double CShapeFilter::PixelResponse(const BYTE*, int row, int column) {
  double sum = 0, weights = 0;
  for (const CIrisShape::Offset& o : m_iris) {
    const int r = row + o.dy, c = column + o.dx;
    if (r < 0 || r >= m_height || c < 0 || c >= m_width) continue;
    sum += o.weight * Square(std::max(Contrast(r, c), 0.0));
    weights += o.weight;
  }
  return weights > 0 ? sum / weights : 0;
}

bool CShapeFilter::RedAgainstSkin(int row, int column) const {
  // The pupil: the disc's pixels whose red stands highest above their green
  // and blue, a quarter of them (a flash's red fills the pupil, not the iris
  // around it; a dark iris has little red to stand above anything).
  struct Spot {
    int excess;
    double redness;
    int red;
  };
  std::vector<Spot> pupil;
  for (const CIrisShape::Offset& o : m_disc) {
    const int r = row + o.dy, c = column + o.dx;
    if (r < 0 || r >= m_height || c < 0 || c >= m_width) continue;
    const BYTE* p = Pixel(r, c);
    pupil.push_back({p[2] - std::max(p[0], p[1]), CRednessFilter::Redness(p), p[2]});
  }
  if (pupil.empty()) return false;
  std::sort(pupil.begin(), pupil.end(), [](const Spot& a, const Spot& b) { return a.excess > b.excess; });
  pupil.resize(std::min(pupil.size(), std::max<size_t>(4, pupil.size() / 4)));
  double red = 0, bright = 0;
  for (const Spot& v : pupil) red += v.redness, bright += v.red;
  red /= double(pupil.size());
  bright /= double(pupil.size());
  // The skin: a ring well outside the iris, beyond lids and lashes.
  const double inner = 1.5 * m_step, outer = 2.5 * m_step;
  double skin = 0;
  int count = 0;
  for (int dy = -static_cast<int>(outer); dy <= static_cast<int>(outer); ++dy)
    for (int dx = -static_cast<int>(outer); dx <= static_cast<int>(outer); ++dx) {
      const double d = std::sqrt(double(dx * dx + dy * dy));
      const int r = row + dy, c = column + dx;
      if (d < inner || d > outer || r < 0 || r >= m_height || c < 0 || c >= m_width) continue;
      skin += CRednessFilter::Redness(Pixel(r, c));
      ++count;
    }
  skin = count ? skin / count : 0;
  return bright >= kLeastPupilRed && red >= kLeastPupilRedness && red >= kLeastRednessOverSkin * skin;
}

void CShapeFilter::FindResults() {
  const Region search = SearchRegion();
  const int box = static_cast<int>(std::lround(m_width / 15.0 + 0.5));
  const int middle = search.left + search.right;
  RECT eye{};
  if (SearchOneEye(search.left, search.low, middle * 110 / 200, search.high, box, box, eye)) m_results.push_back(eye);
  if (SearchOneEye(middle * 90 / 200, search.low, search.right, search.high, box, box, eye)) m_results.push_back(eye);
}

bool CShapeFilter::SearchOneEye(int left, int low, int right, int high, int shapeWidth, int shapeHeight, RECT& eye) {
  left = std::max(left, 0), low = std::max(low, 0);
  right = std::min(right, m_width), high = std::min(high, m_height);
  double best = 0;
  int bestRow = -1, bestColumn = -1;
  for (int r = low; r < high; ++r)
    for (int c = left; c < right; ++c)
      if (Response(r, c) > best) best = Response(r, c), bestRow = r, bestColumn = c;
  if (bestRow < 0 || best <= kLeastResponse) return false;

  // How much of the response near the maximum lies inside the iris: a
  // spot is round and small, a red cheek or lip spreads.
  double inside = 0, around = 0;
  for (const CIrisShape::Offset& o : m_iris) {
    const int r = bestRow + o.dy, c = bestColumn + o.dx;
    if (r >= 0 && r < m_height && c >= 0 && c < m_width) inside += Response(r, c);
  }
  for (int r = bestRow - 2 * shapeHeight; r <= bestRow + 2 * shapeHeight; ++r)
    for (int c = bestColumn - 2 * shapeWidth; c <= bestColumn + 2 * shapeWidth; ++c)
      if (r >= 0 && r < m_height && c >= 0 && c < m_width) around += Response(r, c);
  if (around <= 0 || 100 * inside / around <= kLeastShare) return false;
  if (!RedAgainstSkin(bestRow, bestColumn)) return false;

  std::vector<double> values;
  values.reserve(m_iris.size());
  double mean = 0;
  for (const CIrisShape::Offset& o : m_iris) {
    const int r = bestRow + o.dy, c = bestColumn + o.dx;
    const double v = r >= 0 && r < m_height && c >= 0 && c < m_width ? CRednessFilter::Redness(Pixel(r, c)) : 0;
    values.push_back(v);
    mean += v;
  }
  mean /= double(values.size());
  bool any = false;
  RECT box{};
  for (size_t i = 0; i < m_iris.size(); ++i) {
    if (values[i] <= 1.2 * mean) continue;
    const LONG x = bestColumn + m_iris[i].dx, y = bestRow + m_iris[i].dy;
    if (!any) box = {x, y, x + 1, y + 1}, any = true;
    box.left = std::min(box.left, x), box.right = std::max(box.right, x + 1);
    box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y + 1);
  }
  if (!any) return false;
  if (1 + static_cast<int>(0.0125 * inside / double(m_disc.size())) >= 2) {
    box.left = std::max<LONG>(box.left - 1, 0), box.top = std::max<LONG>(box.top - 1, 0);
    box.right = std::min<LONG>(box.right + 1, m_width), box.bottom = std::min<LONG>(box.bottom + 1, m_height);
  }
  eye = box;
  return true;
}
