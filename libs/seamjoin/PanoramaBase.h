#pragma once
// The panorama engine: the photos of one panorama in the order the host
// added them, driven in fixed stages from added photos to a row that is
// warped, aligned, placed, seamed and tone-matched; then composed, cropped
// and written as the result file. Work files live in the host's work folder.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libs/seamjoin/CropQuad.h"
#include "libs/seamjoin/LensSettings.h"
#include "libs/seamjoin/OverlapPair.h"
#include "libs/seamjoin/PanoImage.h"
#include "libs/seamjoin/SingleRowAlign.h"

namespace seamjoin {

// The panorama's own levels and how strongly the tone tables apply.
struct PanoramaTones {
  double brightnessShift = 0;
  double levelsStrength = 100.0;
  bool imageToneTables = true;
  bool globalLevels = true;
  int black = 0;
  int white = 255;
  double gamma = 1.0;
  // Matching runs from the first photo along the row, so the whole row
  // takes that photo's exposure; this gamma, applied after every photo's
  // own table, brings the matched row back to the photos' common mean.
  double commonGamma = 1.0;
};

class PanoramaBase {
 public:
  static constexpr size_t kMaxPhotos = 7;
  static constexpr size_t kMaxStitched = 6;
  enum Stage { Created = 0, Added = 1, SourceSaved = 2, Aligning = 3, Placed = 5, Trimming = 6, Pairs = 9,
               Toned = 10, Cropped = 12 };

  explicit PanoramaBase(int number);
  virtual ~PanoramaBase();
  PanoramaBase(const PanoramaBase&) = delete;
  PanoramaBase& operator=(const PanoramaBase&) = delete;

  // False once stitching has begun; the photo is then discarded.
  bool AddPhoto(std::unique_ptr<PanoImage> photo, const std::string& path);
  void AppendImage(std::unique_ptr<PanoImage> photo);
  size_t PhotoCount() const { return photos_.size(); }
  const PanoImage& Photo(size_t i) const { return *photos_[i]; }
  PanoImage& Photo(size_t i) { return *photos_[i]; }
  // Forgets the host's files without deleting them: they belong to the
  // host. The engine's own copy of the last photo is deleted.
  void ClearSources();
  // Removes the engine's own copy of the last photo.
  void ClearWorkCopies() { RemoveSourceCopy(); }
  const std::vector<std::string>& Sources() const { return sources_; }
  const std::vector<std::string>& Warped() const { return warped_; }
  int stage() const { return stage_; }
  int number() const { return number_; }

  bool StitchAll(bool reserved, const std::vector<std::vector<OverlapTile>>* presetTiles,
                 const std::vector<std::pair<int, int>>* presetOffsets, bool clear);
  virtual void UpdateLayout(int* width = nullptr, int* height = nullptr);
  void Reset(bool deleteSources);
  bool ReloadAndRewind();
  static bool DeleteFiles(std::vector<std::string>& files);
  bool SaveImages(const std::string& prefix, std::vector<std::string>& files, bool withMarker);
  bool SaveLastSource();
  void ConvertTo8Bit();
  void ConvertTo16Bit();
  // Work file name: the work folder, "pan", the panorama number, `kind`.
  std::string WorkName(const char* kind) const;

  // Pair stages.
  bool TrimOverlap(size_t i);
  bool ProcessPairs(const std::vector<std::vector<OverlapTile>>* presetTiles,
                    const std::vector<std::pair<int, int>>* presetOffsets);
  bool AdjustPairDetail(size_t i, const std::vector<OverlapTile>* tiles, const std::pair<int, int>* offsets);
  bool BlendPairSeam(size_t i, bool option);
  void ClearPairs() { pairs_.clear(); }
  size_t PairCount() const { return pairs_.size(); }
  OverlapPair& Pair(size_t i) { return *pairs_[i]; }

  // Tones.
  bool FinishTones();
  bool MatchPairTones();
  // The histograms of all photos summed, each through `table` (or plain
  // when it gives null).
  template <typename TableOf>
  ColourHistograms SummedHistograms(TableOf table);
  // The gamma that brings the matched photos back to `plainMean`, their
  // summed level before matching.
  double CommonGamma(double plainMean);
  std::array<uint8_t, 256> OwnThenCommonTable(const PanoImage& photo) const;
  bool AutoLevels();
  void BuildToneTables();
  PanoramaTones& tones() { return tones_; }

  // Composition and crop.
  void AutoCrop();
  bool ComposePanorama(int from, int to);
  bool CropAndSave(const std::string& path, int& width, int& height);
  // The size CropAndSave last gave the host, which sized its rows by it.
  int savedWidth() const { return saved_width_; }
  int savedHeight() const { return saved_height_; }
  const CropQuad& crop() const { return crop_; }
  void SetCrop(const CropQuad& crop) { crop_ = crop; }
  const PanoImage* result() const { return result_.get(); }

  LensSettings& lens() { return lens_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  // Cancel or failure: tells the host, removes the work files, rewinds.
  bool FailStitch();
  void RemoveSourceCopy();
  void CopySettings();
  void Paint(const PanoImage& photo, const uint8_t* table, const uint8_t* next, bool multiband, size_t index,
             int from, int to);

  std::vector<std::unique_ptr<PanoImage>> photos_;
  std::vector<std::unique_ptr<OverlapPair>> pairs_;
  std::vector<std::string> sources_;
  std::vector<std::string> warped_;
  std::string source_copy_;
  SingleRowAlign aligner_;
  LensSettings lens_;
  PanoramaTones tones_;
  bool use_multiband_ = true;
  bool crop_bicubic_ = false;
  bool use_warp_map_ = false;
  bool wide_colour_ = false;
  int projection_mode_ = 0;
  bool reserved_ = false;
  CropQuad crop_;
  CropQuad saved_crop_;
  bool saved_crop_mark_ = false;
  int saved_width_ = 0;
  int saved_height_ = 0;
  std::unique_ptr<PanoImage> result_;
  int stage_ = Created;
  int number_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace seamjoin
