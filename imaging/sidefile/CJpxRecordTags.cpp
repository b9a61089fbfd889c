#include "imaging/sidefile/CJpxRecordTags.h"

#include <cmath>

#include "imaging/sidefile/CJpxFileExif.h"
#include "imaging/sidefile/CTessoJpxFile.h"

bool CJpxRecordTags::CopyTagsTo(const char* picture, CContentInfo& record) {
  if (!picture || !*picture) return false;
  CTessoJpxFile file(picture);
  if (!file.IsValid()) return false;
  file.CopyTagsToFileInfo(record);
  return true;
}

bool CJpxRecordTags::GetEditedSize(const char* picture, int width, int height, SIZE& size) {
  if (!picture || !*picture || width <= 0 || height <= 0) return false;
  // The viewer turns a photo without a stored turn by its Exif orientation;
  // the same class gives the catalogue the same shape.
  CJpxFileExif file(picture);
  if (!file.IsValid()) return false;
  double left = 0, right = 1, top = 0, bottom = 1;
  // A damaged crop says nothing about the shape the user gave the photo.
  if (!file.GetCrop(left, right, top, bottom)) return false;
  const bool cropped = left != 0 || right != 1 || top != 0 || bottom != 1;
  if (!cropped && !file.HasRotation()) return false;
  const SIZE edited = file.GetResultSize(width, height);
  if (edited.cx <= 0 || edited.cy <= 0) return false;
  size = edited;
  return true;
}

IEditSideFileTags::Stored CJpxRecordTags::StoreRotation(const char* picture, double degrees) {
  if (!picture || !*picture) return Stored::kNotWritten;
  CTessoJpxFile file(picture);
  if (!file.IsValid()) return Stored::kNotWritten;
  if (file.GetRotation() == degrees) return Stored::kHeldAlready;
  return file.SetRotation(degrees) && file.Flush() ? Stored::kWritten : Stored::kNotWritten;
}

bool CJpxRecordTags::GetEditSummary(const char* picture, TEditSummary& summary) {
  if (!picture || !*picture) return false;
  CTessoJpxFile file(picture);
  if (!file.IsValid()) return false;
  // The side file is the user's: a damaged value shows as no crop rather
  // than as a number nobody stored.
  const auto percent = [](double fraction) {
    return std::isfinite(fraction) && fraction > 0 && fraction <= 1 ? static_cast<int>(std::lround(fraction * 100)) : 100;
  };
  summary.cropWidthPercent = percent(file.GetCropWidth());
  summary.cropHeightPercent = percent(file.GetCropHeight());
  const double rotation = file.GetRotation();
  summary.rotation = std::isfinite(rotation) && std::fabs(rotation) < 1e6 ? static_cast<int>(std::lround(rotation)) : 0;
  summary.colourEffects = file.GetGamma() != 0 || file.GetContrast() != 0 || file.GetBrightness() != 0 ||
                          file.GetColorCorrectionStrength() != 0 || file.GetFirstRedEyeIndex() >= 0;
  return true;
}
