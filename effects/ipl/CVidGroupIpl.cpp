/*
 * Builds a header over the frame in Begin and takes it away in End, so no image is on offer
 * between frames. Effects reach the header through the published pointer, not through a group they
 * hold. Publishing is separate from Begin: a group that is not current serves no effect, whatever
 * its header.
 */
#include "effects/ipl/CVidGroupIpl.h"

#include <atomic>

#include "effects/colour/FrameRows.h"
#include "foundation/ipl/IplWrappers.h"

namespace {

std::atomic<CVidGroupIpl*> g_vidGroupIplCurrent{nullptr};

}  // namespace

CVidGroupIpl::CVidGroupIpl() : CVidEffGroup(CEffectMask(0x1)) {}

CVidGroupIpl::~CVidGroupIpl() {
  End();
  CVidGroupIpl* self = this;
  // The pointer is cleared only if it still names this group, so another group published since
  // stays current.
  g_vidGroupIplCurrent.compare_exchange_strong(self, nullptr);
}

void CVidGroupIpl::Begin(BYTE* frame, int size, int width, int height, int, CVidParam*, CEffectBlock*) {
  // Drops a header left by a frame that was not ended, which would otherwise leak.
  End();
  // A frame shorter than its rows would let the filters run past it.
  if (!frame || width <= 0 || FrameRowsInside(size, FrameStride(width), height) < height) return;
  m_image = WrapIplCreateImageHeader(3, 0, IPL_DEPTH_8U, "RGB", "RGB", IPL_DATA_ORDER_PIXEL, IPL_ORIGIN_BL,
                                     IPL_ALIGN_4BYTES, width, height, nullptr, nullptr, nullptr, nullptr);
  if (m_image) {
    m_image->imageData = reinterpret_cast<char*>(frame);
    m_image->imageDataOrigin = nullptr;
  }
}

void CVidGroupIpl::End() {
  if (!m_image) return;
  // The pixels are the engine's: only the header goes.
  m_image->imageData = nullptr;
  WrapIplDeallocate(m_image, IPL_IMAGE_HEADER);
  m_image = nullptr;
}

CVidGroupIpl* CVidGroupIpl::GetCurrent() { return g_vidGroupIplCurrent.load(); }
IplImage* CVidGroupIpl::CurrentImage() {
  CVidGroupIpl* group = g_vidGroupIplCurrent.load();
  return group ? group->GetImage() : nullptr;
}

void CVidGroupIpl::SetCurrent(CVidGroupIpl* group) { g_vidGroupIplCurrent = group; }
