#pragma once
// The four visual descriptors of photo similarity. Each refuses with
// VXtrException an image too small to describe (instead of dividing by
// zero or enlarging a few pixels into a pattern), so no descriptor ever
// holds NaN.

#include <cstdint>
#include <string>
#include <vector>

#include "libs/lentix/CVXtr.h"

// For each of 256 quantised HSV colours, the number of 7 x 7 window
// positions holding it, divided by the largest count. At least 9 x 9.
class CVXtrColStruct : public CVXtrBase {
 public:
  CVXtrColStruct() : m_descriptor(256, 0.0f) {}
  std::string GetName() const override { return "COLSTRUCT"; }
  const SFeatureDescription& GetParams() override;
  const std::vector<float>& Process(const IppImage* image) override;
  int32_t GetFormatCode() const override { return 4; }

 private:
  std::vector<float> m_descriptor;
};

// The normalised 256-bin histogram of the quantised HSV colours.
class CVXtrScalCol : public CVXtrBase {
 public:
  CVXtrScalCol() : m_descriptor(256, 0.0f) {}
  std::string GetName() const override { return "SCALCOL"; }
  const SFeatureDescription& GetParams() override;
  const std::vector<float>& Process(const IppImage* image) override;
  int32_t GetFormatCode() const override { return 4; }

 private:
  std::vector<float> m_descriptor;
  int32_t m_channels = 0;
  int32_t m_levels[257] = {};
  int32_t m_hist[256] = {};
};

struct SEdgeHistogramConfig {
  int32_t formatCode = 1;
  int32_t channels = 1;
  int32_t channelOffset = 0;
  int32_t xBlocks = 4;
  int32_t yBlocks = 4;
  bool noEdgeBin = true;
  std::string name = "EDGEHIST";
  int32_t equalise = 0;
};

// The share of vertical, horizontal, 45°, 135°, non-directional (and
// no-edge) blocks in each of X x Y sub-images.
class CVxtrEdgeHistogram : public CVXtrBase {
 public:
  explicit CVxtrEdgeHistogram(const SEdgeHistogramConfig& config);
  std::string GetName() const override { return m_name; }
  const SFeatureDescription& GetParams() override;
  const std::vector<float>& Process(const IppImage* image) override;
  int32_t GetFormatCode() const override { return m_format; }

  // The edge type (0..5) of the size x size block at (x0, y0) from the top.
  int EdgeType(const IppImage& image, int x0, int y0, int size) const;

 private:
  std::string m_name;
  int32_t m_equalise;
  int32_t m_format;
  int32_t m_channels;
  int32_t m_channelOffset;
  int32_t m_x;
  int32_t m_y;
  int32_t m_subImages;
  int32_t m_edges;
  std::vector<float> m_descriptor;
  int32_t m_wantedBlocks = 1100;
  int32_t m_threshold = 11;
  std::vector<int32_t> m_blockCounts;
  std::vector<int32_t> m_edgeCounts;
  IppImage m_work;
};

// The image reduced to 8 x 8 pixels, their values row by row from the top
// (interleaved R, G, B with 3 channels). At least 8 x 8.
class CVXtrLayoutDescriptor : public CVXtrBase {
 public:
  explicit CVXtrLayoutDescriptor(int32_t channels);
  std::string GetName() const override { return "LAYOUT"; }
  const SFeatureDescription& GetParams() override;
  const std::vector<float>& Process(const IppImage* image) override;
  int32_t GetFormatCode() const override { return m_channels == 3 ? 2 : 1; }

 private:
  std::vector<float> m_descriptor;
  int32_t m_channels;
};
