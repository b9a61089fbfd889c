// A photo's edit side file as a card, a share or another program left it:
// the bytes before a line "--file--" are the side file, the rest the photo
// (whose Exif orientation stands in for a rotation the side file lacks).
// Every reading of the crop, rotation, zoom, colours, comment, red-eye
// rectangles and record tags must stay inside the file and give sane
// values or the failure result, never crash or hang.

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/model/CContentInfo.h"
#include "files/model/EditSideFilePath.h"
#include "fuzz/FuzzScratch.h"
#include "imaging/record/CRelativeRect.h"
#include "imaging/sidefile/CJpxFileExif.h"
#include "imaging/sidefile/CJpxRecordTags.h"
#include "platform/files/PathConversion.h"

namespace {

void ReadAll(CJpxFile& file) {
  double left = 0, right = 0, top = 0, bottom = 0;
  file.GetCrop(left, right, top, bottom);
  file.GetRotation();
  file.HasRotation();
  file.GetZoomFactor();
  file.GetFixedAspectRatio();
  file.GetResultSize(640, 480);
  file.GetResultSize(1, 0x7FFFFFFF);
  AutoLevelBlock levels{};
  file.GetAutoLevel(levels);
  int pair[2] = {};
  file.GetWhiteBalance(pair);
  file.GetColorPalette(pair);
  file.GetBlurSharp(pair);
  THSVCorrectionParams hsv{};
  file.GetHSVCorrection(hsv);
  char text[64];
  file.GetComment(text, sizeof text);
  file.GetFont(text, sizeof text, "Arial");
  file.GetTitle(text, sizeof text);
  int x = 0, y = 0;
  file.GetShadowOffset(x, y);
  int on = 0, alpha = 0;
  COLORREF colour = 0;
  file.GetCommentBackground(on, colour, alpha);
  CRelativeRect box;
  file.GetTextBox(box);
  file.GetCommentFontSize(640, 480);
  RECT rect{};
  for (int index = file.GetFirstRedEyeIndex(), steps = 0; index >= 0 && steps < 64; ++steps)
    if (!file.GetRedEyeRect(index, rect)) break;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = fuzz::ScratchFolder("lumira-fuzz-side-file");
  static const std::string photo = platform::ToDrivePath((folder / "photo.jpg").string());
  static const std::string side = (folder / "photo.jpx").string();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t cut = bytes.find("--file--\n");
  const std::string sideBytes = bytes.substr(0, cut);
  const std::string photoBytes = cut == std::string::npos ? std::string() : bytes.substr(cut + 9);
  fuzz::WriteBytes(side, reinterpret_cast<const uint8_t*>(sideBytes.data()), sideBytes.size());
  fuzz::WriteBytes(folder / "photo.jpg", reinterpret_cast<const uint8_t*>(photoBytes.data()), photoBytes.size());

  CJpxFileExif file(photo.c_str());
  if (file.IsValid()) ReadAll(file);
  CJpxRecordTags tags;
  CContentInfo record;
  tags.CopyTagsTo(photo.c_str(), record);
  SIZE edited{};
  tags.GetEditedSize(photo.c_str(), 640, 480, edited);
  return 0;
}
