/*
 * Translates a picture's edits between typed values and the sections of its ini side file. The
 * typed getters and setters go through a few small helpers that test for an open store, so a
 * closed one reads as a picture without edits. The copy methods read through the source's getters,
 * which means defaults are written out as real values and replace what this file held. Automatic
 * levels are the exception: only their mode is taken from the source. Changes need a Flush to
 * reach the disk.
 */
#include "imaging/sidefile/CJpxFile.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "files/model/EditSideFilePath.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/record/WrapDegrees.h"
#include "imaging/sidefile/FoldedEdits.h"
#include "platform/base/CRT.h"
#include "platform/files/FileApi.h"

namespace {

constexpr const char* kDetail = "Detail";
constexpr const char* kRedEye = "RedEyeProcessing";
constexpr const char* kRedEyePrefix = "RE_Rect";
// Red-eye numbers past this many free ones end the list.
constexpr int kRedEyeWindow = 4;

std::string RedEyeKey(int index) { return kRedEyePrefix + std::to_string(index); }

// What a crop must be to be applied.
bool CheckCrop(double left, double right, double top, double bottom) {
  // Edges are fractions of the picture's width and height. An empty or inverted area is refused,
  // and so is an edge outside 0 to 1; the whole picture (0, 1, 0, 1) passes.
  if (left > right || top > bottom || left == right || top == bottom) return false;
  for (double edge : {left, right, top, bottom})
    if (edge < 0 || edge > 1) return false;
  return true;
}

}  // namespace

CJpxFile::CJpxFile(const char* picturePath) {
  // A null or empty path leaves the store closed; the object can still be used and answers
  // defaults.
  if (!picturePath || !*picturePath) return;
  const std::string path = EditSideFilePath(picturePath);
  // Edits that a killed save already wrote into the photo are not its edits
  // any more: the photo stands without a side file, as after that save.
  if (m_ini.CRVIniFileOpen(path.c_str()) && folded_edits::Settle(m_ini, picturePath))
    m_ini.CRVIniFileOpen(path.c_str());
}

CJpxFile::~CJpxFile() = default;

bool CJpxFile::IsValid() const { return m_ini.IsOpen(); }

bool CJpxFile::Flush() { return m_ini.IsOpen() && m_ini.Flush(); }

bool CJpxFile::GetLastWriteTime(FILETIME& time) {
  if (!m_ini.IsOpen()) return false;
  // Pending changes go out first so that the time covers them, which means that asking for the
  // time can write the file. A failed flush is not reported: the time is then that of the file as
  // it stands on disk.
  Flush();
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(m_ini.GetFilePath().GetString(), GetFileExInfoStandard, &data)) return false;
  time = data.ftLastWriteTime;
  return true;
}

int CJpxFile::GetInt(const char* section, const char* key, int defaultValue) {
  return m_ini.IsOpen() ? m_ini.GetInt(section, key, defaultValue) : defaultValue;
}

bool CJpxFile::SetInt(const char* section, const char* key, int value) {
  return m_ini.IsOpen() && m_ini.WriteInt(section, key, value);
}

double CJpxFile::GetDouble(const char* section, const char* key, double defaultValue) {
  return m_ini.IsOpen() ? m_ini.GetDouble(section, key, defaultValue) : defaultValue;
}

bool CJpxFile::SetDouble(const char* section, const char* key, double value) {
  return m_ini.IsOpen() && m_ini.WriteDouble(section, key, value);
}

COLORREF CJpxFile::GetColor(const char* section, const char* key, COLORREF defaultValue) {
  // The value is read as 64 bits; the cast keeps the low 32, which hold a whole COLORREF.
  return m_ini.IsOpen() ? static_cast<COLORREF>(m_ini.GetInt64Hex(section, key, defaultValue)) : defaultValue;
}

bool CJpxFile::SetColor(const char* section, const char* key, COLORREF value) {
  return m_ini.IsOpen() && m_ini.WriteInt64Hex(section, key, value);
}

// ---- Detail -----------------------------------------------------------------

bool CJpxFile::GetCrop(double& left, double& right, double& top, double& bottom) {
  // The edges are filled in even when the answer is false. A missing edge takes its side of the
  // whole picture: with only Left stored as 0.25, the crop runs from 0.25 to 1 across and from 0
  // to 1 down.
  left = GetCropLeft(), right = GetCropRight(), top = GetCropTop(), bottom = GetCropBottom();
  return CheckCrop(left, right, top, bottom);
}

bool CJpxFile::SetCrop(double left, double right, double top, double bottom) {
  // All four writes are tried before the results are combined, so one failure does not hold back
  // the others. The edges are stored unchecked; GetCrop judges them on reading.
  const bool a = SetDouble(kDetail, "Left", left), b = SetDouble(kDetail, "Right", right);
  const bool c = SetDouble(kDetail, "Top", top), d = SetDouble(kDetail, "Bottom", bottom);
  return a && b && c && d;
}

double CJpxFile::GetCropLeft() { return GetDouble(kDetail, "Left", 0.0); }
double CJpxFile::GetCropRight() { return GetDouble(kDetail, "Right", 1.0); }
double CJpxFile::GetCropTop() { return GetDouble(kDetail, "Top", 0.0); }
double CJpxFile::GetCropBottom() { return GetDouble(kDetail, "Bottom", 1.0); }

double CJpxFile::GetRotation() { return GetDouble(kDetail, "Rotation", 0.0); }

bool CJpxFile::HasRotation() { return m_ini.IsOpen() && m_ini.HasKey(kDetail, "Rotation") && GetRotation() != 0; }

bool CJpxFile::SetRotation(double degrees) { return SetDouble(kDetail, "Rotation", degrees); }

// Turning 270 by another 180 gives 450 and stores 90. SetRotation itself stores the angle as
// given, so the wrapping happens only on this path.
bool CJpxFile::RotateBy(double degrees) { return SetRotation(WrapDegrees(GetRotation() + degrees)); }

double CJpxFile::GetZoomFactor() { return GetDouble(kDetail, "ZoomFactor", 1.0); }

double CJpxFile::GetFixedAspectRatio() { return GetDouble(kDetail, "FixedAspectRatio", 0.0); }

bool CJpxFile::SetFixedAspectRatio(double aspect) { return SetDouble(kDetail, "FixedAspectRatio", aspect); }

// ---- grouped sections -------------------------------------------------------

bool CJpxFile::GetAutoLevel(AutoLevelBlock& block) {
  const int level = GetInt("AutoLevel", "UseAutoLevel", 0), contrast = GetInt("AutoLevel", "UseAutoKontrast", 0);
  block.blueLow = GetInt("AutoLevel", "alBMin", 0), block.blueHigh = GetInt("AutoLevel", "alBMax", 255);
  block.greenLow = GetInt("AutoLevel", "alGMin", 0), block.greenHigh = GetInt("AutoLevel", "alGMax", 255);
  block.redLow = GetInt("AutoLevel", "alRMin", 0), block.redHigh = GetInt("AutoLevel", "alRMax", 255);
  block.luminanceValid = block.channelsValid = 0;
  if (contrast) {
    block.luminanceValid = 1;
    // Automatic contrast has one range for all channels. SetAutoLevel stores it under all three
    // colours, so reading it back from blue is enough. Without contrast the luminance range in the
    // block is left as the caller had it.
    block.luminanceLow = block.blueLow;
    block.luminanceHigh = block.blueHigh;
  }
  // Both set: automatic levels win.
  if (level) block.luminanceValid = 0, block.channelsValid = 1;
  return level || contrast;
}

bool CJpxFile::SetAutoLevel(const AutoLevelBlock& block) {
  bool ok = true;
  // This branch can leave UseAutoKontrast alone because GetAutoLevel lets levels win.
  if (block.channelsValid) {
    ok &= SetInt("AutoLevel", "UseAutoLevel", 1);
    ok &= SetInt("AutoLevel", "alBMin", block.blueLow) && SetInt("AutoLevel", "alBMax", block.blueHigh);
    ok &= SetInt("AutoLevel", "alGMin", block.greenLow) && SetInt("AutoLevel", "alGMax", block.greenHigh);
    ok &= SetInt("AutoLevel", "alRMin", block.redLow) && SetInt("AutoLevel", "alRMax", block.redHigh);
  } else if (block.luminanceValid) {
    // UseAutoLevel has to be cleared here, or the range would be read back as separate channel
    // levels.
    ok &= SetInt("AutoLevel", "UseAutoLevel", 0) && SetInt("AutoLevel", "UseAutoKontrast", 1);
    for (const char* key : {"alBMin", "alGMin", "alRMin"}) ok &= SetInt("AutoLevel", key, block.luminanceLow);
    for (const char* key : {"alBMax", "alGMax", "alRMax"}) ok &= SetInt("AutoLevel", key, block.luminanceHigh);
  } else {
    // Switching off keeps the stored ranges; only the two flags change.
    ok &= SetInt("AutoLevel", "UseAutoLevel", 0) && SetInt("AutoLevel", "UseAutoKontrast", 0);
  }
  return ok;
}

bool CJpxFile::GetWhiteBalance(int out[2]) {
  out[0] = GetInt("WhiteBalance", "bDoWhiteBalance", 0);
  // out[1] goes in as the default colour, so the caller must give it a value before the call.
  out[1] = static_cast<int>(GetColor("WhiteBalance", "TargetClr", static_cast<COLORREF>(out[1])));
  return out[0] != 0;
}

bool CJpxFile::SetWhiteBalance(const int in[2]) {
  return SetInt("WhiteBalance", "bDoWhiteBalance", in[0]) &&
         SetColor("WhiteBalance", "TargetClr", static_cast<COLORREF>(in[1]));
}

bool CJpxFile::GetColorPalette(int out[2]) {
  out[0] = GetInt("ColorPalette", "bUseColorPalette", 0);
  // out[1] is not written on this exit or when the name is missing, so a caller that reads it
  // regardless must set it first.
  if (!out[0]) return false;
  char name[256] = {};
  GetString("ColorPalette", "ColorPalette", "not found", name, sizeof name);
  if (_stricmp(name, "not found") == 0) {
    out[0] = 0;
    return false;
  }
  // Names match in any letter case. An unknown name gives type 0 and the answer false while out[0]
  // keeps its stored value, so the return value decides whether the palette applies.
  out[1] = _stricmp(name, "BlackWhite") == 0 ? 1 : _stricmp(name, "Sepia") == 0 ? 2 : 0;
  return out[1] != 0;
}

bool CJpxFile::SetColorPalette(const int in[2]) {
  const char* name = in[1] == 1 ? "BlackWhite" : in[1] == 2 ? "Sepia" : nullptr;
  // Off, or a type without a name, stores 0 and keeps any earlier name: {1, 2} writes "Sepia", {1,
  // 3} switches the palette off.
  if (!in[0] || !name) return SetInt("ColorPalette", "bUseColorPalette", in[0] && name ? 1 : 0);
  return SetInt("ColorPalette", "bUseColorPalette", in[0]) && WriteString("ColorPalette", "ColorPalette", name);
}

bool CJpxFile::GetBlurSharp(int out[2]) {
  out[0] = GetInt("Blur_Sharp", "bDoBlurSharp", 0);
  out[1] = GetInt("Blur_Sharp", "Parameter", 0);
  return out[0] != 0;
}

bool CJpxFile::SetBlurSharp(const int in[2]) {
  return SetInt("Blur_Sharp", "bDoBlurSharp", in[0]) && SetInt("Blur_Sharp", "Parameter", in[1]);
}

bool CJpxFile::GetHSVCorrection(THSVCorrectionParams& params) {
  params.hue = GetInt("HSVCorrection", "Hue", 0);
  params.saturation = GetInt("HSVCorrection", "Saturation", 0);
  params.brightness = GetInt("HSVCorrection", "Brightness", 0);
  params.replaceHue = GetInt("HSVCorrection", "ReplaceHue", 0);
  // ReplaceHue alone does not turn the group on.
  return params.hue || params.saturation || params.brightness;
}

bool CJpxFile::SetHSVCorrection(const THSVCorrectionParams& params) {
  return SetInt("HSVCorrection", "Hue", params.hue) && SetInt("HSVCorrection", "Saturation", params.saturation) &&
         SetInt("HSVCorrection", "Brightness", params.brightness) &&
         SetInt("HSVCorrection", "ReplaceHue", params.replaceHue);
}

// ---- red eye ------------------------------------------------------------------

bool CJpxFile::ClearRedEyeRects() { return m_ini.IsOpen() && m_ini.WriteSectionFromBuffer(kRedEye, ""); }

bool CJpxFile::AddRedEyeRect(const RECT& rect, int index) {
  if (!m_ini.IsOpen()) return false;
  // The first number without text is taken: with RE_Rect0 and RE_Rect2 stored, the new one becomes
  // RE_Rect1. Any other index overwrites the entry of that number. Filling gaps also keeps the
  // list dense enough for FindNextIndex.
  if (index == -1) {
    for (index = 0;; ++index) {
      // Only whether there is text matters, so a short buffer will do.
      char used[10] = {};
      if (GetString(kRedEye, RedEyeKey(index).c_str(), "", used, sizeof used) == 0) break;
    }
  }
  char text[64];
  std::snprintf(text, sizeof text, "%i,%i,%i,%i", rect.left, rect.top, rect.right, rect.bottom);
  return WriteString(kRedEye, RedEyeKey(index).c_str(), text);
}

int CJpxFile::FindNextIndex(const char* section, const char* prefix, int start) {
  if (!m_ini.IsOpen()) return -1;
  // Looks at the four numbers after start: -1 covers 0 to 3, and 2 covers 3 to 6, so an entry 7
  // would not be found from there. An entry with empty text counts as free.
  for (int i = start + 1; i <= start + kRedEyeWindow; ++i) {
    char text[64] = {};
    const std::string key = prefix + std::to_string(i);
    if (GetString(section, key.c_str(), "", text, sizeof text) > 0) return i;
  }
  return -1;
}

int CJpxFile::GetFirstRedEyeIndex() { return FindNextIndex(kRedEye, kRedEyePrefix, -1); }

bool CJpxFile::GetRedEyeRect(int& index, RECT& rect) {
  const int current = index;
  // The index moves on before the current entry is read, so an unreadable entry answers false
  // without stopping a loop that runs until -1. With entries 0 and 3, reading 0 sets the index to
  // 3, and reading 3 sets it to -1. Passing -1 in answers false but points the index at the first
  // entry again, so a loop must test it before calling.
  index = FindNextIndex(kRedEye, kRedEyePrefix, current);
  if (current < 0 || !m_ini.IsOpen() || !m_ini.HasKey(kRedEye, RedEyeKey(current).c_str())) return false;
  char text[1024] = {};
  GetString(kRedEye, RedEyeKey(current).c_str(), "not found", text, sizeof text);
  if (_stricmp(text, "not found") == 0) return false;
  int l = 0, t = 0, r = 0, b = 0;
  // All four numbers must be read; rect stays untouched otherwise.
  if (std::sscanf(text, "%i,%i,%i,%i", &l, &t, &r, &b) != 4) return false;
  rect = RECT{l, t, r, b};
  return true;
}

// ---- copies and the edit test -----------------------------------------------

void CJpxFile::CopyCropFrom(CJpxFile& source) {
  // A source without a crop yields 0, 1, 0, 1, which resets the crop held here.
  SetCrop(source.GetCropLeft(), source.GetCropRight(), source.GetCropTop(), source.GetCropBottom());
}

void CJpxFile::CopyRotationFrom(CJpxFile& source) { SetRotation(source.GetRotation()); }

void CJpxFile::CopyColorsFrom(CJpxFile& source) {
  SetBrightness(source.GetBrightness());
  SetContrast(source.GetContrast());
  SetGamma(source.GetGamma());
  SetGammaOnLights(source.GetGammaOnLights());
  SetGammaOnMidtones(source.GetGammaOnMidtones());
  SetGammaOnShadows(source.GetGammaOnShadows());
  SetColorCorrectionAngle(source.GetColorCorrectionAngle());
  SetColorCorrectionStrength(source.GetColorCorrectionStrength());
  SetSelBrightnessType(source.GetSelBrightnessType());
  // The zeros matter: a source without a target colour passes on 0 rather than a stray value.
  int pair[2] = {};
  source.GetWhiteBalance(pair);
  SetWhiteBalance(pair);
  pair[0] = pair[1] = 0;
  source.GetColorPalette(pair);
  SetColorPalette(pair);
  THSVCorrectionParams hsv;
  source.GetHSVCorrection(hsv);
  SetHSVCorrection(hsv);
  SetTemperatureAdjust(source.GetTemperatureAdjust());
}

void CJpxFile::CopyAutoLevelFrom(CJpxFile& source, const char* targetPicture) {
  AutoLevelBlock block;
  source.GetAutoLevel(block);
  AutoLevelParameters mode;
  if (block.channelsValid)
    mode.useAutoLevel = 1, mode.reserved2 = 1;
  else if (block.luminanceValid)
    mode.useAutoContrast = 1, mode.reserved1 = 1;
  // The source's measured ranges are dropped and nothing is written through this object's own
  // handle; the result is stored by way of the target picture.
  if (mode.useAutoLevel || mode.useAutoContrast) {
    CZTBitmap::RecomputeAutoLevelsForFile(mode, targetPicture);
    return;
  }
  // The source uses neither mode, so both flags are cleared and the ranges stay.
  SetInt("AutoLevel", "UseAutoLevel", 0);
  SetInt("AutoLevel", "UseAutoKontrast", 0);
}

void CJpxFile::CopyBlurSharpFrom(CJpxFile& source) {
  int pair[2] = {};
  source.GetBlurSharp(pair);
  SetBlurSharp(pair);
}

bool CJpxFile::HasEdits() {
  if (!IsValid()) return false;
  // The comparisons with 0 and 1 are exact because they test for the getters' own defaults, which
  // a missing key returns unchanged.
  if (GetCropLeft() != 0 || GetCropRight() != 1 || GetCropTop() != 0 || GetCropBottom() != 1 || HasRotation())
    return true;
  // The colour correction's angle has no effect on the answer; only its strength counts.
  if (GetGamma() || GetContrast() || GetBrightness() || GetGammaOnShadows() || GetGammaOnMidtones() ||
      GetGammaOnLights() || GetColorCorrectionStrength() || GetTemperatureAdjust())
    return true;
  // These defaults are not all zero: 10 for brightness and -1 for black point and interpolation
  // mean unchanged.
  if (GetRawBrightness() != 10 || GetRawBlackPoint() != -1 || GetRawHighlight() || GetRawUseCameraWhiteBalance() ||
      GetRawWholeImageWhiteBalance() || GetRawInterpolationQuality() != -1 || GetRawHalfSizeColorImage() ||
      GetPanoramaScrolling())
    return true;
  if (GetFirstRedEyeIndex() != -1) return true;
  // Eight bytes are enough, as only a length above 0 is asked for.
  char comment[8] = {};
  if (GetComment(comment, sizeof comment) > 0) return true;
  AutoLevelBlock levels;
  int pair[2] = {};
  THSVCorrectionParams hsv;
  return GetAutoLevel(levels) || GetWhiteBalance(pair) || GetColorPalette(pair) || GetBlurSharp(pair) ||
         GetHSVCorrection(hsv);
}
