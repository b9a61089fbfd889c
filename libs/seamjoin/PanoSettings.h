#pragma once
// The library's settings, one record for the process; set to their defaults
// by InitPano and only read afterwards.

#include <cstdint>

namespace seamjoin {

struct PanoSettings {
  int TileMinHalfSize = 16;
  int TileMaxDepth = 5;
  int TileSearchMarginPercent = 75;
  int TileMinContrast = 12;
  int SeamCurve = 2;
  int OverlapMinPercent = 10;
  int OverlapMaxPercent = 70;
  int VerticalSearchPercent = 10;
  int LensSearchMinSize = 128;
  int OverlapSearchMinSize = 64;
  bool UseMultiband = true;
  double FocalLengthMm = 40.0;
  double FrameWidthMm = 36.0;
  double FrameHeightMm = 24.0;
  double HorizonPosition = 0.5;
  bool SphericalVertical = false;
  bool UseHorizon = true;
  int FrameFormat = 1;
  bool SearchDistortion = false;
  int16_t LensDistortion = 0;
  bool SearchShading = false;
  bool ImageToneTables = true;
  bool GlobalLevels = true;
  bool CropBicubic = false;
};

PanoSettings& Settings();

}  // namespace seamjoin
