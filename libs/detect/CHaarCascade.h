#pragma once
// A Haar cascade for frontal faces and the scan that applies it: loaded
// from a feature container ("...afp") or the text form, its stages built
// into classifiers of the imaging layer, then run over a scale pyramid of
// the grey picture, pruned by a skin-and-grey colour mask, with the
// surviving windows clustered, merged and cleaned of rectangles that lie
// inside larger ones.
//
// Differs from the original loader and scan on purpose: both file forms
// are checked against the window and the tables before any stage is
// built, and the candidate tables grow instead of failing the whole scan
// when a busy photo fills them.

#include <memory>
#include <string>
#include <vector>

#include "libs/detect/HaarTables.h"
#include "libs/detect/S_FaceRect.h"
#include "libs/lentix/IppImage.h"

namespace imgprim {
class HaarClassifier;
}

struct SDetectParams {
  float firstStep = 1.15f;
  int minClusterSize = 3;
  float mergeFactor = 0.3f;
  float joinDistance = 5.0f;
  float sizeRatio = 1.3f;
  int varianceInset = 1;
  float thresholdOffset = 0.0001f;
  bool removeContained = true;
  // Threads the scales are scanned on; 0 takes one a core.
  int scanThreads = 0;
  // Window positions of one stripe of rows, the share of a scale one
  // thread takes at a time; 0 for the default.
  int stripePositions = 0;
};

// One candidate window: its size and centre in pixels of the full image.
struct SCandidate {
  int32_t size = 0;
  int32_t x = 0;
  int32_t y = 0;
};

// Candidates grouped as they arrive; members are never removed. The
// capacities given are where the tables start, not where they end.
class CCandidateClusters {
 public:
  CCandidateClusters(std::size_t clusters, std::size_t members);
  std::size_t count() const { return m_clusters.size(); }
  const std::vector<SCandidate>& cluster(std::size_t i) const { return m_clusters[i]; }
  void addTo(std::size_t i, SCandidate c) { m_clusters[i].push_back(c); }
  void open(SCandidate c);

 private:
  std::vector<std::vector<SCandidate>> m_clusters;
  std::size_t m_members;
};

class CHaarCascade {
 public:
  // Throws FaceDetectException when the file cannot be read or holds no
  // usable cascade.
  CHaarCascade(const std::string& path, const SDetectParams& params);
  ~CHaarCascade();
  CHaarCascade(const CHaarCascade&) = delete;
  CHaarCascade& operator=(const CHaarCascade&) = delete;

  // The image: 8-bit samples, 1 or 3 channels, first memory row at the
  // bottom. Fills faces (cleared first) or throws FaceDetectException.
  void Scan(const IppImage& image, std::vector<S_FaceRect>& faces, int minFaceSize, float maxFaceFraction,
            bool colourPruning);

  int windowWidth() const { return m_width; }
  int windowHeight() const { return m_height; }
  int extentWidth() const { return m_extentWidth; }
  int extentHeight() const { return m_extentHeight; }
  std::size_t stageCount() const { return m_stages.size(); }
  const std::vector<float>& stageThresholds() const { return m_thresholds; }
  const IppImage& colourMask() const { return m_colourMask; }
  // The scales the last Scan walked, smallest first.
  const std::vector<float>& lastScales() const { return m_lastScales; }

  int LoadContainer(const std::vector<unsigned char>& bytes, bool flip);
  int LoadText(const std::vector<unsigned char>& bytes, bool flip);
  int BuildStages(int inset, float offset);
  void FreeTables(bool all);

  const IppImage& ToGrey(const IppImage& image);
  bool BuildColourMask(const IppImage& image);
  void AddCandidates(const IppImage& positions, CCandidateClusters& clusters, int window, float scale) const;
  // A position of a scale that passed every stage.
  struct SHit {
    int x;
    int y;
  };
  void AddHits(const std::vector<SHit>& hits, CCandidateClusters& clusters, int window, float scale) const;
  void MergeClusters(const CCandidateClusters& clusters, std::vector<S_FaceRect>& faces) const;

 private:
  struct ScaleImages;
  struct ScaleScan;
  // A scale's shrunk image and the window positions inside it.
  struct ScaleGrid {
    int cols = 0;
    int rows = 0;
    int positionCols = 0;
    int positionRows = 0;
  };
  ScaleGrid GridAt(float scale, int width, int height) const;
  // The parts of ToGrey and BuildColourMask that the scan runs in stripes
  // of rows, side by side: the checks, the images made at the picture's
  // size, the rows, and last the mask's widening over its neighbours.
  static void CheckPicture(const IppImage& image);
  void MakeFrontImages(const IppImage& image, bool pruning);
  const IppImage& GreyOf(const IppImage& image) const;
  void GreyRows(const IppImage& image, int firstRow, int endRow);
  bool ColourMaskRows(const IppImage& image, int firstRow, int endRow);
  bool WidenColourMask();
  int Accept(bool flip);
  // Both are safe to run for several scales, and stripes, at once: they
  // read the cascade, the grey image and the colour mask, and write only
  // `work` (PrepareScale) or its rows [firstRow, endRow) and `hits`
  // (ScanRows). PrepareScale is false when the scale has no position.
  bool PrepareScale(float scale, const IppImage& grey, bool pruning, ScaleImages& work) const;
  void ScanRows(ScaleImages& work, int firstRow, int endRow, std::vector<SHit>& hits) const;
  static void CollectHits(const IppImage& positions, int firstRow, int endRow, std::vector<SHit>& hits);

  SDetectParams m_params;
  int m_width = 0;
  int m_height = 0;
  HaarTables m_tables;
  std::vector<float> m_thresholds;
  std::vector<std::unique_ptr<imgprim::HaarClassifier>> m_stages;
  int m_extentWidth = 0;
  int m_extentHeight = 0;
  IppImage m_colourMask;
  IppImage m_grey;
  std::vector<float> m_lastScales;
};
