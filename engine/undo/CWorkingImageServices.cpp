/*
 * Turns edit requests on a picture into undo actions and carries undo and redo back to the loaded
 * picture. When recording a request, the old values come from the picture's own parameters and the
 * new ones from the incoming request; each resulting action goes through `Add` into the list of
 * that path. Undo and redo wrap the path and both bitmap records in a `CLoadedBitmap` and leave
 * the rest to the undo manager. Without a manager edits are dropped and undo and redo answer
 * kRvFailed; the calls that need the video engine do nothing, or answer false, while there is
 * none.
 */
#include "engine/undo/CWorkingImageServices.h"

#include <memory>

#include "effects/core/CEffectMask.h"
#include "effects/processor/CVidEffProcessor.h"
#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "engine/undo/CJpxActions.h"
#include "engine/undo/CLoadedBitmap.h"
#include "engine/undo/CTessoUndoManager.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/settings/CRegInt.h"
#include "platform/base/CRT.h"
#include "imaging/record/CBitmapInfo.h"

namespace {

// Hands an action to the picture's list; a finalizer that was only offered
// stays the caller's and goes here.
void Add(const char* path, IRvAction* action) {
  // Callers pass a fresh `new` and keep no pointer, so the action is freed here when there is no
  // history to take it.
  CTessoUndoManager* manager = GetTessoUndoManager();
  if (!manager || !action) {
    delete action;
    return;
  }
  CSimpleTessoDocument document(path);
  manager->Add(&document, action);
  // Relies on the list clearing the pointer when it keeps the action: deleting null does nothing,
  // and an action left over is freed.
  delete action;
}

// `m` indexes both arrays, so the order of the eight values must agree with the `Member` values.
// Each changed value becomes an action of its own: a request that alters gamma and contrast
// records two.
void RecordTone(const char* path, const int before[8], const int now[8]) {
  using Tone = CJpxActionTone;
  for (Tone::Member m : {Tone::kGamma, Tone::kShadows, Tone::kMidtones, Tone::kLights, Tone::kContrast,
                         Tone::kBrightness})
    if (before[m] != now[m]) Add(path, new Tone(m, before[m], now[m]));
  // Colour angle and strength sit side by side at 3 and 4 and are recorded as one pair, even when
  // just one of them changed.
  if (before[3] != now[3] || before[4] != now[4]) Add(path, new CJpxActionColorAngle(before + 3, now + 3));
}

}  // namespace

void CWorkingImageServices::OnPictureFinalised(const char* path) {
  if (CTessoUndoManager* manager = GetTessoUndoManager()) {
    CSimpleTessoDocument document(path);
    manager->ClearFile(&document);
  }
}

// Must run before the request is carried out on `own`: its parameters are read here as the old
// values, and afterwards they would equal the new ones. One request may carry several flags and
// then leaves several actions.
void CWorkingImageServices::RecordRequest(const char* path, const CBitmapInfo& incoming, const CBitmapInfo& own) {
  const PictureEditRequest& q = incoming.request;
  const PictureEditParameters& p = own.parameters;
  if (incoming.HasRotationRequest()) Add(path, new CJpxActionRotation(p.rotation, q.rotationDelta));
  if (incoming.HasFlag(BIR_COLOR_PALETTE)) {
    const int before[2] = {p.useColorPalette, p.colorPalette};
    Add(path, new CJpxActionColorPalette(before, q.colorPalette));
  }
  if (incoming.HasFlag(BIR_HSV)) {
    // The order must match both the `Hsv` members and `q.hsv`, since one index reads all of them.
    // If hue goes from 0 to 40 and the rest stays, a single hue action is recorded.
    const int before[4] = {p.hue, p.saturation, p.value, p.replaceHue};
    using Hsv = CJpxActionHsv;
    for (Hsv::Member m : {Hsv::kReplaceHue, Hsv::kHue, Hsv::kSaturation, Hsv::kValue})
      if (before[m] != q.hsv[m]) Add(path, new Hsv(m, before[m], q.hsv[m]));
  }
  if (incoming.HasFlag(BIR_COLOR_TEMPERATURE))
    Add(path, new CJpxActionColorTemperature(p.colorTemperature, q.colorTemperature));
  if (incoming.HasFlag(BIR_BRIGHTNESS_TRAFOS)) {
    const int before[8] = {p.gamma,         p.brightness,     p.contrast,        p.colorAngle,
                           p.colorStrength, p.gammaOnShadows, p.gammaOnMidtones, p.gammaOnLights};
    RecordTone(path, before, q.brightnessTrafos);
  }
  // Switching the effect off while it is already off changes nothing visible and is not recorded,
  // even if the amount differs.
  if (incoming.HasFlag(BIR_BLUR_SHARP) && (q.blurSharp[0] || p.doBlurSharp)) {
    const int before[2] = {p.doBlurSharp, p.blurSharpAmount};
    Add(path, new CJpxActionBlurSharp(before, q.blurSharp));
  }
  if (incoming.HasFlag(BIR_COMMENT)) Add(path, new CJpxActionCommentText(p.comment, q.comment));
  if (incoming.HasFlag(BIR_TEXT_POSITION)) {
    const double before[2] = {p.text.dwCenterX, p.text.dwCenterY};
    const double now[2] = {q.text.dwCenterX, q.text.dwCenterY};
    Add(path, new CJpxActionTextPos(before, now));
  }
  if (incoming.HasFlag(BIR_TEXT_OPTIONS)) Add(path, new CJpxActionTextOptions(p.text, q.text));
  if (incoming.HasFlag(BIR_AUTO_LEVEL) && q.autoLevel.reserved1 == 0 && q.autoLevel.reserved2 == 0)
    Add(path, new CJpxActionAutoLevel(p.autoLevel, q.autoLevel));
  if (incoming.HasFlag(BIR_WHITE_BALANCE)) {
    const int before[2] = {p.doWhiteBalance, static_cast<int>(p.whiteBalanceTarget)};
    Add(path, new CJpxActionWhiteBalance(before, q.whiteBalance));
  }
}

void CWorkingImageServices::RecordCrop(const char* path, const double now[5], const double before[5]) {
  // The interface passes the new rectangle first, the action takes the old one first; both are
  // `double` arrays, so a mix-up would compile and swap undo with redo.
  Add(path, new CJpxActionRectangle(before, now));
}

void CWorkingImageServices::RecordRedEyeRect(const char* path, const RECT& rect) {
  Add(path, new CJpxActionRedEyeRect(rect));
}

void CWorkingImageServices::RecordRedEyeVector(const char* path, const std::vector<RECT>& rects) {
  Add(path, new CJpxActionRedEyeVector(rects));
}

void CWorkingImageServices::RecordAutoLevel(const char* path, const AutoLevelParameters& now,
                                            const AutoLevelParameters& before) {
  Add(path, new CJpxActionAutoLevel(before, now));
}

int CWorkingImageServices::Undo(const char* path, CBitmapInfo* target, CBitmapInfo* current, int steps) {
  CTessoUndoManager* manager = GetTessoUndoManager();
  if (!manager) return kRvFailed;
  // Carries the loaded records themselves, so the actions can write into the target's request at
  // once; a document with just a path would have its step forwarded to the engine.
  CLoadedBitmap document(path, target, current);
  return manager->Undo(&document, steps);
}

int CWorkingImageServices::Redo(const char* path, CBitmapInfo* target, CBitmapInfo* current, int steps) {
  CTessoUndoManager* manager = GetTessoUndoManager();
  if (!manager) return kRvFailed;
  CLoadedBitmap document(path, target, current);
  return manager->Redo(&document, steps);
}

void CWorkingImageServices::WaitForShownPicture(const char* path) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  // The engine thread itself would only wait for its own next frame.
  if (!engine || !path || CVideoEngineThread::IsEngineThread()) return;
  // Paths are compared without regard to case, as Windows file names are. For another picture than
  // the shown one there is no wait.
  if (_stricmp(engine->GetShownPicture().c_str(), path) == 0) engine->WaitForRender();
}

int CWorkingImageServices::GetDisplayGamma() {
  if (!GetConfigurationManager()) return 0;
  CRegInt gamma("Video", "MasterGamma", 0, 0);
  // Read anew on each call, so a change of the setting shows without a restart.
  gamma.Load();
  return gamma.GetValue();
}

void CWorkingImageServices::RequestUpdate(int level) {
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) {
    engine->AddUpdateRequest(static_cast<DWORD>(level));
    // A picture that finished loading is drawn at the next frame.
    engine->SetRedraw();
  }
}

bool CWorkingImageServices::ProcessBitmap(const CEffectMask& mask, const CEffectParamSet* params, BYTE* bits,
                                          int width, int height, int contextId) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine || !bits || width <= 0 || height <= 0) return false;
  // Three bytes a pixel, each row padded to a multiple of four as in a Windows bitmap: a width of
  // 101 gives 303 bytes, padded to 304, and 10 rows make 3040.
  const int size = ((3 * width + 3) & ~3) * height;
  return engine->GetProcessor().ApplyImmediate(mask, bits, size, width, height, contextId, nullptr, params);
}

void RegisterEngineWorkingImageServices(bool on) {
  // Built at the first call and kept to the end of the program, so switching off merely withdraws
  // the pointer and switching on again registers the same object.
  static CWorkingImageServices services;
  RegisterWorkingImageServices(on ? &services : nullptr);
}
