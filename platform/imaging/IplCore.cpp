/*
 * Creates, fills, clones and releases image headers and their pixels, and wraps packed DIBs in
 * such headers. A header starts without pixels; an allocation call adds them afterwards, using the
 * size worked out when the header was made. Cloning and DIB translation are built from these same
 * steps and undo their partial work when one fails. Failures show as a null result or, in the
 * allocation functions, as imageData still being null.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/base/DibTypes.h"
#include "platform/imaging/Ipl.h"
#include "platform/imaging/IplAccess.h"

namespace {

constexpr int kHeaderSize = 112;  // the size the program's callers write into nSize

int BytesPerSample(int depth) { return depth == IPL_DEPTH_32F ? 4 : 1; }

// Rounds the row up to a multiple of align, with 4 standing in for zero or negative values. Five
// 3-channel bytes-per-sample pixels take 15 bytes and get a step of 16.
int StrideOf(const IplImage& image) {
  const int align = image.align > 0 ? image.align : 4;
  const int row = image.width * image.nChannels * BytesPerSample(image.depth);
  return (row + align - 1) / align * align;
}

// Four characters fill the array and leave no terminator, as "Gray" does. Readers have to stop at
// four, which strnlen does here when a clone passes these arrays back in.
void CopyText(char (&out)[4], const char* text) {
  std::memset(out, 0, sizeof out);
  if (text) std::memcpy(out, text, strnlen(text, sizeof out));
}

}  // namespace

// The roi and maskROI pointers are stored as given, not copied. On a null return the header has
// not taken them, so the caller still has to release them.
IplImage* iplCreateImageHeader(int nChannels, int alphaChannel, int depth, const char* colorModel,
                               const char* channelSeq, int dataOrder, int origin, int align, int width, int height,
                               IplROI* roi, IplImage* maskROI, void* imageId, void* tileInfo) {
  if (nChannels < 1 || nChannels > 4 || width < 1 || height < 1) return nullptr;
  if (depth != IPL_DEPTH_8U && depth != IPL_DEPTH_32F) return nullptr;
  auto* image = new (std::nothrow) IplImage{};
  if (!image) return nullptr;
  image->nSize = kHeaderSize;
  image->nChannels = nChannels;
  image->alphaChannel = alphaChannel;
  image->depth = depth;
  CopyText(image->colorModel, colorModel);
  CopyText(image->channelSeq, channelSeq);
  image->dataOrder = dataOrder;
  image->origin = origin;
  image->align = align;
  image->width = width;
  image->height = height;
  image->roi = roi;
  image->maskROI = maskROI;
  image->imageId = imageId;
  image->tileInfo = tileInfo;
  // Has to follow the width, channel, depth and align assignments, since StrideOf reads them from
  // the header.
  image->widthStep = StrideOf(*image);
  image->imageSize = image->widthStep * height;
  return image;
}

// Does nothing if pixels are already attached. Memory starts out zeroed, and a fill uses the low
// byte of fillValue for every byte.
void iplAllocateImage(IplImage* image, int doFill, int fillValue) {
  if (!image || image->imageData) return;
  image->imageData = static_cast<char*>(std::calloc(1, static_cast<size_t>(image->imageSize)));
  image->imageDataOrigin = image->imageData;
  if (image->imageData && doFill) std::memset(image->imageData, fillValue & 0xFF, image->imageSize);
}

void iplAllocateImageFP(IplImage* image, int doFill, float fillValue) {
  if (!image || image->imageData || image->depth != IPL_DEPTH_32F) return;
  image->imageData = static_cast<char*>(std::calloc(1, static_cast<size_t>(image->imageSize)));
  image->imageDataOrigin = image->imageData;
  // iplSetFP writes inside the region of interest only; samples outside it keep the zeros from
  // calloc.
  if (image->imageData && doFill) iplSetFP(image, fillValue);
}

void iplDeallocate(IplImage* image, int flag) {
  if (!image) return;
  if ((flag & IPL_IMAGE_ROI) && image->roi) {
    iplDeleteROI(image->roi);
    image->roi = nullptr;
  }
  if ((flag & IPL_IMAGE_DATA) && image->imageDataOrigin) {
    std::free(image->imageDataOrigin);
    image->imageData = image->imageDataOrigin = nullptr;
  }
  // The header goes last, because the steps above still read their pointers from it.
  if (flag & IPL_IMAGE_HEADER) delete image;
}

// Copies the whole picture, not just the region of interest, and gives the clone its own IplROI.
// maskROI, imageId and tileInfo are left null in the clone.
IplImage* iplCloneImage(const IplImage* image) {
  if (!image) return nullptr;
  IplROI* roi = image->roi ? iplCreateROI(image->roi->coi, image->roi->xOffset, image->roi->yOffset,
                                          image->roi->width, image->roi->height)
                           : nullptr;
  IplImage* clone = iplCreateImageHeader(image->nChannels, image->alphaChannel, image->depth, image->colorModel,
                                         image->channelSeq, image->dataOrder, image->origin, image->align,
                                         image->width, image->height, roi, nullptr, nullptr, nullptr);
  if (!clone) {
    iplDeleteROI(roi);
    return nullptr;
  }
  std::memcpy(clone->BorderMode, image->BorderMode, sizeof clone->BorderMode);
  std::memcpy(clone->BorderConst, image->BorderConst, sizeof clone->BorderConst);
  if (image->imageData) {
    iplAllocateImage(clone, 0, 0);
    if (!clone->imageData) {
      // The clone already holds the copied region, so this call releases that together with the
      // header.
      iplDeallocate(clone, IPL_IMAGE_ALL);
      return nullptr;
    }
    // The clone's step is computed afresh and may differ from the source's, so rows are copied one
    // by one, limited to the shorter step.
    const int rowBytes = std::min(clone->widthStep, image->widthStep);
    for (int y = 0; y < image->height; ++y)
      std::memcpy(clone->imageData + static_cast<size_t>(y) * clone->widthStep,
                  image->imageData + static_cast<size_t>(y) * image->widthStep, rowBytes);
  }
  return clone;
}

IplROI* iplCreateROI(int coi, int xOffset, int yOffset, int width, int height) {
  return new (std::nothrow) IplROI{coi, xOffset, yOffset, width, height};
}

void iplDeleteROI(IplROI* roi) { delete roi; }

void iplSetFP(IplImage* image, float value) {
  if (!image || !image->imageData || image->depth != IPL_DEPTH_32F) return;
  lumira::imaging::Plane plane;
  if (!lumira::imaging::PlaneOf(image, plane, true)) return;
  for (int y = 0; y < plane.height; ++y) {
    auto* row = reinterpret_cast<float*>(plane.Row(y));
    for (int x = 0; x < plane.width * plane.channels; ++x) row[x] = value;
  }
}

void iplSetBorderMode(IplImage* image, int mode, int border, int constVal) {
  if (!image) return;
  for (int side = 0; side < 4; ++side) {
    // Bit number and array index coincide: IPL_SIDE_LEFT is 4, bit 2, and sets entry 2. Sides not
    // named in border keep their settings.
    if (border & (1 << side)) {
      image->BorderMode[side] = mode;
      image->BorderConst[side] = constVal;
    }
  }
}

IplImage* iplTranslateDIB(BITMAPINFOHEADER* dib, bool* cloneData, int cloneDataFlag) {
  // Cleared first, so every early return reports that nothing was copied.
  if (cloneData) *cloneData = false;
  if (!dib || dib->biSize < 40 || dib->biCompression != BI_RGB) return nullptr;
  const int bits = dib->biBitCount;
  if (bits != 8 && bits != 24 && bits != 32) return nullptr;
  const int channels = bits / 8;
  const int height = dib->biHeight < 0 ? -dib->biHeight : dib->biHeight;
  const bool grey = channels == 1;
  // A positive biHeight means the bottom row comes first in memory. The rows stay in that order
  // and only the origin flag records it.
  IplImage* image = iplCreateImageHeader(channels, 0, IPL_DEPTH_8U, grey ? "Gray" : "RGB", grey ? "GRAY" : "BGR",
                                         IPL_DATA_ORDER_PIXEL, dib->biHeight > 0 ? IPL_ORIGIN_BL : IPL_ORIGIN_TL,
                                         IPL_ALIGN_4BYTES, dib->biWidth, height, nullptr, nullptr, nullptr, nullptr);
  if (!image) return nullptr;
  // In an 8-bit DIB a zero biClrUsed stands for a full table of 256 entries. With a 40-byte header
  // the pixels then begin at 40 + 256 * 4 = 1064.
  DWORD colours = dib->biClrUsed;
  if (colours == 0 && bits == 8) colours = 256;
  if (colours > 256) colours = 256;
  char* pixels = reinterpret_cast<char*>(dib) + dib->biSize + colours * 4;
  if (cloneDataFlag) {
    iplAllocateImage(image, 0, 0);
    if (!image->imageData) {
      iplDeallocate(image, IPL_IMAGE_ALL);
      return nullptr;
    }
    // One block copy is enough because DIB rows are padded to 4 bytes, the same step the header
    // gets from IPL_ALIGN_4BYTES.
    std::memcpy(image->imageData, pixels, image->imageSize);
    if (cloneData) *cloneData = true;
  } else {
    image->imageData = image->imageDataOrigin = pixels;
  }
  return image;
}
