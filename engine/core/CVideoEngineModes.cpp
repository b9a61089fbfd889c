// The engine's edit modes: the switch, the forwarding of the output
// windows' mouse input with its hand-over to the next mode, and what the
// modes ask of the engine about the picture on show.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "effects/distort/InteractiveEffects.h"
#include "engine/core/CSetupList.h"
#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/core/IEngineWindow.h"
#include "engine/modes/CVE_BypassFX.h"
#include "engine/modes/CVE_HorizonMode.h"
#include "engine/modes/CVE_NormalMode.h"
#include "engine/modes/CVE_PanoramaView.h"
#include "engine/modes/CVE_RectangleCorrectionMode.h"
#include "engine/modes/CVE_RectangleMode.h"
#include "engine/modes/CVE_RedEyeMode.h"
#include "engine/modes/CVE_WhiteBalance.h"
#include "engine/modes/CVE_ZoomMode.h"
#include "foundation/usage/CCRMInt.h"
#include "imaging/record/CBitmapInfo.h"
#include "platform/kernel/Time.h"

namespace {

// Keeps one edit mode current, passes input to it, and carries user edits from the interface to
// the frame. Dispatch runs a call on the current mode and then performs any switch the mode asked
// for, under a recursive lock that SetEditMode takes again. View queries work on a copy of the
// shown record fetched by GetShownRecord. The setters for crop, red eyes, tone and comment store a
// pending value under m_markLock and then ask for a redraw.
constexpr UINT kVideoEngineModesUsageCategory = 21;

}  // namespace

void CVideoEngine::CreateEditModes() {
  m_modes.push_back(std::make_unique<CVE_NormalMode>(this));
  m_modes.push_back(std::make_unique<CVE_BypassFX>(this));
  m_modes.push_back(std::make_unique<CVE_ZoomMode>(this));
  m_modes.push_back(std::make_unique<CVE_HorizonMode>(this));
  m_modes.push_back(std::make_unique<CVE_RedEyeMode>(this));
  m_modes.push_back(std::make_unique<CVE_RectangleMode>(this));
  m_modes.push_back(std::make_unique<CVE_RectangleCorrectionMode>(this));
  m_modes.push_back(std::make_unique<CVE_WhiteBalance>(this));
  m_modes.push_back(std::make_unique<CVE_PanoramaView>(this));
  // The first mode added becomes the current one, without an Enter call, so the normal mode has to
  // stay at the front.
  m_mode = m_modes.front().get();
}

// Returns 1 only for a real switch; asking for the current mode gives 0, just like a refusal. The
// current mode can refuse through Leave, the next one through Enter, and m_mode changes only after
// both agree.
int CVideoEngine::SetEditMode(int id) {
  std::lock_guard<std::recursive_mutex> hold(m_modeLock);
  if (!m_mode || m_mode->GetModeId() == id) return 0;
  if (!m_mode->Leave()) return 0;
  CVideoEngineState* next = GetEditMode(id);
  if (!next || !next->Enter(m_mode)) return 0;
  // This has to be worked out while m_mode is still the old mode. Going from kind 0 to kind 2
  // counts as entering, going from kind 1 to kind 2 does not.
  const bool kindEntered = m_mode->GetKind() == 0 && next->GetKind() != 0;
  m_mode = next;
  // Called after the assignment, so a mode that queries the engine from here already finds itself
  // current.
  if (kindEntered) next->OnKindEntered();
  return 1;
}

int CVideoEngine::GetEditModeId() {
  std::lock_guard<std::recursive_mutex> hold(m_modeLock);
  return m_mode ? m_mode->GetModeId() : 0;
}

// The engine keeps ownership of the returned mode. An unknown id gives null, which SetEditMode
// treats as a refusal.
CVideoEngineState* CVideoEngine::GetEditMode(int id) {
  for (auto& mode : m_modes)
    if (mode->GetModeId() == id) return mode.get();
  return nullptr;
}

// The lock stays held through the call and any switches, so another thread cannot change the mode
// halfway. It is recursive because SetEditMode locks it again, and because a mode may call back
// into the engine.
void CVideoEngine::Dispatch(const std::function<void(CVideoEngineState&)>& call) {
  std::lock_guard<std::recursive_mutex> hold(m_modeLock);
  if (!m_mode) return;
  call(*m_mode);
  // A mode that asks for another more often than there are modes is
  // refused: a pair handing over to each other would never end.
  for (size_t i = 0; m_mode->IsSwitchRequested() && i <= m_modes.size(); ++i) {
    // The wish to redispatch belongs to the old mode, so it must be read before SetEditMode
    // replaces m_mode. When set, the new mode receives the same event again, for example the click
    // that ended the old mode.
    const int redispatch = m_mode->TakeRedispatch();
    const bool switched = SetEditMode(m_mode->GetNextModeId()) != 0;
    m_redraw = 1;
    // A refused switch ends the loop; the request could otherwise be repeated to no effect.
    if (!switched || !redispatch) break;
    call(*m_mode);
  }
}

// Capturing by reference is sound here and in the handlers below, because Dispatch finishes with
// the call before it returns. One event may reach more than one mode.
void CVideoEngine::OnMouseMove(UINT flags, int x, int y) {
  Dispatch([&](CVideoEngineState& mode) { mode.OnMouseMove(flags, x, y); });
}
void CVideoEngine::OnLButtonDown(UINT flags, int x, int y) {
  Dispatch([&](CVideoEngineState& mode) { mode.OnLButtonDown(flags, x, y); });
}
void CVideoEngine::OnLButtonUp(UINT flags, int x, int y) {
  Dispatch([&](CVideoEngineState& mode) { mode.OnLButtonUp(flags, x, y); });
}
void CVideoEngine::OnRButtonDown(UINT flags, int x, int y) {
  // The swirls and the ripple start again wherever the click lands.
  if (InteractiveEffects* interactive = m_interactiveShared.load()) interactive->Restart();
  Dispatch([&](CVideoEngineState& mode) { mode.OnRButtonDown(flags, x, y); });
}
void CVideoEngine::OnRButtonUp(UINT flags, int x, int y) {
  Dispatch([&](CVideoEngineState& mode) { mode.OnRButtonUp(flags, x, y); });
}
void CVideoEngine::OnMouseWheel(UINT flags, int delta, int x, int y) {
  Dispatch([&](CVideoEngineState& mode) { mode.OnMouseWheel(flags, delta, x, y); });
}
void CVideoEngine::OnButtonDblClk(UINT flags, int x, int y) {
  Dispatch([&](CVideoEngineState& mode) { mode.OnButtonDblClk(flags, x, y); });
}

void CVideoEngine::ResetImageArea() {
  m_resetCropMark = 1;
  // The update bits are set before the mode is told and the redraw is requested, so the frame that
  // follows finds them.
  m_updateBits |= kUpdateArrangement | kUpdatePicture;
  Dispatch([](CVideoEngineState& mode) { mode.OnViewReset(); });
  SetRedraw();
}

void CVideoEngine::SetRectangleMode(bool on) {
  if (on) {
    // The correction mode already counts as a rectangle mode, so switching on must not throw the
    // user back to the plain one.
    if (GetEditModeId() == CVideoEngineState::kRectangleCorrection) return;
    SetEditMode(CVideoEngineState::kRectangle);
    static CCRMInt counter(kVideoEngineModesUsageCategory, "SetRectangle", 1);
    // Switching off is limited to the two rectangle modes, so it leaves an unrelated mode such as
    // zoom alone.
    ++counter;
  } else if (IsRectangleMode()) {
    SetEditMode(CVideoEngineState::kNormal);
  }
}

bool CVideoEngine::IsRectangleMode() {
  const int id = GetEditModeId();
  return id == CVideoEngineState::kRectangle || id == CVideoEngineState::kRectangleCorrection;
}

void CVideoEngine::SetRedEyeMode(bool on) {
  // Switching off leads to the normal mode from whatever mode is current, unlike SetRectangleMode,
  // which first checks that its own mode is active.
  SetEditMode(on ? CVideoEngineState::kRedEye : CVideoEngineState::kNormal);
}

void CVideoEngine::SetBypass(bool on) { SetEditMode(on ? CVideoEngineState::kBypass : CVideoEngineState::kNormal); }

void CVideoEngine::LeaveBypass() {
  if (!m_bypass) return;
  // The flag and the picture update depend on a successful switch, so a refusal leaves the bypass
  // flag set.
  if (SetEditMode(CVideoEngineState::kNormal)) {
    m_bypass = 0;
    m_updateBits |= kUpdatePicture;
  }
}

// Holding the mode lock while drawing keeps the mode from being switched between its hint and its
// overlay. The overlay is drawn second and so lies on top.
void CVideoEngine::DrawModeMarks(BYTE* bits, int width, int height, bool hint) {
  std::lock_guard<std::recursive_mutex> hold(m_modeLock);
  if (!m_mode) return;
  BYTE* frame = bits;
  if (hint) m_mode->DrawHint(frame, width, height);
  m_mode->DrawOverlay(frame, width, height);
}

HWND CVideoEngine::GetMainWindow() const {
  IEngineWindow* window = engine::GetWindow();
  return window ? window->GetHandle() : nullptr;
}

bool CVideoEngine::GetZoomState() {
  std::lock_guard<std::recursive_mutex> hold(m_modeLock);
  const int kind = m_mode ? m_mode->GetKind() : 0;
  // Kind 0 clears the memory, kind 2 sets it, and other kinds keep the last answer: 2 then 1
  // reports true, 0 then 1 reports false. The memory changes only when this is called, so a mode
  // passed through between two calls leaves no trace.
  if (kind == 0) {
    m_zoomRemembered = false;
  } else if (kind == 2) {
    m_zoomRemembered = true;
  }
  return m_zoomRemembered;
}

void CVideoEngine::FitZoomToView() {
  SetZoom(false, 1.0);
  const int32_t centre[2] = {0, 0};
  SetSharedBlob(kSharedCentreOffset, centre, sizeof centre);
  SetRedraw();
}

bool CVideoEngine::ZoomToSelection(const RECT& selection) {
  CBitmapInfo record;
  if (!GetShownRecord(record)) return false;
  double scale = 0;
  POINT centre{0, 0};
  // The calculation runs on the local copy, so a selection that gives no usable scale returns
  // before any shared zoom value has changed.
  if (!record.ZoomToSelectionRect(selection, scale, centre) || scale <= 0) return false;
  SetZoom(true, scale);
  const int32_t offset[2] = {centre.x, centre.y};
  SetSharedBlob(kSharedCentreOffset, offset, sizeof offset);
  SetSharedInt(kSharedZoomChanged, 1);
  SetSharedInt(kSharedFitZoom, 0);
  return true;
}

bool CVideoEngine::GetVisiblePercent(double& width, double& height) {
  CBitmapInfo record;
  if (!GetShownRecord(record)) return false;
  const PictureViewState& view = record.view;
  // Without an active zoom or a valid visible rectangle the whole picture counts as visible.
  if (!view.zoomActive || !view.visibleRectValid) {
    width = height = 100;
    return true;
  }
  // The edges are fractions of the picture: 0.25 to 0.75 gives 50 percent.
  width = (view.visibleRight - view.visibleLeft) * 100;
  height = (view.visibleBottom - view.visibleTop) * 100;
  return true;
}

SIZE CVideoEngine::GetAspectBox() {
  const SIZE view = m_frameSize;
  CBitmapInfo record;
  const bool picture = GetShownRecord(record) && record.view.pictureWidth > 0 && record.view.pictureHeight > 0;
  // Keeps the view's width and derives the height, which may exceed the view's. A view 1000 wide
  // becomes 1000 by 750 in mode 4 and 1000 by 1500 in mode 7; fractions are cut off.
  const auto byWidth = [&](double factor) { return SIZE{view.cx, static_cast<LONG>(view.cx * factor)}; };
  switch (m_aspectMode) {
    case 1:
      // The aspect test guards the division. Without a usable picture the method falls through to
      // the view's own size, as it does for modes not listed.
      if (picture && record.view.pictureAspect > 0)
        return SIZE{record.view.pictureWidth, static_cast<LONG>(record.view.pictureWidth / record.view.pictureAspect)};
      break;
    case 3:
      if (picture) return SIZE{record.view.pictureWidth, record.view.pictureHeight};
      break;
    case 4: return byWidth(3.0 / 4);
    case 5: return byWidth(2.0 / 3);
    case 6: return byWidth(4.0 / 3);
    case 7: return byWidth(3.0 / 2);
    case 8: return byWidth(0.7071067811865475);
    case 9: return byWidth(1.4142135623730951);
    default: break;
  }
  return view;
}

int CVideoEngine::AspectModeForCommand(UINT command) {
  // In command order: 4:3 and 3:2 each landscape then portrait, the
  // picture as it is and turned, DIN A4 both ways, the output frame, free.
  static constexpr int kModes[] = {4, 6, 5, 7, 3, 1, 8, 9, 2, 0};
  constexpr UINT kFirst = 35141;
  // The lower bound must be tested first, since the unsigned subtraction below would wrap. Command
  // 35145 has index 4 and gives mode 3; 35151 is one past the table and gives -1.
  if (command < kFirst || command >= kFirst + std::size(kModes)) return -1;
  return kModes[command - kFirst];
}

bool CVideoEngine::SelectAspectByCommand(UINT command) {
  const int mode = AspectModeForCommand(command);
  // A command outside the aspect range changes nothing, and false lets the caller handle it
  // elsewhere.
  if (mode < 0) return false;
  SetAspectMode(mode);
  m_updateBits |= kUpdatePicture;
  SetRedraw();
  return true;
}

// Copies the record under the lock, so callers can calculate at leisure without holding up the
// frame. On failure the caller's record stays untouched.
bool CVideoEngine::GetShownRecord(CBitmapInfo& record) {
  std::lock_guard<std::mutex> hold(m_shownLock);
  if (!m_shownRecord || !m_shownRecord->picturePresent) return false;
  record = *m_shownRecord;
  return true;
}

bool CVideoEngine::GetShownText(std::string& text, BitmapTextRenderOptions& options, DWORD waitMs) {
  // The frame holds the record only while it publishes; a reader on the
  // GUI thread must not wait for a slow frame.
  std::unique_lock<std::mutex> hold(m_shownLock, std::defer_lock);
  // The first attempt comes before any sleep, so waitMs = 0 means a single try. Rounds are
  // counted, not elapsed time, and since Sleep(1) may take longer than a millisecond, the real
  // wait can exceed waitMs.
  for (DWORD waited = 0; !hold.try_lock(); ++waited) {
    if (waited >= waitMs) return false;
    Sleep(1);
  }
  if (!m_shownRecord || !m_shownRecord->picturePresent) return false;
  // The length limit keeps the copy from running on if the comment has no terminator within 259
  // bytes.
  text.assign(m_shownRecord->parameters.comment, strnlen(m_shownRecord->parameters.comment, 259));
  options = m_shownRecord->parameters.text;
  return true;
}

bool CVideoEngine::GetCropFrameInView(RECT& crop) {
  CBitmapInfo record;
  if (!GetShownRecord(record)) return false;
  const PictureViewState& view = record.view;
  if (view.zoomActive) return record.GetCropFrameInTarget(crop) != 0;
  // Fitted, the crop stands centred in the picture's target at its placed
  // size (a crop smaller than the view is not enlarged), and the target is
  // drawn fitted into the frame; a turned crop shows whole, its corners
  // included, and keeps only the upright part in its middle.
  const SIZE frame = m_frameSize;
  if (view.outputWidth <= 0 || view.outputHeight <= 0 || frame.cx <= 0 || frame.cy <= 0) return false;
  // A missing target size is replaced by the frame's, which makes the scale for that axis 1.
  const double tw = view.targetWidth > 0 ? view.targetWidth : frame.cx;
  const double th = view.targetHeight > 0 ? view.targetHeight : frame.cy;
  // The smaller ratio makes the target fit both ways. A target of 800 by 600 in a frame of 1600 by
  // 900 gives min(2, 1.5) = 1.5, so a 400 by 300 crop covers 600 by 450 and its left top corner
  // lies at 500, 225.
  const double scale = std::min(frame.cx / tw, frame.cy / th);
  double wide = 1, high = 1;
  record.GetResultShare(wide, high);
  const LONG w = static_cast<LONG>(view.outputWidth * scale * wide);
  const LONG h = static_cast<LONG>(view.outputHeight * scale * high);
  crop = RECT{(frame.cx - w) / 2, (frame.cy - h) / 2, (frame.cx - w) / 2 + w, (frame.cy - h) / 2 + h};
  return true;
}

void CVideoEngine::SetCropRectangle(const RECT& crop) {
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    m_crop = crop;
    m_cropPending = true;
    // Rectangle, pending flag and the picture they are meant for change together under one lock,
    // so a reader under that lock cannot pair an edit with the wrong picture. The other setters
    // share m_editsFor, so the latest edit names the picture for all that are pending.
    m_editsFor = m_askedPicture;
  }
  SetRedraw();
}

void CVideoEngine::CropToFrame() {
  const SIZE frame = m_frameSize;
  // A frame without a size is ignored, so no empty crop is queued.
  if (frame.cx > 0 && frame.cy > 0) SetCropRectangle(RECT{0, 0, frame.cx, frame.cy});
}

void CVideoEngine::SetManualRedEyeRect(const RECT& rect) {
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    // There is room for one manual rectangle; a second one set before the first is used replaces
    // it.
    m_redEyeRect = rect;
    m_redEyePending = true;
    m_editsFor = m_askedPicture;
  }
  SetRedraw();
}

void CVideoEngine::AddDetectedRedEyes(const std::string& path, const std::vector<RECT>& eyes) {
  if (eyes.empty() || path.empty()) return;
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    // Results for the same path add up over several calls, while a different path discards the
    // earlier ones. They are tied to the path and not to m_editsFor.
    if (m_detectedRedEyesPath != path) m_detectedRedEyes.clear();
    m_detectedRedEyesPath = path;
    m_detectedRedEyes.insert(m_detectedRedEyes.end(), eyes.begin(), eyes.end());
  }
  SetRedraw();
}

void CVideoEngine::RotatePicture(double degrees) {
  int32_t words[2];
  static_assert(sizeof words == sizeof degrees);
  // The request carries two 32-bit words, so the double's bytes are split unchanged over them. The
  // receiver has to join them in the same order.
  std::memcpy(words, &degrees, sizeof degrees);
  PostRequestPair(kRequestRotation, words[0], words[1]);
  SetRedraw();
}

bool CVideoEngine::GetShownRotation(double& degrees) {
  CBitmapInfo record;
  if (!GetShownRecord(record)) return false;
  degrees = record.parameters.rotation;
  return true;
}

void CVideoEngine::GetToneValues(int32_t values[8]) {
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    // Pending values win over the shown record, so a second edit made before the next frame builds
    // on the first instead of undoing it.
    if (m_tonePending) {
      std::copy(m_tone, m_tone + 8, values);
      return;
    }
  }
  std::fill(values, values + 8, 0);
  CBitmapInfo record;
  if (!GetShownRecord(record)) return;
  const PictureEditParameters& p = record.parameters;
  // This order is the index layout that SetToneValues and SetColorCorrection rely on; angle and
  // strength are at 3 and 4.
  const int32_t shown[8] = {p.gamma, p.brightness, p.contrast, p.colorAngle, p.colorStrength,
                            p.gammaOnShadows, p.gammaOnMidtones, p.gammaOnLights};
  std::copy(shown, shown + 8, values);
}

void CVideoEngine::SetToneValues(const int32_t values[8]) {
  int32_t tone[8];
  // Must run before m_markLock is taken below: GetToneValues locks the same non-recursive mutex.
  GetToneValues(tone);
  // Indexes 3 and 4 of the input are ignored, so moving a tone control keeps the colour correction
  // set through SetColorCorrection.
  for (int i : {0, 1, 2, 5, 6, 7}) tone[i] = values[i];
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    std::copy(tone, tone + 8, m_tone);
    m_tonePending = true;
    m_editsFor = m_askedPicture;
  }
  SetRedraw();
}

void CVideoEngine::SetColorCorrection(int32_t angle, int32_t strength) {
  int32_t tone[8];
  GetToneValues(tone);
  // The counterpart of SetToneValues: only the colour pair changes and the six tone values are
  // carried over.
  tone[3] = angle, tone[4] = strength;
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    std::copy(tone, tone + 8, m_tone);
    m_tonePending = true;
    m_editsFor = m_askedPicture;
  }
  SetRedraw();
}

void CVideoEngine::SetCommentText(const char* text) {
  {
    std::lock_guard<std::mutex> hold(m_markLock);
    // A null pointer clears the comment, and that is still a pending edit.
    m_comment = text ? text : "";
    // Text is cut by bytes: 300 are reduced to the first 255.
    if (m_comment.size() > 255) m_comment.resize(255);
    m_commentPending = true;
    m_editsFor = m_askedPicture;
  }
  m_updateBits |= kUpdateArrangement;
  SetRedraw();
}

// The sign of the stored speed comes from the direction alone: a speed of -5 gives 5 with
// direction 1 and -5 with direction 0. Switching off stores 0.
void CVideoEngine::StartPanoramaScroll(bool on, int direction, int speed) {
  // Direction 1 scrolls right, 0 left; the magnitude is the speed.
  m_panoramaSpeed = on ? (direction ? std::abs(speed) : -std::abs(speed)) : 0;
  {
    std::lock_guard<std::mutex> hold(m_panoramaLock);
    m_panoramaPan.SetManual(on ? 1 : 0, direction, speed);
  }
  SetRedraw();
}

void CVideoEngine::ScrollPanorama(int pixels) {
  {
    std::lock_guard<std::mutex> hold(m_panoramaLock);
    // The move is relative to the current position, so repeated calls add up.
    m_panoramaPan.Offset(pixels);
  }
  SetRedraw();
}

int CVideoEngine::GetPanoramaPosition() {
  std::lock_guard<std::mutex> hold(m_panoramaLock);
  // Zero is also the answer when no panorama is on show, so it does not prove that one stands at
  // its start.
  return m_panoramaShown ? m_panoramaPan.GetPosition() : 0;
}
