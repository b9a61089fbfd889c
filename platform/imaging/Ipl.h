#pragma once
// The image-processing functions the program calls for blurs, filters,
// morphology, geometry and colour spaces, on image headers that may point at
// memory the caller owns (a DIB). Only unsigned 8-bit images (1, 3 or 4
// channels, pixel order) are processed; 32-bit float images can be allocated,
// set and cloned. Borders outside the picture repeat the nearest edge pixel.
// Coordinates count rows as they lie in memory; the origin flag is carried.

#include <cstdint>


constexpr int IPL_DEPTH_8U = 8;
constexpr int IPL_DEPTH_32F = 32;
constexpr int IPL_DATA_ORDER_PIXEL = 0;
constexpr int IPL_DATA_ORDER_PLANE = 1;
constexpr int IPL_ORIGIN_TL = 0;
constexpr int IPL_ORIGIN_BL = 1;
constexpr int IPL_ALIGN_4BYTES = 4;
constexpr int IPL_ALIGN_DWORD = IPL_ALIGN_4BYTES;

constexpr int IPL_INTER_NN = 0;
constexpr int IPL_INTER_LINEAR = 1;
constexpr int IPL_INTER_CUBIC = 2;
constexpr int IPL_INTER_SUPER = 3;

constexpr int IPL_IMAGE_HEADER = 1;
constexpr int IPL_IMAGE_DATA = 2;
constexpr int IPL_IMAGE_ROI = 4;
constexpr int IPL_IMAGE_ALL = IPL_IMAGE_HEADER | IPL_IMAGE_DATA | IPL_IMAGE_ROI;

constexpr int IPL_SIDE_TOP = 1;
constexpr int IPL_SIDE_BOTTOM = 2;
constexpr int IPL_SIDE_LEFT = 4;
constexpr int IPL_SIDE_RIGHT = 8;
constexpr int IPL_SIDE_ALL = 15;
constexpr int IPL_BORDER_CONSTANT = 0;
constexpr int IPL_BORDER_REPLICATE = 1;

constexpr int IPL_SUM = 0;
constexpr int IPL_SUMSQ = 1;
constexpr int IPL_SUMSQROOT = 2;
constexpr int IPL_MAX = 3;
constexpr int IPL_MIN = 4;

enum IplFilter {
  IPL_PREWITT_3x3_V = 0,
  IPL_PREWITT_3x3_H,
  IPL_SOBEL_3x3_V,
  IPL_SOBEL_3x3_H,
  IPL_LAPLACIAN_3x3,
  IPL_LAPLACIAN_5x5,
  IPL_GAUSSIAN_3x3,
  IPL_GAUSSIAN_5x5,
  IPL_HIPASS_3x3,
  IPL_HIPASS_5x5,
  IPL_SHARPEN_3x3
};

struct IplROI {
  int coi;  // 0: every channel
  int xOffset;
  int yOffset;
  int width;
  int height;
};

struct IplImage {
  int nSize;
  int ID;
  int nChannels;
  int alphaChannel;
  int depth;
  char colorModel[4];
  char channelSeq[4];
  int dataOrder;
  int origin;
  int align;
  int width;
  int height;
  IplROI* roi;
  IplImage* maskROI;
  void* imageId;
  void* tileInfo;
  int imageSize;
  char* imageData;
  int widthStep;
  int BorderMode[4];
  int BorderConst[4];
  char* imageDataOrigin;
};

struct IplConvKernel {
  int nCols;
  int nRows;
  int anchorX;
  int anchorY;
  int* values;
  int nShiftR;
};

struct BITMAPINFOHEADER;

// ---- headers, memory and regions of interest --------------------------------
IplImage* iplCreateImageHeader(int nChannels, int alphaChannel, int depth, const char* colorModel,
                               const char* channelSeq, int dataOrder, int origin, int align, int width, int height,
                               IplROI* roi, IplImage* maskROI, void* imageId, void* tileInfo);
void iplAllocateImage(IplImage* image, int doFill, int fillValue);
void iplAllocateImageFP(IplImage* image, int doFill, float fillValue);
void iplDeallocate(IplImage* image, int flag);
IplImage* iplCloneImage(const IplImage* image);
IplROI* iplCreateROI(int coi, int xOffset, int yOffset, int width, int height);
void iplDeleteROI(IplROI* roi);
void iplSetFP(IplImage* image, float value);
void iplSetBorderMode(IplImage* image, int mode, int border, int constVal);
// A header over a packed DIB (header, colour table, pixels). With cloneData
// the pixels are copied into memory of the image's own; else the image points
// at the DIB's pixels. 8-bit DIBs give one grey channel, 24- and 32-bit DIBs
// three and four channels; other depths give null.
IplImage* iplTranslateDIB(BITMAPINFOHEADER* dib, bool* cloneData, int cloneDataFlag);

// ---- filters ----------------------------------------------------------------
void iplBlur(IplImage* src, IplImage* dst, int nCols, int nRows, int anchorX, int anchorY);
IplConvKernel* iplCreateConvKernel(int nCols, int nRows, int anchorX, int anchorY, const int* values, int nShiftR);
void iplDeleteConvKernel(IplConvKernel* kernel);
void iplConvolve2D(IplImage* src, IplImage* dst, IplConvKernel** kernel, int nKernels, int combineMethod);
int iplFixedFilter(IplImage* src, IplImage* dst, IplFilter filter);
void iplErode(IplImage* src, IplImage* dst, int nIterations);
void iplDilate(IplImage* src, IplImage* dst, int nIterations);

// ---- geometry ---------------------------------------------------------------
void iplResize(IplImage* src, IplImage* dst, int xDst, int xSrc, int yDst, int ySrc, int interpolate);
void iplGetRotateShift(double xCenter, double yCenter, double angle, double* xShift, double* yShift);
// Angles in radians, counter-clockwise on a picture whose first memory row is
// drawn at the top: a source pixel s lands at R s + shift. Destination pixels
// whose source lies outside the source picture keep their value.
void iplRotate(IplImage* src, IplImage* dst, double angle, double xShift, double yShift, int interpolate);
void iplRemap(IplImage* src, IplImage* xMap, IplImage* yMap, IplImage* dst, int interpolate);

// ---- colour spaces ----------------------------------------------------------
// Three-channel images; H in 0..180 (degrees halved), L and S in 0..255.
void iplRGB2HLS(IplImage* rgb, IplImage* hls);
void iplHLS2RGB(IplImage* hls, IplImage* rgb);
