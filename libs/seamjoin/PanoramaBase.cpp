/*
 * Owns the photos of one panorama and takes them through a stitch. stage_ records how far the work
 * has come: StitchAll moves it forward through saving, aligning, trimming and pairing, and each
 * step checks it to decide what still has to run. A failed or cancelled step ends in FailStitch,
 * which reloads changed photos from their source files and sets the stage back. That depends on
 * sources_[i] being the file of photos_[i], so both lists must grow and shrink together.
 */
#include "libs/seamjoin/PanoramaBase.h"

#include <algorithm>
#include <new>

#include "libs/seamjoin/BmpFile.h"
#include "libs/seamjoin/PanoFile.h"
#include "libs/seamjoin/PanoServices.h"
#include "libs/seamjoin/PanoSettings.h"
#include "libs/seamjoin/StatusTexts.h"

namespace seamjoin {
namespace {

constexpr const char* kWorkFileFailed = "A work file of the panorama could not be written.";

std::vector<PanoImage*> Pointers(const std::vector<std::unique_ptr<PanoImage>>& photos) {
  std::vector<PanoImage*> list;
  for (const auto& photo : photos) list.push_back(photo.get());
  return list;
}

}  // namespace

PanoramaBase::PanoramaBase(int number) : number_(number) { CopySettings(); }

PanoramaBase::~PanoramaBase() {
  // Deletes every file still listed, and AddPhoto lists the paths it was given. A caller that
  // wants those photos to survive has to call ClearSources first, as Close does.
  DeleteFiles(sources_);
  DeleteFiles(warped_);
}

// The lens fields are assigned one by one, so any field not named here keeps its value, while
// tones_ is replaced as a whole.
void PanoramaBase::CopySettings() {
  const PanoSettings& s = Settings();
  const LensSettings fresh = LensSettings::FromSettings(s);
  lens_.focalLength = fresh.focalLength;
  lens_.frameWidth = fresh.frameWidth;
  lens_.frameHeight = fresh.frameHeight;
  lens_.horizon = fresh.horizon;
  lens_.sphericalVertical = fresh.sphericalVertical;
  lens_.useHorizon = fresh.useHorizon;
  lens_.frameFormat = fresh.frameFormat;
  lens_.searchDistortion = fresh.searchDistortion;
  lens_.distortion = fresh.distortion;
  lens_.searchShading = fresh.searchShading;
  lens_.mode = 0;
  lens_.rangePercent = 30;
  lens_.noProjection = false;
  tones_ = PanoramaTones();
  tones_.imageToneTables = s.ImageToneTables;
  tones_.globalLevels = s.GlobalLevels;
  use_multiband_ = s.UseMultiband;
  crop_bicubic_ = s.CropBicubic;
}

std::string PanoramaBase::WorkName(const char* kind) const {
  return WorkFile(("pan" + std::to_string(number_) + kind).c_str());
}

bool PanoramaBase::AddPhoto(std::unique_ptr<PanoImage> photo, const std::string& path) {
  // Photos can only join before a stitch has begun; Reset brings the stage back to where this is
  // allowed again.
  if (stage_ > Added) return false;
  AppendImage(std::move(photo));
  sources_.push_back(path);
  stage_ = Added;
  return true;
}

void PanoramaBase::AppendImage(std::unique_ptr<PanoImage> photo) {
  photo->ComputeHistograms();
  photos_.push_back(std::move(photo));
  UpdateLayout();
}

void PanoramaBase::RemoveSourceCopy() {
  if (source_copy_.empty()) return;
  PanoFile::Remove(source_copy_);
  // The copy sits behind the photos' own paths. Left there, it would take the index of the next
  // photo added, and a reload would read the wrong file.
  if (!sources_.empty() && sources_.back() == source_copy_) sources_.pop_back();
  source_copy_.clear();
}

void PanoramaBase::ClearSources() {
  RemoveSourceCopy();
  // The remaining paths are only forgotten; their files stay on disk.
  sources_.clear();
}

bool PanoramaBase::DeleteFiles(std::vector<std::string>& files) {
  bool all = true;
  // Remove comes before `all` so that one failure does not keep the other files from being
  // deleted.
  for (const std::string& file : files) all = PanoFile::Remove(file) && all;
  files.clear();
  return all;
}

bool PanoramaBase::SaveImages(const std::string& prefix, std::vector<std::string>& files, bool withMarker) {
  bool all = true;
  for (size_t i = 0; i < photos_.size(); ++i) {
    if (!photos_[i] || !photos_[i]->HasPixels()) {
      all = false;
      continue;
    }
    const std::string name = prefix + std::to_string(i) + ".bmp";
    // Listed before it is written, so that a partly written file is deleted with the others.
    files.push_back(name);
    all = SaveBmp(*photos_[i], name, withMarker) && all;
  }
  return all;
}

// With source paths known, only the last photo is written, and its copy goes to the end of
// sources_. Without them every photo is written and the new files become the sources. The stage
// advances even on failure; StitchAll then resets it.
bool PanoramaBase::SaveLastSource() {
  bool ok = true;
  const std::string name = WorkName("_oi_");
  if (!sources_.empty() && !photos_.empty()) {
    source_copy_ = name + "360.bmp";
    sources_.push_back(source_copy_);
    ok = SaveBmp(*photos_.back(), source_copy_, true);
  } else {
    ok = SaveImages(name, sources_, true);
  }
  stage_ = SourceSaved;
  return ok;
}

void PanoramaBase::ConvertTo8Bit() {
  for (auto& photo : photos_)
    if (photo->bytesPerPixel() != 4) photo = std::make_unique<PanoImage>(*photo, 4);
}

void PanoramaBase::ConvertTo16Bit() {
  for (auto& photo : photos_)
    if (photo->bytesPerPixel() != 8) photo = std::make_unique<PanoImage>(*photo, 8);
}

void PanoramaBase::UpdateLayout(int* widthOut, int* heightOut) {
  int w = 0, h = 0;
  if (!photos_.empty() && photos_[0]->HasPixels()) {
    photos_[0]->positionX = 0;
    photos_[0]->positionY = 0;
    for (size_t i = 1; i < photos_.size(); ++i) {
      PanoImage& prev = *photos_[i - 1];
      PanoImage& cur = *photos_[i];
      // Two photos 1000 wide with an overlap of 300 put the second at x = 700 and make the total
      // width 1700.
      cur.positionX = prev.positionX + prev.width() - cur.overlapWidth;
      cur.positionY = prev.positionY + cur.verticalOffset;
      if (cur.positionY < 0) {
        // A photo above the top edge pushes all earlier ones down instead. With an offset of -20
        // the first photo moves to y = 20 and the second to 0, so positions never go negative.
        for (size_t k = 0; k < i; ++k) photos_[k]->positionY -= cur.positionY;
        cur.positionY = 0;
      }
    }
    w = photos_.back()->positionX + photos_.back()->width();
    for (const auto& photo : photos_) h = std::max(h, photo->positionY + photo->height());
  } else if (result_) {
    w = result_->width();
    h = result_->height();
  }
  // The host side hears of a layout only when its size really changed.
  if (w != width_ || h != height_) {
    width_ = w;
    height_ = h;
    if (Services().NotifyLayout) Services().NotifyLayout();
  }
  if (widthOut) *widthOut = width_;
  if (heightOut) *heightOut = height_;
}

bool PanoramaBase::ReloadAndRewind() {
  // Before aligning, the photos have not been altered, so there is nothing to reload.
  if (stage_ < Aligning) return true;
  bool ok = true;
  result_.reset();
  UpdateLayout();
  for (size_t i = 0; i < photos_.size(); ++i) {
    PanoImage& photo = *photos_[i];
    if (photo.projected || photo.leftCrop || photo.rightCrop || !photo.HasPixels() || projection_mode_ == 1 ||
        photo.overlapWidth || photo.verticalOffset || photo.deformed) {
      int left = 0, right = 0;
      if (i >= sources_.size()) {
        ok = false;
      } else {
        // Cleared first, so ReloadPixels hands back zeros and no old crop survives. One photo that
        // fails to load does not stop the others from being restored.
        photo.leftCrop = photo.rightCrop = 0;
        ok = photo.ReloadPixels(sources_[i], left, right) && ok;
      }
    }
    photo.ResetGeometry();
    photo.projected = photo.deformed = photo.aligned = false;
    photo.overlapWidth = photo.verticalOffset = 0;
    photo.leftCrop = photo.rightCrop = 0;
    photo.hasOwnTable = photo.hasFinalTable = false;
  }
  ClearPairs();
  DeleteFiles(warped_);
  stage_ = SourceSaved;
  return ok;
}

void PanoramaBase::Reset(bool deleteSources) {
  ReloadAndRewind();
  if (deleteSources) DeleteFiles(sources_);
  CopySettings();
  stage_ = photos_.empty() ? Created : Added;
  UpdateLayout();
  // Sent in any case, because UpdateLayout stays silent when the size is unchanged.
  if (Services().NotifyLayout) Services().NotifyLayout();
}

bool PanoramaBase::FailStitch() {
  if (Services().NotifyAbort) Services().NotifyAbort();
  Reset(false);
  // The work folder is the host's temporary folder: nothing of a stitch
  // that did not finish stays in it.
  RemoveSourceCopy();
  return false;
}

bool PanoramaBase::StitchAll(bool reserved, const std::vector<std::vector<OverlapTile>>* presetTiles,
                             const std::vector<std::pair<int, int>>* presetOffsets, bool clear) {
  if (photos_.size() > kMaxStitched) return false;
  switch (lens_.frameFormat) {
    case 0:
    case 1: lens_.frameWidth = 36.0, lens_.frameHeight = 24.0; break;
    case 2: lens_.frameWidth = 30.2, lens_.frameHeight = 10.0; break;
    case 3: lens_.frameWidth = 30.2, lens_.frameHeight = 16.7; break;
    case 4: lens_.frameWidth = 25.2, lens_.frameHeight = 16.7; break;
    // Format 5 keeps the caller's frame size within 2 to 100; the formats above it overwrite that
    // size.
    case 5:
      lens_.frameWidth = std::clamp(lens_.frameWidth, 2.0, 100.0);
      lens_.frameHeight = std::clamp(lens_.frameHeight, 2.0, 100.0);
      break;
    default: break;
  }
  // The stage on arrival is kept because stage_ changes along the way, and the decisions up to
  // saving depend on where this call began.
  const int entry = stage_;
  if (entry == Created) return false;
  if (clear && entry < 4) use_warp_map_ = false;
  if (entry < SourceSaved) reserved_ = reserved;
  lens_.noProjection = projection_mode_ == 1;
  if (wide_colour_)
    ConvertTo16Bit();
  else
    ConvertTo8Bit();
  if (entry < SourceSaved && !SaveLastSource()) {
    Services().ShowStatus(kWorkFileFailed);
    return FailStitch();
  }
  if (Services().Cancelled()) return FailStitch();
  if (stage_ < Placed) {
    const bool runLensSearch = stage_ <= SourceSaved && !lens_.noProjection;
    aligner_.Configure(runLensSearch, &lens_, use_warp_map_, presetTiles != nullptr, &sources_);
    // Set before the aligner runs: if it fails halfway, ReloadAndRewind must see this stage, or it
    // would return early and leave altered pixels behind.
    stage_ = Aligning;
    if (!aligner_.Run(Pointers(photos_))) return FailStitch();
    if (!SaveImages(WorkName("_wp_"), warped_, true)) {
      Services().ShowStatus(kWorkFileFailed);
      return FailStitch();
    }
  }
  if (Services().Cancelled()) return FailStitch();
  // This also moves a finished panorama back, so that another call runs the pair work again
  // without aligning anew.
  stage_ = Placed;
  UpdateLayout();
  if (Services().NotifyPlaced) {
    Services().NotifyPlaced(0);
    Services().NotifyPlaced(0);
  }
  if (!ProcessPairs(presetTiles, presetOffsets) || Services().Cancelled()) return FailStitch();
  if (!FinishTones() || Services().Cancelled()) return FailStitch();
  if (Services().NotifyLayout) Services().NotifyLayout();
  return true;
}

// Cuts an overlap wider than half the narrower photo, measured with earlier crops added back. For
// two photos 1000 wide and an overlap of 600, t is 100; both sides lose 100 columns and the
// overlap becomes 400. An overlap wider than the narrower photo, say 1200, is cut by a third on
// each side instead, leaving 400.
bool PanoramaBase::TrimOverlap(size_t i) {
  PanoImage& l = *photos_[i];
  PanoImage& r = *photos_[i + 1];
  if (!r.aligned) return true;
  // Cleared even when nothing is cut, so each alignment is trimmed at most once.
  r.aligned = false;
  const int f = r.overlapWidth;
  const int g = l.leftCrop + l.width() + l.rightCrop;
  const int k = r.leftCrop + r.width() + r.rightCrop;
  int t = f - std::min(g, k) / 2;
  if (t < 1) return false;
  if (f < 2 * t) t = f / 3;
  const int leftTrim = t < l.width() ? t : l.width() - 1;
  const int rightTrim = std::min(t, r.width() - 1);
  l.CropRight(leftTrim);
  r.CropLeft(rightTrim);
  r.overlapWidth -= leftTrim + rightTrim;
  return true;
}

bool PanoramaBase::ProcessPairs(const std::vector<std::vector<OverlapTile>>* presetTiles,
                                const std::vector<std::pair<int, int>>* presetOffsets) {
  if (photos_.size() < 2) {
    stage_ = Pairs;
    UpdateLayout();
    return true;
  }
  if (stage_ < Trimming) {
    stage_ = Trimming;
    for (size_t i = 0; i + 1 < photos_.size(); ++i) {
      TrimOverlap(i);
      if (Services().Cancelled()) break;
    }
    // Trimming changed widths and overlaps, so the positions must be worked out again.
    UpdateLayout();
    stage_ = Pairs;
    if (Services().Cancelled()) return false;
    // Taken before the loop, as pairs_ grows inside it. Pairs from an earlier run are reused and
    // reset only when stale.
    const bool hadPairs = !pairs_.empty();
    for (size_t i = 0; i + 1 < photos_.size(); ++i) {
      try {
        if (hadPairs && i < pairs_.size()) {
          if (pairs_[i]->IsStale()) pairs_[i]->Reset();
        } else {
          pairs_.push_back(std::make_unique<OverlapPair>(*photos_[i], *photos_[i + 1], use_multiband_));
        }
        if (Services().Cancelled()) break;
        const int a = static_cast<int>(i + 1), b = static_cast<int>(i + 2);
        ShowStatusText(StatusTexts::DetailAdjustment, a, b);
        const bool detail = AdjustPairDetail(i, presetTiles && i < presetTiles->size() ? &(*presetTiles)[i] : nullptr,
                                             presetOffsets && i < presetOffsets->size() ? &(*presetOffsets)[i]
                                                                                        : nullptr);
        if (Services().ResetProgress) Services().ResetProgress();
        if (Services().Cancelled() || !detail) break;
        ShowStatusText(StatusTexts::Transition, a, b);
        const bool seam = BlendPairSeam(i, false);
        if (Services().ResetProgress) Services().ResetProgress();
        // A pair that fails ends the loop for those after it, yet the method still succeeds; only
        // cancelling makes it return false.
        if (Services().Cancelled() || !seam) break;
      } catch (const std::bad_alloc&) {
        // This pair keeps its plain overlap; the others still get theirs.
      }
    }
  }
  return !Services().Cancelled();
}

// Returns true when there is nothing to adjust and false only when the pair does not exist. Given
// tiles replace the search, and offsets count only together with them. Tiles already found are
// kept, so a repeated stitch does not search again.
bool PanoramaBase::AdjustPairDetail(size_t i, const std::vector<OverlapTile>* tiles,
                                    const std::pair<int, int>* offsets) {
  if (lens_.noProjection) return true;
  if (i + 1 >= photos_.size() || photos_[i + 1]->overlapWidth == 0) return true;
  if (i >= pairs_.size()) return false;
  OverlapPair& pair = *pairs_[i];
  if (tiles) {
    pair.LoadTiles(tiles);
    if (offsets) pair.SetGivenOffset(offsets->first, offsets->second);
  } else if (pair.Tiles().empty()) {
    pair.SearchTiles();
  }
  return true;
}

bool PanoramaBase::BlendPairSeam(size_t i, bool option) {
  if (i >= pairs_.size() || i + 1 >= photos_.size()) return false;
  // A reused pair was built with the setting of its time, so the current one is applied before
  // each blend.
  pairs_[i]->SetMultiband(use_multiband_);
  pairs_[i]->DeformAndBlend(option);
  return true;
}

}  // namespace seamjoin
