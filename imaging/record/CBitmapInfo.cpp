/*
 * Holds one picture's edits in `parameters`, how it is shown in `view`, and the changes a caller
 * asks for in `request`. A Request method stores its values there and sets its flag, leaving
 * `parameters` as they are; the flags tell which values count. The Apply methods change
 * `parameters` at once, and the Copy methods move state between records. Some requests share a
 * field, such as redEyeRect or crop, so the later call's values replace the earlier ones while
 * both flags stay set.
 */
#include "imaging/record/CBitmapInfo.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstring>

#include "imaging/record/CRegBitmapTextRenderOptions.h"
#include "imaging/record/WrapDegrees.h"

namespace {

// Texts are cut to 255 characters and always end in a zero.
template <size_t N>
void CopyText(char (&target)[N], const char* text) {
  static_assert(N > 255);
  std::memset(target, 0, N);
  // strncpy adds no zero when it cuts a long text; the one that ends it is left from the memset,
  // at index 255 at the latest.
  if (text) std::strncpy(target, text, 255);
}

}  // namespace

AutoLevelParameters AutoLevelParameters::ResetDefaults() {
  AutoLevelParameters levels;
  levels.contrastMax = levels.blueMax = levels.greenMax = levels.redMax = 255;
  return levels;
}

void AutoLevelParameters::ToBlock(Block& b) const {
  // FromBlock reads the same twelve positions, blue before green before red, so a change of order
  // here has to be made there too.
  const Block values = {reserved1, reserved2, useAutoContrast, contrastMin, contrastMax, useAutoLevel,
                        blueMin,   blueMax,   greenMin,        greenMax,    redMin,      redMax};
  std::copy(std::begin(values), std::end(values), std::begin(b));
}

AutoLevelParameters AutoLevelParameters::FromBlock(const Block& b) {
  AutoLevelParameters a;
  a.reserved1 = b[0], a.reserved2 = b[1], a.useAutoContrast = b[2], a.contrastMin = b[3], a.contrastMax = b[4];
  a.useAutoLevel = b[5], a.blueMin = b[6], a.blueMax = b[7], a.greenMin = b[8], a.greenMax = b[9];
  a.redMin = b[10], a.redMax = b[11];
  return a;
}

void PictureEditParameters::Reset() {
  // Saved first, as the assignment below overwrites it: panorama scrolling survives a reset of the
  // edits.
  const int keptPanorama = panoramaScrolling;
  *this = PictureEditParameters();
  text = CRegBitmapTextRenderOptions::Instance().Get();
  autoLevel = AutoLevelParameters::ResetDefaults();
  panoramaScrolling = keptPanorama;
}

CBitmapInfo::CBitmapInfo() { parameters.text = CRegBitmapTextRenderOptions::Instance().Get(); }

CBitmapInfo::~CBitmapInfo() = default;

int CBitmapInfo::HasPictureEdits() const {
  // The crop edges are fractions, 0 and 1 for the whole picture, and are compared exactly, so a
  // right edge of 0.999 counts as an edit.
  const PictureEditParameters& p = parameters;
  // A palette reference means nothing while the palette is off, so a
  // record whose palette is off counts as unedited whatever it refers to.
  // Each group counts as the side file's own test counts it.
  const bool geometry = p.cropLeft != 0 || p.cropRight != 1.0 || p.cropTop != 0 || p.cropBottom != 1.0 ||
                        p.rotation != 0 || p.zoomFactor != 1.0;
  const bool tone = p.gamma || p.contrast || p.brightness || p.colorStrength || p.gammaOnShadows ||
                    p.gammaOnMidtones || p.gammaOnLights;
  const bool colour = p.useColorPalette || p.autoLevel.useAutoContrast || p.autoLevel.useAutoLevel ||
                      p.doWhiteBalance || p.hue || p.saturation || p.value || p.colorTemperature;
  return geometry || tone || colour || p.doBlurSharp || p.comment[0] != 0 ? 1 : 0;
}

// A record whose single change is panorama scrolling gives 0 here and 0 from HasPictureEdits as
// well, so the two are not opposites.
int CBitmapInfo::IsUnedited() const { return !HasPictureEdits() && parameters.panoramaScrolling == 0 ? 1 : 0; }

// Appends behind what the list already holds, whichever of the two list requests filled
// redEyeList; 0 means that nothing was added.
int CBitmapInfo::CopyRedEyeListTo(std::vector<RECT>& list) const {
  if (request.redEyeList.empty()) return 0;
  list.insert(list.end(), request.redEyeList.begin(), request.redEyeList.end());
  return 1;
}

// Starts from the setting every time, so repeated calls do not multiply up. A height of 180 with
// scale 1.5 gives 270; fractions are cut off.
void CBitmapInfo::ApplyDefaultText(double scale) {
  parameters.text = CRegBitmapTextRenderOptions::Instance().Get();
  parameters.text.nFontHeight_twips = static_cast<int>(parameters.text.nFontHeight_twips * scale);
}

void CBitmapInfo::RequestCrop(double left, double right, double top, double bottom) {
  request.flags |= BIR_CROP;
  request.crop[0] = left, request.crop[1] = right, request.crop[2] = top, request.crop[3] = bottom;
}

void CBitmapInfo::RequestRename(const char* newName) {
  request.flags |= BIR_RENAME;
  CopyText(request.newFileName, newName);
}

void CBitmapInfo::ClearRename() {
  request.flags &= ~static_cast<unsigned>(BIR_RENAME);
  CopyText(request.newFileName, nullptr);
}

void CBitmapInfo::RequestBrightnessTrafos(const int values[8]) {
  request.flags |= BIR_BRIGHTNESS_TRAFOS;
  // The size comes from the member, because `values` is a pointer here in spite of its [8].
  std::memcpy(request.brightnessTrafos, values, sizeof request.brightnessTrafos);
}

void CBitmapInfo::RequestComment(const char* comment) {
  request.flags |= BIR_COMMENT;
  CopyText(request.comment, comment);
}

void CBitmapInfo::RequestZoom(double factor) {
  request.flags |= BIR_ZOOM;
  request.zoomFactor = factor;
}

void CBitmapInfo::RequestRedEyeRect(const RECT& targetRect) {
  request.flags |= BIR_RED_EYE_RECT;
  request.redEyeRect = targetRect;
}

void CBitmapInfo::RequestTextPosition(double centerX, double centerY) {
  request.flags |= BIR_TEXT_POSITION;
  // Writes into request.text, which RequestTextOptions replaces as a whole: called afterwards,
  // that one overwrites this position.
  request.text.dwCenterX = centerX;
  request.text.dwCenterY = centerY;
}

void CBitmapInfo::RequestTextOptions(const BitmapTextRenderOptions& text) {
  request.flags |= BIR_TEXT_OPTIONS;
  request.text = text;
  // Hands the look on to the setting as well, from which new records, Reset and ApplyDefaultText
  // take theirs.
  CRegBitmapTextRenderOptions::Instance().Set(text);
}

void CBitmapInfo::RequestColorPalette(int use, int palette) {
  request.flags |= BIR_COLOR_PALETTE;
  request.colorPalette[0] = use, request.colorPalette[1] = palette;
}

void CBitmapInfo::RequestAutoLevel(const AutoLevelParameters& levels) {
  request.flags |= BIR_AUTO_LEVEL;
  request.autoLevel = levels;
}

void CBitmapInfo::RequestWhiteBalance(int on, COLORREF target) {
  request.flags |= BIR_WHITE_BALANCE;
  request.whiteBalance[0] = on, request.whiteBalance[1] = static_cast<int>(target);
}

void CBitmapInfo::RequestBlurSharp(int on, int amount) {
  request.flags |= BIR_BLUR_SHARP;
  request.blurSharp[0] = on, request.blurSharp[1] = amount;
}

void CBitmapInfo::RequestUndo(int steps) {
  request.flags |= BIR_UNDO;
  request.undoSteps = steps;
}

void CBitmapInfo::RequestRedo(int steps) {
  request.flags |= BIR_REDO;
  request.redoSteps = steps;
}

void CBitmapInfo::RequestAddRedEyeRect(const RECT& pictureRect) {
  request.flags |= BIR_ADD_RED_EYE_RECT;
  request.redEyeRect = pictureRect;
}

void CBitmapInfo::RequestRemoveRedEyeRect(const RECT& pictureRect) {
  request.flags |= BIR_REMOVE_RED_EYE_RECT;
  request.redEyeRect = pictureRect;
}

void CBitmapInfo::RequestCropWithAspect(double left, double right, double top, double bottom, double aspect) {
  request.flags |= BIR_CROP_WITH_ASPECT;
  request.crop[0] = left, request.crop[1] = right, request.crop[2] = top, request.crop[3] = bottom;
  request.crop[4] = aspect;
}

void CBitmapInfo::RequestHsv(int hue, int saturation, int value, int replaceHue) {
  request.flags |= BIR_HSV;
  request.hsv[0] = hue, request.hsv[1] = saturation, request.hsv[2] = value, request.hsv[3] = replaceHue;
}

void CBitmapInfo::RequestRemoveRedEyeList(const std::vector<RECT>& list) {
  request.flags |= BIR_REMOVE_RED_EYE_LIST;
  request.redEyeList = list;
}

void CBitmapInfo::RequestAddRedEyeList(const std::vector<RECT>& list) {
  request.flags |= BIR_ADD_RED_EYE_LIST;
  request.redEyeList = list;
}

void CBitmapInfo::RequestColorTemperature(int value) {
  request.flags |= BIR_COLOR_TEMPERATURE;
  request.colorTemperature = value;
}

void CBitmapInfo::RequestPanoramaScrolling(int on) {
  request.flags |= BIR_PANORAMA_SCROLLING;
  request.panoramaScrolling = on;
}

void CBitmapInfo::ApplyRotation(double delta) {
  // Adds to the present angle: 90 on top of 90 passes 180 to WrapDegrees. Every turn also drops
  // the fixed aspect.
  parameters.rotation = WrapDegrees(parameters.rotation + delta);
  parameters.fixedAspect = 0;
}

void CBitmapInfo::ApplyComment(const char* comment) {
  // Asked before the text is copied, since only a record without a comment takes the default look;
  // changing an existing comment keeps its look. A picture 4000 wide shown 1000 wide gives scale
  // 4, so a height of 180 becomes 720.
  if (parameters.comment[0] == 0 && comment && *comment) {
    const int width = view.pictureWidth, output = view.outputWidth;
    ApplyDefaultText(output > 0 && output < width ? static_cast<double>(width) / output : 1.0);
  }
  CopyText(parameters.comment, comment);
}

void CBitmapInfo::ApplyTextOptions(const BitmapTextRenderOptions& text) {
  // The new look brings a centre of its own; the present one is put back so that the text does not
  // move.
  const double x = parameters.text.dwCenterX, y = parameters.text.dwCenterY;
  parameters.text = text;
  parameters.text.dwCenterX = x;
  parameters.text.dwCenterY = y;
}

bool HsvEqual(const int a[4], const int b[4]) { return std::memcmp(a, b, 4 * sizeof(int)) == 0; }

bool HsvSet(const int hsv[4]) { return hsv[0] || hsv[1] || hsv[2] || hsv[3]; }

bool BrightnessTrafosDiffer(const int a[8], const int b[8]) { return std::memcmp(a, b, 8 * sizeof(int)) != 0; }

namespace {

// Lists the fields that belong to the view and not to the picture. A field of PictureViewState
// that is not listed is taken over by CopyStateFrom and ignored by CopyViewFrom, so a new one
// needs a decision here.
void CopyViewFields(PictureViewState& to, const PictureViewState& v) {
  to.keepAspect = v.keepAspect;
  to.fitToView = v.fitToView;
  to.applyEdits = v.applyEdits;
  to.enlargeSmall = v.enlargeSmall;
  to.mixedFrame = v.mixedFrame;
  to.noRotation = v.noRotation;
  to.zoomActive = v.zoomActive;
  to.zoomFactor = v.zoomFactor;
  to.zoomCentre = v.zoomCentre;
  to.targetWidth = v.targetWidth;
  to.targetHeight = v.targetHeight;
  to.hasBackground = v.hasBackground;
  to.backgroundColor = v.backgroundColor;
  to.outputFlag = v.outputFlag;
  to.noPanorama = v.noPanorama;
  to.decodeForView = v.decodeForView;
}

}  // namespace

void CBitmapInfo::CopyStateFrom(const CBitmapInfo& other) {
  picturePresent = other.picturePresent;
  parameters = other.parameters;
  // The other view is taken over whole, then the listed fields get their old values back.
  // `request` is not copied.
  const PictureViewState keep = view;
  view = other.view;
  CopyViewFields(view, keep);
}

void CBitmapInfo::CopyViewFrom(const CBitmapInfo& other) { CopyViewFields(view, other.view); }

SIZE CBitmapInfo::GetTurnedSize() const {
  const double pw = view.pictureWidth, ph = view.pictureHeight;
  // Without a picture size the turned size noted in the view serves, if there is one.
  if (pw <= 0 || ph <= 0) {
    if (view.rotatedWidth > 0 && view.rotatedHeight > 0) return SIZE{view.rotatedWidth, view.rotatedHeight};
    return SIZE{view.pictureWidth, view.pictureHeight};
  }
  // An upright picture is zoomed whole, a turned one as the turned box of
  // its crop, in the picture's own pixels: the working image may hold a
  // smaller copy while it is fitted.
  if (parameters.rotation == 0 || !view.applyEdits) return SIZE{view.pictureWidth, view.pictureHeight};
  // At least one pixel, so that an empty crop still gives a size.
  const double w = std::max(1.0, pw * (parameters.cropRight - parameters.cropLeft));
  const double h = std::max(1.0, ph * (parameters.cropBottom - parameters.cropTop));
  const double radians = parameters.rotation * 3.14159265358979323846 / 180;
  const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
  // A crop of 400 x 200 turned by 30 degrees gives 346.4 + 100 = 446 wide and 200 + 173.2 = 373
  // high. Rounding also removes the tiny cosine left at 90 degrees, where the sides just change
  // places.
  return SIZE{std::max<LONG>(1, std::lround(w * c + h * s)), std::max<LONG>(1, std::lround(w * s + h * c))};
}
