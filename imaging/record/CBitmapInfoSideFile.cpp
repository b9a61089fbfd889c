// Moving a record's edit parameters to and from the picture's side file, in
// the order and with the keys that side files written before hold.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "imaging/record/CBitmapInfo.h"
#include "imaging/record/CRegBitmapTextRenderOptions.h"
#include "imaging/record/WrapDegrees.h"
#include "imaging/sidefile/CJpxFile.h"

namespace {

// The sliders' range of every signed edit value.
constexpr int kEditMin = -32768, kEditMax = 32767;

void KeepEditValue(int& value) { value = std::clamp(value, kEditMin, kEditMax); }

// The finite test has to come first, because std::clamp would let NaN through. Infinity takes the
// fallback too, not the nearer limit: an infinite zoom becomes 1, while a zoom of 500 becomes 100.
void KeepFinite(double& value, double fallback, double low, double high) {
  value = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// A side file is outside input: values no slider can set (a hand-edited or
// damaged file, ±2^31, NaN) are brought into range as they are read, so
// that no later computation sees them.
void KeepInRange(PictureEditParameters& p) {
  for (int* value : {&p.gamma, &p.brightness, &p.contrast, &p.colorAngle, &p.colorStrength, &p.gammaOnShadows,
                     &p.gammaOnMidtones, &p.gammaOnLights, &p.blurSharpAmount, &p.hue, &p.saturation, &p.value,
                     &p.colorTemperature})
    KeepEditValue(*value);
  // The edges are clamped singly before the pairs are compared: a left of 1.5 and a right of 2
  // both become 1, and only then does the test below see an empty crop.
  KeepFinite(p.cropLeft, 0, 0, 1);
  KeepFinite(p.cropRight, 1, 0, 1);
  KeepFinite(p.cropTop, 0, 0, 1);
  KeepFinite(p.cropBottom, 1, 0, 1);
  // An inverted or empty rectangle shows nothing: the whole picture instead.
  if (p.cropLeft >= p.cropRight) p.cropLeft = 0, p.cropRight = 1;
  // Width and height are judged apart, so a bad pair in one direction does not discard a good one
  // in the other.
  if (p.cropTop >= p.cropBottom) p.cropTop = 0, p.cropBottom = 1;
  // Only NaN and infinity are caught here; bringing the angle into one turn is done where it is
  // read.
  if (!std::isfinite(p.rotation)) p.rotation = 0;
  // 0 means a free aspect, so a negative ratio ends up as free.
  KeepFinite(p.fixedAspect, 0, 0, 1000);
  KeepFinite(p.zoomFactor, 1, 0.01, 100);
  if (p.zoomFactor <= 0) p.zoomFactor = 1;
  // An unknown palette switches the effect off; clamping a 7 to 2 would have turned the picture
  // sepia.
  if (p.colorPalette < 0 || p.colorPalette > 2) p.useColorPalette = 0, p.colorPalette = 0;
  p.panoramaScrolling = std::clamp(p.panoramaScrolling, 0, 2);
  for (int* level : {&p.autoLevel.contrastMin, &p.autoLevel.contrastMax, &p.autoLevel.blueMin, &p.autoLevel.blueMax,
                     &p.autoLevel.greenMin, &p.autoLevel.greenMax, &p.autoLevel.redMin, &p.autoLevel.redMax})
    *level = std::clamp(*level, 0, 255);
  // The text's centre may lie well outside the picture, so the range is wide; only a value that is
  // not finite moves it to the middle.
  KeepFinite(p.text.dwCenterX, 0.5, -1000, 1000);
  KeepFinite(p.text.dwCenterY, 0.5, -1000, 1000);
  p.text.nFontHeight_twips = std::clamp(p.text.nFontHeight_twips, 1, 1 << 20);
}

}  // namespace

// Within one statement the && stops at the first failed setter, but &= still runs the next
// statement. One failure therefore does not keep the later groups from being tried; it only makes
// the final answer 0.
int CBitmapInfo::SaveToSideFile(CJpxFile& file) const {
  const PictureEditParameters& p = parameters;
  bool ok = file.SetGamma(p.gamma) && file.SetContrast(p.contrast) && file.SetBrightness(p.brightness);
  // These three belong with the type 0 written below: loading reads them only when the type's
  // masked bits are 0.
  ok &= file.SetGammaOnLights(p.gammaOnLights) && file.SetGammaOnMidtones(p.gammaOnMidtones) &&
        file.SetGammaOnShadows(p.gammaOnShadows);
  // The older one-value form of the selective gamma is never written.
  ok &= file.SetSelBrightnessType(0);
  ok &= file.SetColorCorrectionAngle(p.colorAngle) && file.SetColorCorrectionStrength(p.colorStrength);
  ok &= file.SetCrop(p.cropLeft, p.cropRight, p.cropTop, p.cropBottom);
  ok &= file.SetRotation(p.rotation) && file.SetFixedAspectRatio(p.fixedAspect);
  const BitmapTextRenderOptions& t = p.text;
  ok &= file.SetComment(p.comment) && file.SetFont(t.szFont) && file.SetTextColor(t.crColor) &&
        file.SetFontSize(t.nFontHeight_twips) && file.SetUseShadow(t.bUseShadow) && file.SetEffects(t.dwRichEditEffects);
  // Colour and offset are written only for a shadow that is on, and loading asks for them under
  // the same condition.
  if (t.bUseShadow)
    ok &= file.SetShadowColor(t.crShadowColor) && file.SetShadowOffset(t.sShadowOffset.cx, t.sShadowOffset.cy);
  ok &= file.SetTextPos(t.dwCenterX, t.dwCenterY);
  ok &= file.SetCommentBackground(t.bDrawRect, t.crRectColor, t.RectAlpha);
  ok &= file.SetScrollText(t.bScrollText) && file.SetTextBox(t.TextBox);
  AutoLevelBlock levels;
  levels.luminanceValid = p.autoLevel.useAutoContrast;
  levels.luminanceLow = p.autoLevel.contrastMin;
  levels.luminanceHigh = p.autoLevel.contrastMax;
  levels.channelsValid = p.autoLevel.useAutoLevel;
  levels.blueLow = p.autoLevel.blueMin, levels.blueHigh = p.autoLevel.blueMax;
  levels.greenLow = p.autoLevel.greenMin, levels.greenHigh = p.autoLevel.greenMax;
  levels.redLow = p.autoLevel.redMin, levels.redHigh = p.autoLevel.redMax;
  ok &= file.SetAutoLevel(levels);
  // The switch goes first and the value second, here and in the two pairs below; loading takes
  // them apart in that order.
  const int palette[2] = {p.useColorPalette, p.colorPalette};
  ok &= file.SetColorPalette(palette);
  // The colour is unsigned and travels as an int; loading casts it back.
  const int balance[2] = {p.doWhiteBalance, static_cast<int>(p.whiteBalanceTarget)};
  ok &= file.SetWhiteBalance(balance);
  const int blur[2] = {p.doBlurSharp, p.blurSharpAmount};
  ok &= file.SetBlurSharp(blur);
  ok &= file.SetHSVCorrection(THSVCorrectionParams{p.hue, p.saturation, p.value, p.replaceHue});
  ok &= file.SetTemperatureAdjust(p.colorTemperature) && file.SetPanoramaScrolling(p.panoramaScrolling);
  // Comes after the last setter, and its failure also makes the answer 0.
  ok &= file.Flush();
  return ok ? 1 : 0;
}

// Overwrites the parameters in place and answers 1 on every path. Values a file may lack are given
// a default before or during the read, and the range check comes at the end.
int CBitmapInfo::LoadFromSideFile(CJpxFile& file) {
  PictureEditParameters& p = parameters;
  p.gamma = file.GetGamma();
  p.contrast = file.GetContrast();
  p.brightness = file.GetBrightness();
  // Only bits 4 to 6 choose the form. In the older form the single gamma belongs to one tone
  // range: with type 32 and gamma 40, midtones become 40 and the general gamma 0, so the value is
  // not applied twice.
  switch (file.GetSelBrightnessType() & 0x70) {
    case 0:
      p.gammaOnShadows = file.GetGammaOnShadows();
      p.gammaOnMidtones = file.GetGammaOnMidtones();
      p.gammaOnLights = file.GetGammaOnLights();
      break;
    // The value has to be copied before the second assignment clears gamma.
    case 16:
      p.gammaOnLights = p.gamma, p.gammaOnMidtones = p.gammaOnShadows = p.gamma = 0;
      break;
    case 32:
      p.gammaOnMidtones = p.gamma, p.gammaOnLights = p.gammaOnShadows = p.gamma = 0;
      break;
    case 48:
      p.gammaOnShadows = p.gamma, p.gammaOnLights = p.gammaOnMidtones = p.gamma = 0;
      break;
    // Other types leave the three tone values as the record held them.
    default:
      break;
  }
  p.colorAngle = file.GetColorCorrectionAngle();
  p.colorStrength = file.GetColorCorrectionStrength();
  p.cropLeft = file.GetCropLeft();
  p.cropRight = file.GetCropRight();
  p.cropTop = file.GetCropTop();
  p.cropBottom = file.GetCropBottom();
  // Files written before angles were kept in one turn may hold 360.
  p.rotation = WrapDegrees(file.GetRotation());
  p.fixedAspect = file.GetFixedAspectRatio();
  p.zoomFactor = file.GetZoomFactor();

  // Cleared first so that nothing of an earlier comment remains behind a shorter one.
  std::memset(p.comment, 0, sizeof p.comment);
  file.GetComment(p.comment, sizeof p.comment);
  // The process-wide default look supplies the fallbacks for most of the text's values.
  const BitmapTextRenderOptions defaults = CRegBitmapTextRenderOptions::Instance().Get();
  BitmapTextRenderOptions& t = p.text;
  char font[32] = {};
  file.GetFont(font, sizeof font, defaults.szFont);
  // Copies as many bytes as szFont holds, so the local buffer must be at least that large; if
  // szFont grows, this buffer has to grow with it.
  std::memcpy(t.szFont, font, sizeof t.szFont);
  t.crColor = file.GetTextColor(defaults.crColor);
  t.nFontHeight_twips = file.GetFontSize(defaults.nFontHeight_twips);
  t.bUseShadow = file.GetUseShadow(defaults.bUseShadow);
  t.dwRichEditEffects = file.GetEffects(1);
  if (t.bUseShadow) {
    t.crShadowColor = file.GetShadowColor(defaults.crShadowColor);
    // Filled with the default offset before the call, as are the background values further down,
    // so that each has a value if the file gives none.
    int x = defaults.sShadowOffset.cx, y = defaults.sShadowOffset.cy;
    file.GetShadowOffset(x, y);
    t.sShadowOffset = SIZE{x, y};
  }
  t.dwCenterX = file.GetTextPosX(defaults.dwCenterX);
  t.dwCenterY = file.GetTextPosY(defaults.dwCenterY);
  t.bDrawRect = defaults.bDrawRect, t.crRectColor = defaults.crRectColor, t.RectAlpha = defaults.RectAlpha;
  file.GetCommentBackground(t.bDrawRect, t.crRectColor, t.RectAlpha);
  t.bScrollText = file.GetScrollText();
  CRelativeRect box;
  // Without a stored box a fresh one is taken, so the box of a picture loaded earlier into this
  // record does not stay.
  t.TextBox = file.GetTextBox(box) ? box : CRelativeRect();

  int pair[2] = {0, 0};
  file.GetColorPalette(pair);
  p.useColorPalette = pair[0], p.colorPalette = pair[1];
  AutoLevelBlock levels;
  file.GetAutoLevel(levels);
  p.autoLevel.useAutoContrast = levels.luminanceValid;
  // Luminance limits count only with their switch on and are 0 otherwise; the channel limits below
  // are taken over whatever their switch says.
  p.autoLevel.contrastMin = levels.luminanceValid ? levels.luminanceLow : 0;
  p.autoLevel.contrastMax = levels.luminanceValid ? levels.luminanceHigh : 0;
  p.autoLevel.useAutoLevel = levels.channelsValid;
  p.autoLevel.blueMin = levels.blueLow, p.autoLevel.blueMax = levels.blueHigh;
  p.autoLevel.greenMin = levels.greenLow, p.autoLevel.greenMax = levels.greenHigh;
  p.autoLevel.redMin = levels.redLow, p.autoLevel.redMax = levels.redHigh;
  // Starts as off with the record's present target colour.
  pair[0] = 0, pair[1] = static_cast<int>(p.whiteBalanceTarget);
  file.GetWhiteBalance(pair);
  p.doWhiteBalance = pair[0], p.whiteBalanceTarget = static_cast<COLORREF>(pair[1]);
  file.GetBlurSharp(pair);
  p.doBlurSharp = pair[0], p.blurSharpAmount = pair[1];
  THSVCorrectionParams hsv;
  file.GetHSVCorrection(hsv);
  // The side file's brightness member is this record's value.
  p.hue = hsv.hue, p.saturation = hsv.saturation, p.value = hsv.brightness, p.replaceHue = hsv.replaceHue;
  p.colorTemperature = file.GetTemperatureAdjust();
  p.panoramaScrolling = file.GetPanoramaScrolling();
  // Has to stay behind the last read: until here the parameters may hold whatever the file
  // contained.
  KeepInRange(p);
  return 1;
}
