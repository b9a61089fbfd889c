// The cells and marks of the picture on show, taken once per picture frame
// into the frame's record, and the picture's values published back as
// state afterwards.

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "engine/cells/CVideoEngineParameterStore.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/modes/CVideoEngineState.h"
#include "imaging/record/CBitmapInfo.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"

namespace {

// The requests that change the photo itself, and with it its side file.
constexpr int32_t kPictureEdits[] = {
    CVideoEngine::kTextOptions, CVideoEngine::kHueSaturationValue, CVideoEngine::kAutoLevels,
    CVideoEngine::kBlurSharpen, CVideoEngine::kWhitePoint,         CVideoEngine::kRequestUndo,
    CVideoEngine::kRequestRedo, CVideoEngine::kRequestRotation,     CVideoEngine::kColourStyle,
    CVideoEngine::kColourTemperature,
};

bool IsPictureEdit(int32_t id) {
  return std::find(std::begin(kPictureEdits), std::end(kPictureEdits), id) != std::end(kPictureEdits);
}

}  // namespace

// Stamps an edit with the picture last asked for, which ShowPictureFile and ShowSlideFile set
// before any frame draws it. There is one stamp for all pending edits, so a later edit overwrites
// it; ids outside kPictureEdits leave it alone.
void CVideoEngine::StampEdit(int32_t id) {
  if (!IsPictureEdit(id)) return;
  std::lock_guard<std::mutex> hold(m_markLock);
  m_editsFor = m_askedPicture;
}

// Compares the stamp with the picture this frame draws. An edit stamped a.jpg that is still
// waiting when b.jpg is drawn is thrown away, so it can't end up in b.jpg's record.
void CVideoEngine::DropEditsOfAnotherPicture(const std::string& path) {
  std::string madeFor;
  bool dropped = false;
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    // The swap empties the stamp, so each stamp is judged once. With no stamp, or a matching one,
    // the requests stay in place for ApplyRequests to take.
    madeFor.swap(m_editsFor);
    if (madeFor.empty() || madeFor == path) return;
    // Read before the next line clears the marks. The values behind them may stay, as they are
    // used only while their mark is set.
    dropped = m_tonePending || m_cropPending || m_redEyePending || m_commentPending;
    m_tonePending = m_cropPending = m_redEyePending = m_commentPending = false;
  }
  // A cell is taken as the kind it was written as; a block may be as
  // large as the text options.
  std::vector<unsigned char> block(std::max<size_t>(4096, sizeof(BitmapTextRenderOptions)));
  for (int32_t id : kPictureEdits) {
    int32_t first = 0, second = 0;
    // The take stands left of the ||, so it runs even when something was dropped already. The
    // other way round, short-circuiting would leave the later cells waiting.
    dropped = TakeRequestInt(id, &first) || dropped;
    dropped = TakeRequestPair(id, &first, &second) || dropped;
    dropped = TakeRequestBlob(id, block.data(), block.size()) || dropped;
  }
  if (dropped)
    OutputDebugString(("video engine: edits made on " + madeFor + " were still waiting when " + path +
                       " came on show; they are dropped\n")
                          .c_str());
}

// Moves everything waiting into the frame's record. RenderPictureLayer calls it before rendering,
// with the view already filled in, since the zoom part below depends on zoomActive.
void CVideoEngine::ApplyRequests(CBitmapInfo& r, const std::string& path) {
  DropEditsOfAnotherPicture(path);
  BitmapTextRenderOptions look;
  if (TakeRequestBlob(kTextOptions, &look, sizeof look)) {
    r.RequestTextOptions(look);
    m_updateBits |= kUpdatePicture;
  }
  int32_t hsv[4] = {};
  if (m_store->TakeBlockIntoState(kHueSaturationValue, hsv, sizeof hsv)) {
    LeaveBypass();
    r.RequestHsv(hsv[0], hsv[1], hsv[2], hsv[3]);
  }
  AutoLevelParameters::Block levels = {};
  if (m_store->TakeBlockIntoState(kAutoLevels, levels, sizeof levels)) {
    LeaveBypass();
    r.RequestAutoLevel(AutoLevelParameters::FromBlock(levels));
  }
  int32_t pair[2] = {};
  if (m_store->TakeBlockIntoState(kBlurSharpen, pair, sizeof pair)) {
    LeaveBypass();
    r.RequestBlurSharp(pair[0], pair[1]);
  }
  if (m_store->TakeBlockIntoState(kWhitePoint, pair, sizeof pair)) {
    LeaveBypass();
    r.RequestWhiteBalance(pair[0], static_cast<COLORREF>(pair[1]));
  }
  int32_t value = 0;
  // The number in the cell is not looked at: one request undoes one step.
  if (TakeRequestInt(kRequestUndo, &value)) r.RequestUndo(1);
  if (TakeRequestInt(kRequestRedo, &value)) r.RequestRedo(1);
  r.view.applyEdits = m_bypass ? 0 : 1;
  // The marks are copied under their lock and applied outside it: leaving
  // the bypass takes the edit-mode lock, which the modes hold while they
  // set marks.
  bool tonePending = false;
  int tone[8] = {};
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    // Swapping with false reads and clears the mark in one step under the lock, so a tone set
    // after this waits for the next frame.
    std::swap(tonePending, m_tonePending);
    std::copy(m_tone, m_tone + 8, tone);
  }
  if (tonePending) {
    LeaveBypass();
    r.RequestBrightnessTrafos(tone);
  }
  if (m_resetCropMark.exchange(0)) r.RequestResetCrop();
  int32_t words[2] = {};
  if (TakeRequestPair(kRequestRotation, &words[0], &words[1])) {
    double degrees = 0;
    // The angle travels as the two halves of a double, in memory order. On a little-endian machine
    // 90.0 arrives as the words 0 and 0x40568000; converting them as integers would give nonsense.
    std::memcpy(&degrees, words, sizeof degrees);
    r.RequestRotation(degrees);
    m_updateBits |= kUpdateArrangement | kUpdatePicture;
  }
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    if (m_commentPending) {
      r.RequestComment(m_comment.c_str());
      m_commentPending = false;
    }
  }
  // Works from the record published by an earlier frame; before the first one the drag is taken
  // and has no effect.
  ApplyTextDrag(r);
  if (m_store->TakeBlockIntoState(kColourStyle, pair, sizeof pair)) {
    LeaveBypass();
    r.RequestColorPalette(pair[0], pair[1]);
    m_updateBits |= kUpdatePicture;
  }
  // Without a zoom these marks are not taken and wait for a zoomed frame. RenderPictureLayer later
  // hands the centre read here to ShowZoomedPart as the one asked for.
  if (r.view.zoomActive) {
    int32_t centre[2] = {0, 0};
    if (GetSharedBlob(kSharedCentreOffset, centre, sizeof centre)) r.view.zoomCentre = POINT{centre[0], centre[1]};
    int32_t changed = 0;
    if (GetSharedInt(kSharedZoomChanged, &changed) && changed == 1) {
      r.RequestZoomModeEntered();
      SetSharedInt(kSharedZoomChanged, 0);
    }
    if (m_movedMark.exchange(0)) r.RequestZoomRecompute();
  }
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    if (m_cropPending) {
      const SIZE frame = m_frameSize;
      if (frame.cx > 0 && frame.cy > 0) {
        const double w = frame.cx, h = frame.cy;
        // Frame pixels become fractions of the frame: in a frame 640 wide, edges at 160 and 480
        // give 0.25 and 0.75. Without a frame size the crop is dropped, as the mark is cleared
        // either way.
        r.RequestCrop(m_crop.left / w, m_crop.right / w, m_crop.top / h, m_crop.bottom / h);
      }
      m_cropPending = false;
    }
    if (m_redEyePending) {
      r.RequestRedEyeRect(m_redEyeRect);
      m_redEyePending = false;
    }
  }
  if (m_clearRedEyesMark.exchange(0)) r.RequestClearRedEyes();
  if (m_finaliseMark.exchange(0)) r.RequestWriteIntoFile();
  {
    std::vector<RECT> found;
    {
      std::lock_guard<std::mutex> hold(m_markLock);
      found.swap(m_detectedRedEyes);
      // Eyes of another photo would mark places where this one has none.
      if (m_detectedRedEyesPath != path) found.clear();
      m_detectedRedEyesPath.clear();
    }
    if (!found.empty()) {
      // PublishState turns this 1 into 2 once the picture is rendered. The message is posted, not
      // sent, so the frame doesn't wait for the window's thread.
      WriteStateInt(kAutoRedEye, 1);
      if (HWND main = GetMainWindow()) ::PostMessage(main, kRefreshMessage, kUpdatePicture, 0);
      r.RequestRedEyeDetection(found);
    }
  }
  if (m_store->TakeIntIntoState(kColourTemperature, value)) r.RequestColorTemperature(value);
  const bool panoramaAllowed = engine::ReadEngineSetting("PanoramaViewAllowed", 1) != 0;
  r.view.noPanorama = panoramaAllowed ? 0 : 1;
  if (!panoramaAllowed) return;
  // Taken before the mode is read below, so that check can already see the panorama mode. When
  // panoramas are not allowed, the request stays in its cell.
  if (TakeRequestInt(kPanoramaView, &value)) {
    if (value) SetEditMode(CVideoEngineState::kPanorama);
    r.RequestPanoramaScrolling(value);
  }
  const int mode = GetEditModeId();
  // In the other modes RenderPictureLayer then draws the picture without the pan.
  if (mode != CVideoEngineState::kNormal && mode != CVideoEngineState::kPanorama) r.view.noPanorama = 1;
}

// Runs after the render, and only when there was a picture, so the cells tell what the frame used.
// Each block must keep the element order in which ApplyRequests reads it.
void CVideoEngine::PublishState(const CBitmapInfo& r) {
  const PictureEditParameters& p = r.parameters;
  AutoLevelParameters::Block levels;
  p.autoLevel.ToBlock(levels);
  WriteStateBlob(kAutoLevels, levels, sizeof levels);
  const int32_t hsv[4] = {p.hue, p.saturation, p.value, p.replaceHue};
  WriteStateBlob(kHueSaturationValue, hsv, sizeof hsv);
  WriteStateInt(kColourTemperature, p.colorTemperature);
  const int32_t style[2] = {p.useColorPalette, p.colorPalette};
  WriteStateBlob(kColourStyle, style, sizeof style);
  const int32_t sharpen[2] = {p.doBlurSharp, p.blurSharpAmount};
  WriteStateBlob(kBlurSharpen, sharpen, sizeof sharpen);
  const int32_t white[2] = {p.doWhiteBalance, static_cast<int32_t>(p.whiteBalanceTarget)};
  WriteStateBlob(kWhitePoint, white, sizeof white);
  int32_t redEye = 0;
  if (GetStateInt(kAutoRedEye, &redEye) && redEye == 1) WriteStateInt(kAutoRedEye, 2);
  WriteStateInt(kPanoramaView, p.panoramaScrolling);
  // DrawPictureText and ApplyTextDrag read this copy under the same lock, and treat a null record
  // as no picture published yet.
  std::lock_guard<std::mutex> hold(m_shownLock);
  if (!m_shownRecord) m_shownRecord = std::make_unique<CBitmapInfo>();
  *m_shownRecord = r;
}
