/*
 * Start wraps the button's three buffers in image headers, saves the live pixels and lets the
 * subclass fill the effect image. Step then turns the time since startTime into a level, and
 * RenderFrame rebuilds the live pixels from the other two images, so rounding does not add up over
 * frames. FadeOut restarts the clock, and the effect ends when the level reaches 0.
 */
#include "skin/render/CGUIAnimation.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "platform/kernel/Time.h"

namespace {

IplImage* HeaderOver(unsigned char* pixels, int width, int height, int bitCount) {
  IplImage* image = iplCreateImageHeader(bitCount / 8, 0, IPL_DEPTH_8U, "RGB", "RGB", IPL_DATA_ORDER_PIXEL,
                                         IPL_ORIGIN_BL, IPL_ALIGN_4BYTES, width, height, nullptr, nullptr, nullptr,
                                         nullptr);
  if (image) image->imageData = reinterpret_cast<char*>(pixels);
  return image;
}

}  // namespace

CGUIAnimation::CGUIAnimation() = default;

CGUIAnimation::~CGUIAnimation() { FreeHeaders(); }

void CGUIAnimation::FreeHeaders() {
  // The headers never own the pixels.
  for (IplImage** image : {&live, &effect, &saved}) {
    if (*image) iplDeallocate(*image, IPL_IMAGE_HEADER);
    *image = nullptr;
  }
}

size_t CGUIAnimation::ImageBytes() const {
  // Rows are padded to 4 bytes: 5 pixels of 24 bits give (120 + 31) / 32 * 4 = 16 bytes.
  return static_cast<size_t>((bitCount * width + 31) / 32 * 4) * static_cast<size_t>(height);
}

void CGUIAnimation::CopyImage(const IplImage* from, IplImage* to) const {
  if (from && to && from->imageData && to->imageData) std::memcpy(to->imageData, from->imageData, ImageBytes());
}

void CGUIAnimation::Start(unsigned char* livePixels, unsigned char* effectBuffer, unsigned char* savedBuffer, int w,
                          int h, unsigned int d, int first, int second, int bits) {
  // During a fade-out the arguments are dropped; Step later fades in again with the present
  // buffers and effect image.
  if (fadingOut) {
    restartPending = 1;
    return;
  }
  // Freed before the checks, so a refused call leaves no images and RenderFrame touches no pixels.
  FreeHeaders();
  h = std::abs(h);
  if (!livePixels || !effectBuffer || !savedBuffer || w <= 0 || h <= 0 || bits < 8) return;
  live = HeaderOver(livePixels, w, h, bits);
  effect = HeaderOver(effectBuffer, w, h, bits);
  saved = HeaderOver(savedBuffer, w, h, bits);
  width = w;
  height = h;
  bitCount = bits;
  frames = 0;
  startTime = timeGetTime();
  // Must come before ComputeEffect, which builds the effect from the saved pixels.
  CopyImage(live, saved);
  SetParameters(first, second);
  ComputeEffect();
  fadingOut = 0;
  duration = d == 0 ? 1 : d;
}

bool CGUIAnimation::Step() {
  ++frames;
  const unsigned int elapsed = timeGetTime() - startTime;
  const bool finished = RenderFrame(CurrentLevel(), elapsed);
  if (!finished) return false;
  fadingOut = 0;
  if (restartPending) {
    restartPending = 0;
    startTime = timeGetTime();
    return false;
  }
  return true;
}

void CGUIAnimation::Reset() {
  fadingOut = 0;
  restartPending = 0;
}

// With duration 500 and low level 180, the level is 127 at 250 ms, 255 at 500, 218 at 750, 180 at
// 1000 and 217 at 1250.
int CGUIAnimation::CurrentLevel() const {
  const unsigned int t = timeGetTime() - startTime;
  const unsigned int d = duration == 0 ? 1 : duration;
  const unsigned int low = static_cast<unsigned int>(lowLevel);
  if (fadingOut) {
    // The drop has the speed of a full fade, so leaving from level 127 takes about half the
    // duration.
    const unsigned int drop = t * 255u / d;
    return drop >= static_cast<unsigned int>(levelAtFadeOut) ? 0 : levelAtFadeOut - static_cast<int>(drop);
  }
  if (t < d) return static_cast<int>(t * 255u / d);
  const unsigned int a = (t - d) % (2 * d);
  if (a < d) return static_cast<int>(255 - (255 - low) * a / d);
  return static_cast<int>(low + (a - d) * (255 - low) / d);
}

void CGUIAnimation::FadeOut() {
  // Read first, because CurrentLevel depends on the startTime and fadingOut that change next.
  levelAtFadeOut = CurrentLevel();
  startTime = timeGetTime();
  fadingOut = 1;
}

bool CGUIAnimation::RenderFrame(int level, unsigned int) {
  mix.factor = level;
  if (live && effect && saved) {
    CopyImage(effect, live);
    mix.Mix(reinterpret_cast<unsigned char*>(live->imageData), reinterpret_cast<unsigned char*>(saved->imageData),
            width, height, bitCount);
  }
  // A level of 0 alone is no end, since the fade-in starts there too.
  return level < 1 && fadingOut;
}

void CGUIAnimation::SetParameters(int, int) {}
