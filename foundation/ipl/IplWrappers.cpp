#include "foundation/ipl/IplWrappers.h"

void WrapIplAllocateImageFP(IplImage* image, int doFill, float fillValue) { iplAllocateImageFP(image, doFill, fillValue); }

void WrapIplBlur(IplImage* src, IplImage* dst, int nCols, int nRows, int anchorX, int anchorY) { iplBlur(src, dst, nCols, nRows, anchorX, anchorY); }

IplImage* WrapIplCloneImage(const IplImage* image) { return iplCloneImage(image); }

IplImage* WrapIplCreateImageHeader(int nChannels, int alphaChannel, int depth, const char* colorModel, const char* channelSeq, int dataOrder, int origin, int align, int width, int height, IplROI* roi, IplImage* maskROI, void* imageId, void* tileInfo) { return iplCreateImageHeader(nChannels, alphaChannel, depth, colorModel, channelSeq, dataOrder, origin, align, width, height, roi, maskROI, imageId, tileInfo); }

IplROI* WrapIplCreateROI(int coi, int xOffset, int yOffset, int width, int height) { return iplCreateROI(coi, xOffset, yOffset, width, height); }

void WrapIplDeallocate(IplImage* image, int flag) { iplDeallocate(image, flag); }

void WrapIplDeleteROI(IplROI* roi) { iplDeleteROI(roi); }

void WrapIplDilate(IplImage* src, IplImage* dst, int nIterations) { iplDilate(src, dst, nIterations); }

void WrapIplErode(IplImage* src, IplImage* dst, int nIterations) { iplErode(src, dst, nIterations); }

int WrapIplFixedFilter(IplImage* src, IplImage* dst, IplFilter filter) { return iplFixedFilter(src, dst, filter); }

void WrapIplGetRotateShift(double xCenter, double yCenter, double angle, double* xShift, double* yShift) { iplGetRotateShift(xCenter, yCenter, angle, xShift, yShift); }

void WrapIplRemap(IplImage* src, IplImage* xMap, IplImage* yMap, IplImage* dst, int interpolate) { iplRemap(src, xMap, yMap, dst, interpolate); }

void WrapIplResize(IplImage* src, IplImage* dst, int xDst, int xSrc, int yDst, int ySrc, int interpolate) { iplResize(src, dst, xDst, xSrc, yDst, ySrc, interpolate); }

void WrapIplRotate(IplImage* src, IplImage* dst, double angle, double xShift, double yShift, int interpolate) { iplRotate(src, dst, angle, xShift, yShift, interpolate); }

void WrapIplSetFP(IplImage* image, float value) { iplSetFP(image, value); }

IplImage* WrapIplTranslateDIB(BITMAPINFOHEADER* dib, bool* cloneData, int cloneDataFlag) { return iplTranslateDIB(dib, cloneData, cloneDataFlag); }

IplConvKernel* WrapIplCreateConvKernel(int nCols, int nRows, int anchorX, int anchorY, const int* values, int nShiftR) { return iplCreateConvKernel(nCols, nRows, anchorX, anchorY, values, nShiftR); }

void WrapIplSetBorderMode(IplImage* image, int mode, int border, int constVal) { iplSetBorderMode(image, mode, border, constVal); }

void WrapIplConvolve2D(IplImage* src, IplImage* dst, IplConvKernel** kernel, int nKernels, int combineMethod) { iplConvolve2D(src, dst, kernel, nKernels, combineMethod); }

void WrapIplDeleteConvKernel(IplConvKernel* kernel) { iplDeleteConvKernel(kernel); }
