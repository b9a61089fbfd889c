/*
 * Keeps one block of pixel memory that is either owned, taken from malloc, or borrowed from a
 * caller. Both allocate and the full wrapMemory free an owned old block and then describe the new
 * one, and every other method that sets up pixels goes through one of them. The borrowed flag
 * decides whether a block is freed, so it must change together with the data pointer. Loading and
 * saving files is refused with an exception.
 */
#include "libs/lentix/IppImage.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <limits>

IppImage& IppImage::operator=(const IppImage& other) {
  // copyFrom frees this image's block before it reads the source, so assigning an image to itself
  // would lose its pixels.
  if (this != &other) {
    copyFrom(other);
  }
  return *this;
}

int IppImage::colourModel() const {
  switch (m_format) {
    case 7:
    case 10:
      return 0;
    case 8:
    case 9:
      return 3;
    default:
      return -1;
  }
}

// The format given at construction is dropped too and becomes kFormatRgb. A second call finds a
// null pointer and frees nothing.
void IppImage::release() {
  if (m_data != nullptr && m_borrowed == 0) {
    std::free(m_data);
  }
  m_data = nullptr;
  m_width = m_height = 0;
  m_step = m_total = m_channels = 0;
  m_planar = 0;
  m_size = {};
  m_roi = {};
  m_depth = 0;
  m_borrowed = 0;
  m_orientation = kOrientBottomLeft;
  m_format = kFormatRgb;
}

bool IppImage::load(const char* /*path*/) { throw IppImageException("can not load image"); }

bool IppImage::save(const char* /*path*/) const { throw IppImageException("can not save image"); }

// An unsupported bit count throws into the catch below before allocate runs, so the old picture
// survives and the caller just gets false. A zero width or height returns true although there is
// no data.
bool IppImage::allocateBits(int height, int width, int channels, int bits, int format, int orientation) {
  try {
    int32_t depth = 0;
    switch (bits) {
      case 8:
        depth = kDepth8u;
        break;
      case 16:
        depth = kDepth16;
        break;
      case 32:
        depth = kDepth32;
        break;
      default:
        throw ImgException("unpossible bit num", "util/ipp_process/ippimage", 259);
    }
    allocate(height, width, static_cast<unsigned>(channels), depth, false, format, orientation);
    return true;
  } catch (...) {
    return false;
  }
}

// The new geometry is recorded and the old block freed before the size is checked, so a throw
// loses the previous pixels. New memory is not cleared.
unsigned char* IppImage::allocate(int height, int width, unsigned channels, int32_t depth, bool planar,
                                  int32_t format, int32_t orientation) {
  m_width = width;
  m_height = height;
  m_size = {width, height};
  m_roi = {0, 0, width, height};
  m_channels = channels;
  m_depth = depth;
  m_planar = planar ? 1 : 0;
  m_format = format;
  m_orientation = orientation;
  if (m_data != nullptr && m_borrowed == 0) {
    std::free(m_data);
  }
  m_data = nullptr;
  m_borrowed = 0;
  m_step = m_total = 0;
  if (width < 0 || height < 0) {
    throw IppImageException("Out of Memory");
  }
  // Sizes come from outside pictures: a geometry whose block would not fit
  // the 32-bit size is refused as an allocation failure, never wrapped.
  const uint64_t bytes = static_cast<uint64_t>((depth >> 3) & 0x1F);
  uint64_t step = 0;
  uint64_t total = 0;
  if (planar) {
    // Each channel has its own plane, so the step covers one sample per pixel and the channels
    // multiply the total instead.
    step = (bytes * static_cast<uint64_t>(width) + 3) & ~uint64_t{3};
    total = static_cast<uint64_t>(height) * step * channels;
  } else {
    const uint64_t row = bytes * channels * static_cast<uint64_t>(width);
    // Five pixels of three one-byte channels take 15 bytes, and (15 + 3) & ~3 gives a step of 16.
    // With kDepthDoubleRow, a row of 5 bytes becomes 2 * 5 + 3 = 13, cut to 12.
    step = ((depth & kDepthDoubleRow) != 0 ? 2 * row + 3 : row + 3) & ~uint64_t{3};
    total = step * static_cast<uint64_t>(height);
  }
  if (step > std::numeric_limits<uint32_t>::max() || total > std::numeric_limits<uint32_t>::max()) {
    throw IppImageException("Out of Memory");
  }
  m_step = static_cast<uint32_t>(step);
  m_total = static_cast<uint32_t>(total);
  if (m_total == 0) {
    return nullptr;
  }
  m_data = static_cast<unsigned char*>(std::malloc(m_total));
  if (m_data == nullptr) {
    m_total = 0;
    throw IppImageException("Out of Memory");
  }
  return m_data;
}

// A matching image keeps its block, contents and orientation even when the memory is borrowed, so
// later writes reach the lender's pixels.
void IppImage::ensureGeometry(int height, int width, unsigned channels, int32_t depth, bool planar) {
  if (height != m_height || width != m_width || channels != m_channels || depth != m_depth ||
      planar != (m_planar != 0)) {
    allocate(height, width, channels, depth, planar, m_format, kOrientBottomLeft);
  }
}

// Format and orientation are not compared: a matching image keeps its own, and only a reallocated
// one takes the other's.
void IppImage::ensureLike(const IppImage& other) {
  if (other.m_height != m_height || other.m_width != m_width || other.m_channels != m_channels ||
      other.m_depth != m_depth || other.m_planar != m_planar) {
    allocate(other.m_height, other.m_width, other.m_channels, other.m_depth, other.m_planar != 0, other.m_format,
             other.m_orientation);
  }
}

void IppImage::copyFrom(const IppImage& source) {
  allocate(source.m_height, source.m_width, source.m_channels, source.m_depth, source.m_planar != 0, kFormatRgb,
           kOrientBottomLeft);
  if (source.m_data != nullptr && m_data != nullptr) {
    if (source.m_total == m_total) {
      std::memcpy(m_data, source.m_data, m_total);
    } else {
      // A borrowed source may have a wider step than the padding rule gives: with 15 used bytes
      // and a step of 20, each row is copied into a step of 16.
      const std::size_t rowBytes = static_cast<std::size_t>((source.m_depth >> 3) & 0x1F) * source.m_width *
                                   (source.m_planar != 0 ? 1 : source.m_channels);
      const int rows = source.m_planar != 0 ? source.m_height * static_cast<int>(source.m_channels) : source.m_height;
      for (int r = 0; r < rows; ++r) {
        std::memcpy(m_data + static_cast<std::size_t>(r) * m_step,
                    source.m_data + static_cast<std::size_t>(r) * source.m_step,
                    std::min<std::size_t>(rowBytes, m_step));
      }
    }
  }
  m_size = source.m_size;
  m_roi = source.m_roi;
  m_format = source.m_format;
  m_orientation = source.m_orientation;
}

void IppImage::wrap(const IppImage& other) {
  wrapMemory(other.m_height, other.m_width, other.m_channels, other.m_depth, other.m_planar != 0, other.m_step,
             other.m_data, other.m_size, other.m_roi, other.m_format, other.m_orientation);
}

// The caller still owns the memory and must keep it alive while this image refers to it, since
// release only forgets the pointer.
void IppImage::wrapMemory(int height, int width, unsigned channels, int32_t depth, bool planar, unsigned step,
                          unsigned char* data, IppiSize2 size, IppiRoi roi, int32_t format, int32_t orientation) {
  if (m_data != nullptr && m_borrowed == 0) {
    std::free(m_data);
  }
  m_height = height;
  m_width = width;
  m_channels = channels;
  m_depth = depth;
  m_planar = planar ? 1 : 0;
  m_step = step;
  m_data = data;
  m_size = size;
  m_roi = roi;
  m_format = format;
  m_orientation = orientation;
  m_borrowed = 1;
  m_total = static_cast<uint32_t>(static_cast<uint64_t>(height > 0 ? height : 0) * step);
}

void IppImage::wrapMemory(int height, int width, unsigned channels, int32_t depth, bool planar, unsigned step,
                          unsigned char* data, int32_t format, int32_t orientation) {
  wrapMemory(height, width, channels, depth, planar, step, data, {width, height}, {0, 0, width, height}, format,
             orientation);
}
