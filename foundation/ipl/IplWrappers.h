#pragma once
// The one place through which the program calls the image-processing
// functions: each forwarder passes its arguments and result unchanged.

#include "platform/imaging/Ipl.h"

void WrapIplAllocateImageFP(IplImage* image, int doFill, float fillValue);
void WrapIplBlur(IplImage* src, IplImage* dst, int nCols, int nRows, int anchorX, int anchorY);
IplImage* WrapIplCloneImage(const IplImage* image);
IplImage* WrapIplCreateImageHeader(int nChannels, int alphaChannel, int depth, const char* colorModel, const char* channelSeq, int dataOrder, int origin, int align, int width, int height, IplROI* roi, IplImage* maskROI, void* imageId, void* tileInfo);
IplROI* WrapIplCreateROI(int coi, int xOffset, int yOffset, int width, int height);
void WrapIplDeallocate(IplImage* image, int flag);
void WrapIplDeleteROI(IplROI* roi);
void WrapIplDilate(IplImage* src, IplImage* dst, int nIterations);
void WrapIplErode(IplImage* src, IplImage* dst, int nIterations);
int WrapIplFixedFilter(IplImage* src, IplImage* dst, IplFilter filter);
void WrapIplGetRotateShift(double xCenter, double yCenter, double angle, double* xShift, double* yShift);
void WrapIplRemap(IplImage* src, IplImage* xMap, IplImage* yMap, IplImage* dst, int interpolate);
void WrapIplResize(IplImage* src, IplImage* dst, int xDst, int xSrc, int yDst, int ySrc, int interpolate);
void WrapIplRotate(IplImage* src, IplImage* dst, double angle, double xShift, double yShift, int interpolate);
void WrapIplSetFP(IplImage* image, float value);
IplImage* WrapIplTranslateDIB(BITMAPINFOHEADER* dib, bool* cloneData, int cloneDataFlag);
IplConvKernel* WrapIplCreateConvKernel(int nCols, int nRows, int anchorX, int anchorY, const int* values, int nShiftR);
void WrapIplSetBorderMode(IplImage* image, int mode, int border, int constVal);
void WrapIplConvolve2D(IplImage* src, IplImage* dst, IplConvKernel** kernel, int nKernels, int combineMethod);
void WrapIplDeleteConvKernel(IplConvKernel* kernel);
