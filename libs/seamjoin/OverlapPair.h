#pragma once
// Two neighbouring photos of the panorama and what they share: the overlap,
// the tiles on which their residual local shifts were measured, the bending
// of both overlaps that makes them meet, and the seam between them.

#include <cstdint>
#include <vector>

#include "libs/seamjoin/ColourHistograms.h"

namespace seamjoin {

class PanoImage;

struct OverlapTile {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int dx = 0, dy = 0;
};

class OverlapPair {
 public:
  OverlapPair(PanoImage& left, PanoImage& right, bool multiband);
  OverlapPair(const OverlapPair&) = delete;
  OverlapPair& operator=(const OverlapPair&) = delete;

  void SetUp();
  void Reset();
  // True when the right photo's overlap changed since the set-up.
  bool IsStale() const;

  bool SearchTiles();
  bool LoadTiles(const std::vector<OverlapTile>* tiles);
  const std::vector<OverlapTile>& Tiles() const { return tiles_; }
  void SetBlendZone(int z0, int z1) { z0_ = z0, z1_ = z1; }
  // Kept with preset tiles for the editing front end; the stitch reads it not.
  void SetGivenOffset(int x, int y) { given_x_ = x, given_y_ = y; }

  void SetMultiband(bool on) { multiband_ = on; }
  bool IsMultiband() const { return multiband_; }

  bool DeformAndBlend(bool keepMap);
  void BuildDisplacement(std::vector<float>& field, bool forLeft, bool report) const;
  void WarpOverlap(PanoImage& image, PanoImage& work, const std::vector<float>& field, bool forLeft) const;
  void BuildCoverageMap(const PanoImage& warpedRight, const PanoImage& warpedLeft);
  bool FreeCoverageMap();
  const std::vector<uint8_t>& CoverageMap() const { return coverage_; }

  void BlendSeam();
  void BlendMultiband(int from, int to);
  int SeamWeight(int column) const;
  int SeamWeight16(int column) const;

  void ComputeOverlapHistograms(const PanoImage& a, const PanoImage& b);
  void GetOverlapHistograms(ColourHistograms& first, ColourHistograms& second) const;

  int width() const { return width_; }
  int height() const { return height_; }
  int LeavesExpected() const { return leaves_expected_; }

 private:
  int CountLeafTiles() const;
  int CurveWeight(int i, int full, int middle, double quarter) const;
  void SearchTile(int x0, int y0, int x1, int y1, int dx, int dy, int scale, int depth);
  void RefineTile(OverlapTile& tile, int scale);
  int LeftX() const;
  int LeftY() const;
  int RightY() const;

  std::vector<OverlapTile> tiles_;
  PanoImage& left_;
  PanoImage& right_;
  ColourHistograms left_stats_;
  ColourHistograms right_stats_;
  int width_ = 0;
  int height_ = 0;
  int set_up_overlap_ = 0;
  int set_up_offset_ = 0;
  int z0_ = 0;
  int z1_ = 0;
  int leaves_done_ = 0;
  int leaves_expected_ = 0;
  std::vector<uint8_t> coverage_;
  ColourHistograms overlap_left_;
  ColourHistograms overlap_right_;
  bool multiband_ = false;
  int given_x_ = 0;
  int given_y_ = 0;
};

}  // namespace seamjoin
