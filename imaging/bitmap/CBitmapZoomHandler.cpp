#include "imaging/bitmap/CBitmapZoomHandler.h"

#include <algorithm>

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
  return 1;
}
