#pragma once
// A photo or result of the panorama with what the stitching stages learn
// about it: its outline after the warp, the columns cut from its sides, its
// place next to its left neighbour and in the panorama, and its tone data.
// Also makes the small copies the searches compare.

#include <array>
#include <cstdint>
#include <memory>

#include <string>

#include "libs/seamjoin/BaseImage.h"
#include "libs/seamjoin/ColourHistograms.h"
#include "libs/seamjoin/TiltWarpMap.h"

namespace seamjoin {

struct PanoPoint {
  double x = 0;
  double y = 0;
};

class PanoImage : public BaseImage {
 public:
  PanoImage(int width, int height, int bytesPerPixel);
  PanoImage(const PanoImage& other);
  PanoImage(const PanoImage& other, int bytesPerPixel);
  PanoImage& operator=(const PanoImage&) = delete;
  ~PanoImage() override;

  void ResetGeometry();

  // A copy a factor `f` smaller; 4 bytes per pixel when `fourBytes` is set
  // or the source has 4.
  std::unique_ptr<PanoImage> Downscale(int f, bool fourBytes) const;
  // The rectangle x0 ... x1, y0 ... y1 scaled down by f with a brightness
  // offset; blocks that start outside the image stay empty.
  std::unique_ptr<PanoImage> ExtractScaled(int x0, int y0, int x1, int y1, int f, int brightness) const;

  // Removes n columns at one side; the outline follows.
  void CropLeft(int n);
  void CropRight(int n);
  // Warps the photo onto the panorama cylinder (Project) or with the tilt
  // map (ProjectRows); the width becomes the map's output width.
  bool Project(const WarpInputs& lens, double vignetteMix, double vignetteStrength, bool recordOutline,
               bool reportProgress);
  bool ProjectRows(const WarpInputs& lens, double vignetteMix, double vignetteStrength, bool recordOutline,
                   bool reportProgress, const TiltExtras* extras);
  // Resamples the quadrilateral into a bitmap file of width x height.
  struct Quad {
    int width, height;
    int tlX, tlY, trX, trY, blX, blY, brX, brY;
  };
  bool WarpQuadToFile(const Quad& quad, const std::string& path, bool bicubic, int progressFrom, int progressTo,
                      bool keepInFile);
  bool ReloadPixels(const std::string& path, int& leftCropOut, int& rightCropOut);

  // Red, green, blue and channel-mean histograms of the non-empty pixels,
  // mapped through `table` when one is given.
  void ComputeHistograms(const uint8_t* table = nullptr);
  void ComputeRegionHistograms(int x0, int y0, int x1, int y1, ColourHistograms& out) const;
  // The largest channel spread of the last histograms.
  double Contrast() const;
  bool IsDark() const;

  // Turns the picture into mid grey with its edges, so that matching follows
  // structure rather than brightness.
  void StructureFilter();
  // Tone parameters that bring this photo's levels three quarters of the way
  // to the reference's (`own` and `reference` are the two photos' histograms;
  // `own` is left remapped).
  void MatchTone(ColourHistograms& own, const ColourHistograms& reference);
  void BuildOwnToneTable();
  void MakeOpaque();

  uint32_t SampleAt(double x, double y) const;
  uint64_t SampleAt16(double x, double y) const;

  // Means of the size x size block at (x, y) over its non-empty pixels; the
  // image's last row and column never take part.
  uint32_t BlockMeanPlain(int x, int y, int size) const { return BlockMean(x, y, size, 0); }
  uint32_t BlockMean(int x, int y, int size, int brightness) const;
  uint32_t BlockMeanHighPlain(int x, int y, int size) const { return BlockMeanHigh(x, y, size, 0); }
  uint32_t BlockMeanHigh(int x, int y, int size, int brightness) const;
  uint64_t BlockMean16(int x, int y, int size) const;

  ColourHistograms histograms;
  bool projected = false;
  bool deformed = false;
  bool aligned = false;
  // Warped with a guessed lens while the lens pair is chosen; reloaded from
  // its file before the estimate.
  bool warpedForLens = false;
  std::array<PanoPoint, 4> outline{};
  std::array<PanoPoint, 4> savedOutline{};
  int leftCrop = 0;
  int rightCrop = 0;
  int gammaShift = 0;
  int strength = 100;
  int inputBlack = 0;
  int inputWhite = 255;
  int outputBlack = 0;
  int outputWhite = 255;
  double gamma = 1.0;
  bool hasFinalTable = false;
  std::array<uint8_t, 256> finalToneTable{};
  bool hasOwnTable = false;
  std::array<uint8_t, 256> ownToneTable{};
  int positionX = 0;
  int positionY = 0;
  std::array<double, 5> projection{};
  bool projectionFlags[2] = {false, false};
  int overlapWidth = 0;
  int verticalOffset = 0;

 private:
  void CopyStitchData(const PanoImage& other);
  template <typename Map>
  bool Warp(const Map& map, double vignetteMix, double vignetteStrength, bool recordOutline, bool reportProgress,
            bool rowWise);
  void CompleteOutline(bool haveTopLeft, bool haveBottomLeft, int outWidth);
  void BecomeBlank(int width, int height);
  template <typename Channel>
  void SumBlock(int x, int y, int size, int brightness, Channel channel, uint64_t sums[3], uint64_t& count,
                const uint8_t*& last) const;
};

}  // namespace seamjoin
