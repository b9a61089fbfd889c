#include "gfx/dib/DibIplView.h"

#include <cstring>

#include "gfx/dib/CRV_DIBBase.h"

bool DescribeDib(const CRV_DIBBase& picture, IplImage& view) {
  if (picture.IsEmpty()) return false;
  const BITMAPINFOHEADER& h = picture.GetHeader()->bmiHeader;
  const int width = picture.GetWidth(), height = picture.GetHeight();
  int channels = 0;
  if (h.biBitCount == 32 && width > 1 && height > 1)
    channels = 4;
  else if (h.biBitCount == 24 && width >= 2 && height >= 2)
    channels = 3;
  else if (h.biBitCount == 8 && width >= 1 && height >= 1)
    channels = 1;
  if (channels == 0 || h.biCompression != BI_RGB) return false;
  view = IplImage{};
  view.nSize = 112;
  view.nChannels = channels;
  view.depth = IPL_DEPTH_8U;
  std::memcpy(view.colorModel, channels == 1 ? "Gray" : "RGB", channels == 1 ? 4 : 3);
  std::memcpy(view.channelSeq, channels == 1 ? "GRAY" : "BGR", channels == 1 ? 4 : 3);
  view.dataOrder = IPL_DATA_ORDER_PIXEL;
  view.origin = h.biHeight > 0 ? IPL_ORIGIN_BL : IPL_ORIGIN_TL;
  view.align = IPL_ALIGN_4BYTES;
  view.width = width;
  view.height = height;
  view.widthStep = picture.GetStride();
  view.imageSize = view.widthStep * height;
  view.imageData = view.imageDataOrigin = reinterpret_cast<char*>(picture.GetBits());
  return true;
}

bool DescribeDibPart(const CRV_DIBBase& picture, const RECT& part, IplImage& view, IplROI& roi) {
  if (picture.IsEmpty() || picture.GetHeader()->bmiHeader.biHeight <= 0) return false;
  const int width = part.right - part.left, height = part.bottom - part.top;
  if (part.left < 0 || part.top < 0 || part.right > picture.GetWidth() || part.bottom > picture.GetHeight() ||
      width <= 0 || height <= 0)
    return false;
  if (!DescribeDib(picture, view)) return false;
  if (view.nChannels > 1 && (width < 2 || height < 2)) return false;
  // Bottom-up rows: the part's bottom row comes first in memory.
  roi = IplROI{0, part.left, picture.GetHeight() - part.bottom, width, height};
  view.roi = &roi;
  return true;
}

int IplInterpolation(int code) {
  switch (code) {
    case 0: return IPL_INTER_NN;
    case 2: return IPL_INTER_CUBIC;
    case 3: return IPL_INTER_SUPER;
    default: return IPL_INTER_LINEAR;
  }
}
