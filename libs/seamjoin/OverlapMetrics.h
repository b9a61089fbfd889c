#pragma once
// How well two overlapping photos agree: mean colour differences at a trial
// offset, inside a search window with a penalty for long shifts, and the
// overlap histograms the tone matching uses. Empty pixels (marker 255, or
// its high byte in 16-bit images) take part in nothing; 16-bit images are
// compared through their high bytes.

#include <cstdint>

#include "libs/seamjoin/ColourHistograms.h"

namespace seamjoin {

class BaseImage;
class PanoImage;

// The difference histograms of the last OverlapDifference.
const ColourHistograms& DifferenceHistograms();
// Brightens dark tones before they are compared; built with the lookup tables.
const uint8_t* GammaCompareTable();
void BuildGammaCompareTable();

double OverlapDifference(const BaseImage& a, const BaseImage& b, int dx, int dy, bool withSpread);
double OverlapDifferencePlain(const BaseImage& a, const BaseImage& b, int dx, int dy);
double WindowDifference(int x0, int y0, int x1, int y1, int dx, int dy, const BaseImage& a, const BaseImage& b,
                        int& count, bool useGamma);
double* TileMatchScore(double* result, const BaseImage& a, const BaseImage& b, int ax, int ay, int bx, int by, int sx,
                       int sy, int contrast, bool useGamma);
// B is A's right neighbour; its overlapWidth and verticalOffset give the
// start. dx and dy stay as they were when nothing beats the start error.
double FindBestOverlapShift(const PanoImage& a, const PanoImage& b, int& dx, int& dy, int from, int to, int bias,
                            bool withSpread);
double StructureContrast(const PanoImage& a, const PanoImage& b);
// Counts the positions where both warped overlaps have data.
void ComputeOverlapHistograms(const BaseImage& a, const BaseImage& b, ColourHistograms& first,
                              ColourHistograms& second);

// A pixel reduced to 8-bit channels (blue in the low byte, marker on top).
uint32_t Pixel8(const BaseImage& image, int x, int y);
inline bool IsEmpty8(uint32_t pixel) { return (pixel >> 24) == 255; }

}  // namespace seamjoin
