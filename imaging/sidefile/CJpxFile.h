#pragma once
// The edit side file of a picture (same folder and name, extension "jpx"):
// every edit the user makes is kept here and never written into the photo.
// Getters answer their defaults while the store is not open, setters then do
// nothing and answer false. Numbers are stored in the C locale, colours in
// lower-case hexadecimal. Writes reach the disk at Flush, through a
// temporary file renamed into place.

#include "effects/tone/AutoLevelBlock.h"
#include "imaging/sidefile/CIniBase.h"
#include "platform/base/WinTypes.h"

struct BitmapTextRenderOptions;
class CContentInfo;
class CRelativeRect;

struct THSVCorrectionParams {
  int hue = 0;
  int saturation = 0;
  int brightness = 0;
  int replaceHue = 0;
};

class CJpxFile : public CIniBase {
 public:
  explicit CJpxFile(const char* picturePath);
  ~CJpxFile() override;

  virtual double GetRotation();
  // "Rotation" is stored and GetRotation is not 0.
  virtual bool HasRotation();

  bool IsValid() const;
  // false when the file could not be written.
  bool Flush();
  bool GetLastWriteTime(FILETIME& time);

  // Detail.
  // The stored edges, and whether they make a crop.
  bool GetCrop(double& left, double& right, double& top, double& bottom);
  bool SetCrop(double left, double right, double top, double bottom);
  double GetCropLeft();
  double GetCropRight();
  double GetCropTop();
  double GetCropBottom();
  double GetCropWidth() { return GetCropRight() - GetCropLeft(); }
  double GetCropHeight() { return GetCropBottom() - GetCropTop(); }
  bool SetRotation(double degrees);
  // Adds to the rotation; the stored angle stays in [0, 360).
  bool RotateBy(double degrees);
  double GetZoomFactor();
  double GetFixedAspectRatio();
  bool SetFixedAspectRatio(double aspect);

  // Single values.
  int GetGamma() { return GetInt("BrightnessTrafos", "Gamma", 0); }
  bool SetGamma(int v) { return SetInt("BrightnessTrafos", "Gamma", v); }
  int GetContrast() { return GetInt("BrightnessTrafos", "Contrast", 0); }
  bool SetContrast(int v) { return SetInt("BrightnessTrafos", "Contrast", v); }
  int GetBrightness() { return GetInt("BrightnessTrafos", "Brightness", 0); }
  bool SetBrightness(int v) { return SetInt("BrightnessTrafos", "Brightness", v); }
  int GetGammaOnShadows() { return GetInt("SelectiveBrightness", "GammaOnShadows", 0); }
  bool SetGammaOnShadows(int v) { return SetInt("SelectiveBrightness", "GammaOnShadows", v); }
  int GetGammaOnMidtones() { return GetInt("SelectiveBrightness", "GammaOnMidtones", 0); }
  bool SetGammaOnMidtones(int v) { return SetInt("SelectiveBrightness", "GammaOnMidtones", v); }
  int GetGammaOnLights() { return GetInt("SelectiveBrightness", "GammaOnLights", 0); }
  bool SetGammaOnLights(int v) { return SetInt("SelectiveBrightness", "GammaOnLights", v); }
  int GetSelBrightnessType() { return GetInt("SelBrightness", "Type", 0); }
  bool SetSelBrightnessType(int v) { return SetInt("SelBrightness", "Type", v); }
  int GetColorCorrectionAngle() { return GetInt("ColorCorrection", "Angle", 0); }
  bool SetColorCorrectionAngle(int v) { return SetInt("ColorCorrection", "Angle", v); }
  int GetColorCorrectionStrength() { return GetInt("ColorCorrection", "Strength", 0); }
  bool SetColorCorrectionStrength(int v) { return SetInt("ColorCorrection", "Strength", v); }
  int GetTemperatureAdjust() { return GetInt("Color", "TemperatureAdjust", 0); }
  bool SetTemperatureAdjust(int v) { return SetInt("Color", "TemperatureAdjust", v); }
  int GetRawBrightness() { return GetInt("RawParameter", "Brightness", 10); }
  bool SetRawBrightness(int v) { return SetInt("RawParameter", "Brightness", v); }
  int GetRawBlackPoint() { return GetInt("RawParameter", "BlackPoint", -1); }
  bool SetRawBlackPoint(int v) { return SetInt("RawParameter", "BlackPoint", v); }
  int GetRawHighlight() { return GetInt("RawParameter", "Hightlight", 0); }
  bool SetRawHighlight(int v) { return SetInt("RawParameter", "Hightlight", v); }
  int GetRawUseCameraWhiteBalance() { return GetInt("RawParameter", "UseCameraWhiteBalance", 0); }
  bool SetRawUseCameraWhiteBalance(int v) { return SetInt("RawParameter", "UseCameraWhiteBalance", v); }
  int GetRawInterpolationQuality() { return GetInt("RawParameter", "InterpolationQuality", -1); }
  bool SetRawInterpolationQuality(int v) { return SetInt("RawParameter", "InterpolationQuality", v); }
  int GetRawHalfSizeColorImage() { return GetInt("RawParameter", "HalfSizeColorImage", 0); }
  bool SetRawHalfSizeColorImage(int v) { return SetInt("RawParameter", "HalfSizeColorImage", v); }
  int GetRawWholeImageWhiteBalance() { return GetInt("RawParameter", "WholeImageWhiteBalance", 0); }
  bool SetRawWholeImageWhiteBalance(int v) { return SetInt("RawParameter", "WholeImageWhiteBalance", v); }
  int GetPanoramaScrolling() { return GetInt("ViewSettings", "PanoramaScrolling", 0); }
  bool SetPanoramaScrolling(int v) { return SetInt("ViewSettings", "PanoramaScrolling", v); }

  // Grouped sections; the getters answer whether the group is on.
  bool GetAutoLevel(AutoLevelBlock& block);
  bool SetAutoLevel(const AutoLevelBlock& block);
  // {on, target colour}
  bool GetWhiteBalance(int out[2]);
  bool SetWhiteBalance(const int in[2]);
  // {on, type}: 1 "BlackWhite", 2 "Sepia".
  bool GetColorPalette(int out[2]);
  bool SetColorPalette(const int in[2]);
  // {on, amount}
  bool GetBlurSharp(int out[2]);
  bool SetBlurSharp(const int in[2]);
  // Whether hue, saturation or brightness is changed.
  bool GetHSVCorrection(THSVCorrectionParams& params);
  bool SetHSVCorrection(const THSVCorrectionParams& params);

  // Description: the comment and its look.
  int GetComment(char* buffer, int size);
  bool SetComment(const char* text);
  int GetFont(char* buffer, int size, const char* defaultFont);
  bool SetFont(const char* font);
  COLORREF GetTextColor(COLORREF defaultColor) { return GetColor("Description", "Color", defaultColor); }
  bool SetTextColor(COLORREF c) { return SetColor("Description", "Color", c); }
  int GetFontSize(int d) { return GetInt("Description", "Fontsize", d); }
  bool SetFontSize(int v) { return SetInt("Description", "Fontsize", v); }
  int GetUseShadow(int d) { return GetInt("Description", "UseShadow", d); }
  bool SetUseShadow(int v) { return SetInt("Description", "UseShadow", v); }
  int GetEffects(int d) { return GetInt("Description", "Effects", d); }
  bool SetEffects(int v) { return SetInt("Description", "Effects", v); }
  COLORREF GetShadowColor(COLORREF d) { return GetColor("Description", "ShadowColor", d); }
  bool SetShadowColor(COLORREF c) { return SetColor("Description", "ShadowColor", c); }
  void GetShadowOffset(int& x, int& y);
  bool SetShadowOffset(int x, int y);
  double GetTextPosX(double d) { return GetDouble("Description", "PosX", d); }
  double GetTextPosY(double d) { return GetDouble("Description", "PosY", d); }
  bool SetTextPos(double x, double y);
  // Each argument passes the default in and the stored value out.
  void GetCommentBackground(int& on, COLORREF& color, int& alpha);
  bool SetCommentBackground(int on, COLORREF color, int alpha);
  int GetScrollText() { return GetInt("Description", "ScrollText", 0); }
  bool SetScrollText(int v) { return SetInt("Description", "ScrollText", v); }
  // Whether the stored box reads as four numbers; all zero otherwise.
  bool GetTextBox(CRelativeRect& box);
  bool SetTextBox(const CRelativeRect& box);
  int GetTitle(char* buffer, int size) { return GetString("Description", "Title", "", buffer, size); }
  int GetAlbum(char* buffer, int size) { return GetString("Description", "Album", "", buffer, size); }
  int GetArtist(char* buffer, int size) { return GetString("Description", "Artist", "", buffer, size); }
  int GetGenre(char* buffer, int size) { return GetString("Description", "Genre", "", buffer, size); }
  bool HasStaticComment();
  // The record's comment becomes the stored comment.
  bool SetCommentFromFileInfo(const CContentInfo& record);
  // Each stored Title, Album, Artist, Genre and Comment that is not empty
  // becomes the record's tag.
  void CopyTagsToFileInfo(CContentInfo& record);
  // The stored look over the default look; false without a font name.
  bool GetTextOptions(BitmapTextRenderOptions& options);
  // The comment's size relative to a picture of this size (3840ths of its
  // width): the stored size, or the smaller one at which the comment fits
  // the width of its text box; 0 without a comment or a look.
  int GetCommentFontSize(int width, int height);

  // Size.
  bool SetSizeWidth(int width) { return SetInt("Size", "Width", width); }
  bool SetSizeHeight(int height) { return SetInt("Size", "Height", height); }

  // Red eye: "RE_Rect0", "RE_Rect1", ... as "left,top,right,bottom".
  bool ClearRedEyeRects();
  // Index -1 takes the first free number.
  bool AddRedEyeRect(const RECT& rect, int index);
  int GetFirstRedEyeIndex();
  // Always moves `index` on (to -1 at the end), so that a reading loop ends.
  bool GetRedEyeRect(int& index, RECT& rect);

  // Copies from another side file into this one.
  void CopyCropFrom(CJpxFile& source);
  void CopyRotationFrom(CJpxFile& source);
  void CopyColorsFrom(CJpxFile& source);
  // Levels belong to a picture's own pixels: the mode the source uses is
  // measured anew on `targetPicture`, whose working image stores the result.
  void CopyAutoLevelFrom(CJpxFile& source, const char* targetPicture);
  void CopyDescriptionFrom(CJpxFile& source);
  void CopyBlurSharpFrom(CJpxFile& source);

  bool HasEdits();

  // The size of the edited result of a W × H picture; 0 × 0 when the crop
  // cannot be fitted.
  SIZE GetResultSize(int width, int height);
  bool MapSourceToResult(const POINT& point, int width, int height, POINT& out);
  bool MapResultToSource(const POINT& point, int width, int height, POINT& out);

 protected:
  int GetInt(const char* section, const char* key, int defaultValue);
  bool SetInt(const char* section, const char* key, int value);
  double GetDouble(const char* section, const char* key, double defaultValue);
  bool SetDouble(const char* section, const char* key, double value);
  COLORREF GetColor(const char* section, const char* key, COLORREF defaultValue);
  bool SetColor(const char* section, const char* key, COLORREF value);

 private:
  int FindNextIndex(const char* section, const char* prefix, int start);
};
