/*
 * Runs the imaging library's checked JPEG decode into a buffer owned by the caller's DecodedJpeg
 * and translates each refusal into a player code.
 */
#include "programs/player/JpegDecoder.h"

#include "platform/imaging/ImageCodecs.h"

#include <cstdint>

DWORD DecodeJpeg(const BYTE* data, DWORD size, DecodedJpeg* picture) {
  if (picture == nullptr) return kJpegStructure;
  *picture = DecodedJpeg{};
  using lumira::imaging::JpegRefusal;
  const JpegRefusal refusal = lumira::imaging::DecodeJpegMemoryChecked(data, size, [&](int width, int height, int stride) {
    // The library asks for its buffer here; over the limit it gets null and nothing is allocated.
    // The product is 64-bit because 65536 x 65536 would overflow an int.
    if (int64_t{width} * height > kMaxPicturePixels) return static_cast<uint8_t*>(nullptr);
    picture->width = width;
    picture->height = height;
    picture->stride = stride;
    picture->pixels.assign(static_cast<size_t>(stride) * height, 0);
    return picture->pixels.data();
  });
  switch (refusal) {
    case JpegRefusal::None: return 0;
    case JpegRefusal::Precision: return kJpegPrecision;
    case JpegRefusal::Components: return kJpegComponents;
    case JpegRefusal::Sampling: return kJpegSampling;
    case JpegRefusal::Lossless: return kJpegLossless;
    case JpegRefusal::Differential: return kJpegDifferential;
    case JpegRefusal::Arithmetic: return kJpegArithmetic;
    // Leaves the switch so that a partly filled picture is emptied.
    case JpegRefusal::Structure: break;
  }
  *picture = DecodedJpeg{};
  return kJpegStructure;
}
