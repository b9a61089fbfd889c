#include "imaging/bitmap/CBitmapZoomHandler.h"

#include <algorithm>
#include <cmath>

#include "app/memory/TypedAlloc.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/record/CBitmapInfo.h"
#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"

namespace {

constexpr int kBitmapZoomHandlerMemoryType = 31;
// Beyond this factor pixels are simply repeated.
constexpr double kSmoothZoomLimit = 7;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The part of the picture the view shows, as fractions of the upright,
// uncropped picture, into the record. `shown` is in pixels of the zoomed
// image, of `zoomed` size. An upright picture is zoomed whole; a turned one
// as the turned box of its crop, whose corners are turned back about the
// box's middle.
void ZoomHandlerNoteVisiblePart(CBitmapInfo& record, const RECT& shown, SIZE zoomed) {
  PictureViewState& view = record.view;
  const PictureEditParameters& p = record.parameters;
  const double zw = zoomed.cx, zh = zoomed.cy;
  if (zw <= 0 || zh <= 0 || shown.right <= shown.left || shown.bottom <= shown.top) return;
  const double left = shown.left / zw, right = shown.right / zw, top = shown.top / zh, bottom = shown.bottom / zh;
  double edges[4] = {left, right, top, bottom};
  if (p.rotation != 0 && view.applyEdits) {
    const double cl = p.cropLeft, cw = p.cropRight - p.cropLeft, ct = p.cropTop, ch = p.cropBottom - p.cropTop;
    const double pw = view.pictureWidth * cw, ph = view.pictureHeight * ch;
    if (pw <= 0 || ph <= 0) return;
    const double radians = -p.rotation * 3.14159265358979323846 / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    const double bw = pw * std::fabs(c) + ph * std::fabs(s), bh = pw * std::fabs(s) + ph * std::fabs(c);
    double minX = 1, maxX = 0, minY = 1, maxY = 0;
    for (const double fx : {left, right})
      for (const double fy : {top, bottom}) {
        const double x = (fx - 0.5) * bw, y = (fy - 0.5) * bh;
        const double u = (c * x - s * y) / pw + 0.5, v = (s * x + c * y) / ph + 0.5;
        minX = std::min(minX, u), maxX = std::max(maxX, u), minY = std::min(minY, v), maxY = std::max(maxY, v);
      }
    edges[0] = cl + minX * cw, edges[1] = cl + maxX * cw, edges[2] = ct + minY * ch, edges[3] = ct + maxY * ch;
  }
  // Shifted inside first, then cut.
  for (int axis = 0; axis < 2; ++axis) {
    double& low = edges[axis * 2];
    double& high = edges[axis * 2 + 1];
    if (low < 0) high -= low, low = 0;
    if (high > 1) low = std::max(0.0, low - (high - 1)), high = 1;
  }
  view.visibleLeft = edges[0], view.visibleRight = edges[1], view.visibleTop = edges[2], view.visibleBottom = edges[3];
  view.visibleAspect = static_cast<double>(shown.right - shown.left) / (shown.bottom - shown.top);
  view.visibleRectValid = 1;
}

}  // namespace

void CBitmapZoomHandler::Reset() {
  if (m_block) TypedFree(m_block, m_blockSize, kBitmapZoomHandlerMemoryType);
  m_block = nullptr;
  m_blockSize = 0;
  m_last = RECT{0, 0, 0, 0};
  if (m_image) m_image->Release();
  m_image = nullptr;
  m_active = false;
}

int CBitmapZoomHandler::Prepare(IPackedBitmapAbstraction* image, CBitmapInfo& record) {
  if (!image || !record.view.zoomActive) return 0;
  Reset();
  image->AddRef();
  m_image = image;
  m_viewWidth = record.view.targetWidth;
  m_viewHeight = record.view.targetHeight;
  m_zoom = record.view.zoomFactor;
  m_centre = record.view.zoomCentre;
  m_active = true;
  return Render(record, true);
}

void CBitmapZoomHandler::TakeOver(const CBitmapInfo& record) {
  const PictureViewState& view = record.view;
  if (!view.zoomActive) return;
  // The caller keeps the centre in pixels of the factor it gives: scaled
  // again here, a new factor would move the view twice.
  m_centre = view.zoomCentre;
  m_viewWidth = view.targetWidth;
  m_viewHeight = view.targetHeight;
  m_zoom = view.zoomFactor;
}

int CBitmapZoomHandler::Render(CBitmapInfo& record, bool again) {
  if (!m_active || !m_image || m_zoom <= 0) return 0;
  SIZE picture{0, 0};
  m_image->GetSize(&picture);
  const LONG zoomedWidth = static_cast<LONG>(picture.cx * m_zoom);
  const LONG zoomedHeight = static_cast<LONG>(picture.cy * m_zoom);
  // The section around the centre, moved inside the zoomed picture and cut
  // where the picture ends.
  RECT out{m_centre.x - m_viewWidth, m_centre.y - m_viewHeight, m_centre.x + m_viewWidth, m_centre.y + m_viewHeight};
  if (out.left < 0) out.right -= out.left, out.left = 0;
  if (out.top < 0) out.bottom -= out.top, out.top = 0;
  if (out.right > zoomedWidth) out.left = std::max<LONG>(0, out.left - (out.right - zoomedWidth)), out.right = zoomedWidth;
  if (out.bottom > zoomedHeight)
    out.top = std::max<LONG>(0, out.top - (out.bottom - zoomedHeight)), out.bottom = zoomedHeight;
  const RECT source{static_cast<LONG>(out.left / m_zoom), static_cast<LONG>(out.top / m_zoom),
                    static_cast<LONG>(out.right / m_zoom), static_cast<LONG>(out.bottom / m_zoom)};
  const int width = out.right - out.left, height = out.bottom - out.top;
  if (width <= 0 || height <= 0 || source.right <= source.left || source.bottom <= source.top) return 0;
  if (!again && m_block && SameRect(out, m_last)) return 1;
  const long long size = 40 + static_cast<long long>((3 * width + 3) & ~3) * height;
  if (size <= 0 || size > kMaxBlock) return 0;
  if (size > m_blockSize) {
    BYTE* block = static_cast<BYTE*>(TypedAlloc(static_cast<int>(size), kBitmapZoomHandlerMemoryType));
    if (!block) return 0;
    if (m_block) TypedFree(m_block, m_blockSize, kBitmapZoomHandlerMemoryType);
    m_block = block;
    m_blockSize = static_cast<int>(size);
  }
  InitDibHeader(GetDib(), width, height, 24);
  CDibStretchParams stretch;
  stretch.target = GetDib();
  stretch.source = m_image->GetHeader();
  stretch.keepAspect = 0;
  stretch.enlargeSmall = 1;
  stretch.sourceRect = source;
  stretch.nearestNeighbour = m_zoom > kSmoothZoomLimit ? 1 : 0;
  if (record.view.hasBackground) stretch.fillBackground = 1, stretch.backgroundColour = record.view.backgroundColor;
  if (!HighQualityStretchDib(&stretch)) return 0;
  m_last = out;
  // A centre past the picture's edge stands where the section does, so a
  // pan back or a zoom about a point starts from what is shown.
  m_centre = POINT{(out.left + out.right) / 2, (out.top + out.bottom) / 2};
  record.view.outputWidth = zoomedWidth;
  record.view.outputHeight = zoomedHeight;
  record.parameters.zoomFactor = m_zoom;
  record.view.drawOrigin = POINT{out.left, out.top};
  // The view shows its own size of the section, about the centre.
  RECT shown{m_centre.x - m_viewWidth / 2, m_centre.y - m_viewHeight / 2, 0, 0};
  shown.left = std::clamp<LONG>(shown.left, 0, std::max<LONG>(0, zoomedWidth - m_viewWidth));
  shown.top = std::clamp<LONG>(shown.top, 0, std::max<LONG>(0, zoomedHeight - m_viewHeight));
  shown.right = std::min<LONG>(zoomedWidth, shown.left + m_viewWidth);
  shown.bottom = std::min<LONG>(zoomedHeight, shown.top + m_viewHeight);
  ZoomHandlerNoteVisiblePart(record, shown, SIZE{zoomedWidth, zoomedHeight});
  return 1;
}
