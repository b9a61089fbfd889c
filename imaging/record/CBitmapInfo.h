#pragma once
// The record that travels with every picture shown or edited: its lasting
// edit parameters (the values its edit side file stores), the view state of
// the last render, and the edit request that an edit wants applied. The
// working image applies requests to the parameters; the rendering engine
// fills a fresh record per frame. A record belongs to one thread at a time.

#include <vector>

#include "imaging/record/BitmapTextRenderOptions.h"
#include "platform/base/WinTypes.h"

class CJpxFile;

struct AutoLevelParameters {
  int reserved1 = 0;  // not stored; 0 for an auto-level change to be undoable
  int reserved2 = 0;
  int useAutoContrast = 0;
  int contrastMin = 0;
  int contrastMax = 0;
  int useAutoLevel = 0;
  int blueMin = 0;
  int blueMax = 0;
  int greenMin = 0;
  int greenMax = 0;
  int redMin = 0;
  int redMax = 0;

  // The values a reset gives: limits 0 and 255, both switches off.
  static AutoLevelParameters ResetDefaults();

  // The twelve integers, in the order above, in which the values cross the
  // engine's request and state messages: the one place that knows it.
  static constexpr int kBlockSize = 12;
  using Block = int32_t[kBlockSize];
  void ToBlock(Block& block) const;
  static AutoLevelParameters FromBlock(const Block& block);
};

struct PictureEditParameters {
  // Crop edges relative to the picture, stored left, right, top, bottom.
  double cropLeft = 0;
  double cropRight = 1.0;
  double cropTop = 0;
  double cropBottom = 1.0;
  // Degrees, kept in [0, 360).
  double rotation = 0;
  // Width:height the crop keeps; 0 = free.
  double fixedAspect = 0;
  int gamma = 0;
  int brightness = 0;
  int contrast = 0;
  int colorAngle = 0;
  int colorStrength = 0;
  int gammaOnShadows = 0;
  int gammaOnMidtones = 0;
  int gammaOnLights = 0;
  char comment[260] = {};
  BitmapTextRenderOptions text;
  double zoomFactor = 1.0;
  int useColorPalette = 0;
  int colorPalette = 0;  // 1 black and white, 2 sepia
  AutoLevelParameters autoLevel;
  int doWhiteBalance = 0;
  COLORREF whiteBalanceTarget = 0;
  int doBlurSharp = 0;
  int blurSharpAmount = 0;
  int hue = 0;
  int saturation = 0;
  int value = 0;
  int replaceHue = 0;
  int colorTemperature = 0;
  // 0 off; 1 and 2 the two panorama views.
  int panoramaScrolling = 0;

  // The reset values; panoramaScrolling keeps its value.
  void Reset();
};

struct PictureViewState {
  // State: what loading and fitting found.
  int pictureWidth = 0, pictureHeight = 0;  // the file's full size
  int rotatedWidth = 0, rotatedHeight = 0;
  int outputWidth = 0, outputHeight = 0;  // the current image; 0 = not known
  double drawScale = 0;
  double pictureAspect = 0;  // width over height
  int loadedWithoutProcessing = 0;
  POINT drawOrigin{0, 0};
  // Visible part while zoomed, relative to the picture.
  double visibleLeft = 0, visibleRight = 0, visibleTop = 0, visibleBottom = 0;
  double visibleAspect = 0;
  int visibleRectValid = 0;
  int infoChanged = 0;
  // View: how the caller wants the picture prepared.
  BYTE keepAspect = 1;
  BYTE fitToView = 0;
  BYTE applyEdits = 1;
  BYTE enlargeSmall = 0;
  BYTE mixedFrame = 0;
  BYTE noRotation = 0;
  BYTE zoomActive = 0;
  double zoomFactor = 0;
  POINT zoomCentre{0, 0};
  int targetWidth = 0, targetHeight = 0;  // the view size
  int hasBackground = 0;
  COLORREF backgroundColor = 0;
  int outputFlag = 0;  // the picture is shown fitted to the view's height
  int noPanorama = 0;
  // The pixels may be decoded reduced, as long as the view still gets every
  // pixel it shows (a fitted, unzoomed view).
  BYTE decodeForView = 0;
};

// Request flags.
enum : unsigned {
  BIR_CROP = 0x1,
  BIR_RENAME = 0x2,
  BIR_BRIGHTNESS_TRAFOS = 0x4,
  BIR_COMMENT = 0x8,
  BIR_RESET_CROP = 0x10,
  BIR_ZOOM = 0x20,
  BIR_CLEAR_RED_EYES = 0x40,
  BIR_RED_EYE_RECT = 0x80,
  BIR_WRITE_INTO_FILE = 0x100,
  BIR_ZOOM_RECOMPUTE = 0x200,
  BIR_RELOAD = 0x400,
  BIR_TEXT_POSITION = 0x800,
  BIR_TEXT_OPTIONS = 0x1000,
  BIR_ZOOM_HINT = 0x2000,
  BIR_ZOOM_MODE_ENTERED = 0x4000,
  BIR_COLOR_PALETTE = 0x8000,
  BIR_AUTO_LEVEL = 0x10000,
  BIR_WHITE_BALANCE = 0x20000,
  BIR_BLUR_SHARP = 0x40000,
  BIR_UNDO = 0x80000,
  BIR_REDO = 0x100000,
  BIR_ADD_RED_EYE_RECT = 0x200000,
  BIR_REMOVE_RED_EYE_RECT = 0x400000,
  BIR_CROP_WITH_ASPECT = 0x800000,
  BIR_HSV = 0x1000000,
  BIR_RED_EYE_DETECTION = 0x2000000,
  BIR_REMOVE_RED_EYE_LIST = 0x4000000,
  BIR_ADD_RED_EYE_LIST = 0x8000000,
  BIR_COLOR_TEMPERATURE = 0x10000000,
  BIR_PANORAMA_SCROLLING = 0x20000000,
};

struct PictureEditRequest {
  unsigned flags = 0;
  int saveNow = 0;
  int fromQueue = 0;
  char newFileName[260] = {};
  // gamma, brightness, contrast, colorAngle, colorStrength, gammaOnShadows,
  // gammaOnMidtones, gammaOnLights.
  int brightnessTrafos[8] = {};
  // cropLeft, cropRight, cropTop, cropBottom, fixedAspect.
  double crop[5] = {};
  double rotationDelta = 0;
  char comment[260] = {};
  BitmapTextRenderOptions text;
  double zoomFactor = 0;
  RECT redEyeRect{0, 0, 0, 0};
  int colorPalette[2] = {};  // useColorPalette, colorPalette
  AutoLevelParameters autoLevel;
  int whiteBalance[2] = {};  // doWhiteBalance, whiteBalanceTarget
  int blurSharp[2] = {};     // doBlurSharp, blurSharpAmount
  int undoSteps = 0;
  int redoSteps = 0;
  int hsv[4] = {};  // hue, saturation, value, replaceHue
  std::vector<RECT> redEyeList;
  int colorTemperature = 0;
  int panoramaScrolling = 0;
};

class CBitmapInfo {
 public:
  // The text look starts as the process-wide default look.
  CBitmapInfo();
  virtual ~CBitmapInfo();
  CBitmapInfo(const CBitmapInfo&) = default;
  CBitmapInfo& operator=(const CBitmapInfo&) = default;

  // Tests.
  // 1 when nothing would have to be stored in the side file: no edit and
  // no panorama view.
  int IsUnedited() const;
  // 1 when an edit changes what the picture shows (the panorama view does
  // not).
  int HasPictureEdits() const;
  int HasRequest() const { return request.flags != 0 || request.rotationDelta != 0; }
  int HasRotationRequest() const { return request.rotationDelta != 0; }
  int HasFlag(unsigned flag) const { return (request.flags & flag) != 0; }
  int GetSaveNow() const { return request.saveNow; }
  void GetRequest(PictureEditRequest& out) const { out = request; }
  void SetRequest(const PictureEditRequest& in) { request = in; }
  // Appends the request's red-eye rectangles; 0 when it holds none.
  int CopyRedEyeListTo(std::vector<RECT>& list) const;
  // The default look with its font height times `scale`.
  void ApplyDefaultText(double scale);

  // Request setters: each sets its flag and values and clears nothing else.
  void RequestCrop(double left, double right, double top, double bottom);
  void RequestRename(const char* newName);
  void ClearRename();
  void RequestBrightnessTrafos(const int values[8]);
  void RequestComment(const char* comment);
  void RequestResetCrop() { request.flags |= BIR_RESET_CROP; }
  void RequestZoom(double factor);
  void RequestClearRedEyes() { request.flags |= BIR_CLEAR_RED_EYES; }
  void RequestRedEyeRect(const RECT& targetRect);
  void RequestWriteIntoFile() { request.flags |= BIR_WRITE_INTO_FILE; }
  void RequestZoomRecompute() { request.flags |= BIR_ZOOM_RECOMPUTE; }
  void RequestReload() { request.flags |= BIR_RELOAD; }
  void RequestTextPosition(double centerX, double centerY);
  // Also becomes the process-wide default look at once.
  void RequestTextOptions(const BitmapTextRenderOptions& text);
  void RequestZoomHint() { request.flags |= BIR_ZOOM_HINT; }
  void RequestZoomModeEntered() { request.flags |= BIR_ZOOM_MODE_ENTERED; }
  void RequestColorPalette(int use, int palette);
  void RequestAutoLevel(const AutoLevelParameters& levels);
  void RequestWhiteBalance(int on, COLORREF target);
  void RequestBlurSharp(int on, int amount);
  void RequestUndo(int steps);
  void RequestRedo(int steps);
  void RequestAddRedEyeRect(const RECT& pictureRect);
  void RequestRemoveRedEyeRect(const RECT& pictureRect);
  void RequestCropWithAspect(double left, double right, double top, double bottom, double aspect);
  void RequestHsv(int hue, int saturation, int value, int replaceHue);
  // The eyes the automatic removal found: added as one undoable step.
  void RequestRedEyeDetection(const std::vector<RECT>& found) {
    request.flags |= BIR_RED_EYE_DETECTION;
    request.redEyeList = found;
  }
  void RequestRemoveRedEyeList(const std::vector<RECT>& list);
  void RequestAddRedEyeList(const std::vector<RECT>& list);
  void RequestColorTemperature(int value);
  void RequestPanoramaScrolling(int on);
  void RequestRotation(double degrees) { request.rotationDelta = degrees; }
  void RequestSave() { request.saveNow = 1; }
  void MarkFromQueue() { request.fromQueue = 1; }

  // Applying a request to the parameters, as the working image does.
  // rotation += delta, brought into [0, 360); the fixed aspect is dropped.
  void ApplyRotation(double delta);
  // The first comment takes the default look scaled to the picture.
  void ApplyComment(const char* comment);
  // The look is replaced; the text keeps its place.
  void ApplyTextOptions(const BitmapTextRenderOptions& text);

  // The loaded flag, the edit parameters and the state the working image
  // found, from `other`; the view fields stay.
  void CopyStateFrom(const CBitmapInfo& other);
  // The view fields only.
  void CopyViewFrom(const CBitmapInfo& other);

  // Side file: 1 once the parameters were moved.
  int SaveToSideFile(CJpxFile& file) const;
  int LoadFromSideFile(CJpxFile& file);

  // Geometry; each answers 0 while no picture is present.
  // Selection edges relative to the target to a crop relative to the
  // picture (clamped to 0..1), with the selection's pixel aspect.
  int SelectionToCrop(double left, double right, double top, double bottom, double crop[4], double& aspect) const;
  int SelectionToPictureRect(const RECT& selection, RECT& pictureRect) const;
  int ZoomToSelectionRect(const RECT& selection, double& scale, POINT& centre) const;
  int ZoomToCrop(int width, int height, double& scale, POINT& centre) const;
  int GetResultRects(RECT& source, RECT& result, RECT& frame) const;
  int GetCropFrameInTarget(RECT& frame) const;
  // The share of the turned crop's bounding box, as a fitted view shows it,
  // that the crop's upright result takes in width and height: 1 and 1 for
  // an upright crop.
  int GetResultShare(double& wide, double& high) const;
  // The picture's size as turned (its full size while the turn is not
  // known): the size a zoom factor scales.
  SIZE GetTurnedSize() const;

  int picturePresent = 0;
  // The picture queue loads the next picture at once instead of showing its
  // preview first (a crossfade needs both pictures whole).
  int synchronousLoad = 0;
  // When the engine must render again for a slideshow (milliseconds of the
  // system clock), 0 for none.
  DWORD nextCallTime = 0;
  PictureEditParameters parameters;
  PictureViewState view;
  PictureEditRequest request;
};

// The comparisons the engine and the working image use.
bool HsvEqual(const int a[4], const int b[4]);
bool HsvSet(const int hsv[4]);
bool BrightnessTrafosDiffer(const int a[8], const int b[8]);
