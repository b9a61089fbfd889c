/*
 * Reads the state of the shown picture from the engine and passes it to listeners, sorted into
 * groups such as gamma, undo or panorama. OnVideoRefresh runs the group methods one after another,
 * and each can also run by itself because it fetches the engine anew. Apart from the destructive
 * mode, a group without listeners returns before anything is read. Most methods also return
 * without a call when their state can't be read, so the listeners then keep what they showed last.
 */
#include "engine/executor/CPhotoFXRefreshManager.h"

#include <cstdio>
#include <string>

#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/modes/CVideoEngineState.h"
#include "engine/undo/CTessoUndoManager.h"
#include "engine/undo/IRvDocument.h"
#include "foundation/text/ProgramText.h"
#include "imaging/record/CBitmapInfo.h"

namespace {

constexpr UINT kNoUndoText = 62777;
constexpr UINT kNoRedoText = 62793;
constexpr UINT kVisibleClipText = 62297;

// One side of the history: its count and the texts of its next step.
struct HistorySide {
  // A count of 0 means that there is no step, and text then holds the phrase to show in its place.
  // Otherwise text joins action and detail for display, while the other strings hold the parts
  // singly.
  int count = 0;
  std::string text, action, second, detail;
};

// Both counts come from one call and the wanted one is picked. If that call fails the count stays
// 0, and the side reads as an empty history.
HistorySide ReadSide(CTessoUndoManager& manager, const IRvDocument& document, bool undo) {
  HistorySide side;
  int undoCount = 0, redoCount = 0;
  if (manager.GetCounts(&document, &undoCount, &redoCount) == kRvDone) side.count = undo ? undoCount : redoCount;
  if (side.count < 1) {
    // Turns a negative count into 0 as well, so listeners never get one below zero.
    side.count = 0;
    side.text = undo ? ProgramText(kNoUndoText, "-- No \"undo\" available --").GetString()
                     : ProgramText(kNoRedoText, "-- No restore possible --").GetString();
    return side;
  }
  const char *name = nullptr, *description = nullptr, *value = nullptr;
  // The last argument picks the direction, 0 for undo and 1 for redo. If the texts can't be had,
  // the count stays and the strings are empty.
  if (manager.GetTexts(&document, &name, &description, &value, undo ? 0 : 1) != kRvDone) return side;
  // A std::string must not be made from a null pointer, so a missing name becomes an empty text.
  side.text = side.action = name ? name : "";
  side.second = description ? description : "";
  if (value && *value) {
    side.detail = value;
    // Name "Gamma" with value "1.2" gives "Gamma[ 1.2 ]"; without a value the name stands alone.
    side.text += "[ " + side.detail + " ]";
  }
  return side;
}

}  // namespace

// Keeps a function that finds the engine, not the engine itself, so each refresh works with the
// one that exists at that moment.
CPhotoFXRefreshManager::CPhotoFXRefreshManager(std::function<CVideoEngine*()> engine) : m_engine(std::move(engine)) {}

CPhotoFXRefreshManager::~CPhotoFXRefreshManager() = default;

// Calling an empty std::function throws, so a manager made without one answers null like one whose
// engine is gone.
CVideoEngine* CPhotoFXRefreshManager::Engine() { return m_engine ? m_engine() : nullptr; }

// The argument is not used; any refresh sends all groups below. The destructive mode is not among
// them, because its value comes from the caller and not from the engine.
void CPhotoFXRefreshManager::OnVideoRefresh(int) {
  if (!Engine()) return;
  FireBitmapText();
  FireGamma();
  FireAutoLevel();
  FireColorPalette();
  FireWhiteBalance();
  FireBlurSharp();
  FireRedEye();
  FireUndo();
  FireRectangle();
  FireColorTemperature();
  FireHueSaturation();
  FirePanorama();
}

// 4000, 3000 and 50 give "4000 x 3000  -  Visible clip:  50%" with the built-in text. The
// percentage is rounded to a whole number and padded to three places, hence the second blank after
// the colon.
std::string CPhotoFXRefreshManager::SizeText(int width, int height, double visiblePercent) {
  char size[64], percent[32];
  std::snprintf(size, sizeof size, "%i x %i", width, height);
  std::snprintf(percent, sizeof percent, "%3.0lf%%", visiblePercent);
  return std::string(size) + "  -  " + ProgramText(kVisibleClipText, "Visible clip").GetString() + ": " + percent;
}

void CPhotoFXRefreshManager::FireBitmapText() {
  // Nothing is read for a group nobody shows.
  if (m_bitmapText.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  if (!engine) return;
  std::string text;
  BitmapTextRenderOptions options;
  // A record held too long leaves the text empty for this pass.
  if (!engine->GetShownText(text, options, kTextWaitMs)) text.clear();
  const int shown = engine->IsCommentEditing() ? 1 : 0;
  // The pointer leads into the local string and is good only during the call; a listener that
  // needs the text later must copy it.
  m_bitmapText.ForEachLocked([&](IRefreshPhotoFX_BitmapText* l) { l->RefreshBitmapText(text.c_str(), options, shown); });
}

void CPhotoFXRefreshManager::FireGamma() {
  if (m_gamma.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  CBitmapInfo record;
  // Fills a local record, and the listeners are given values from that. With no engine or no
  // record the group is not called at all; auto level, palette and white balance follow the same
  // pattern.
  if (!engine || !engine->GetShownRecord(record)) return;
  const PictureEditParameters& p = record.parameters;
  m_gamma.ForEachLocked([&](IRefreshPhotoFX_Gamma* l) {
    l->RefreshGamma(p.gamma, p.brightness, p.contrast, p.colorAngle, p.colorStrength, p.gammaOnShadows,
                    p.gammaOnMidtones, p.gammaOnLights);
  });
}

void CPhotoFXRefreshManager::FireAutoLevel() {
  if (m_autoLevel.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  CBitmapInfo record;
  if (!engine || !engine->GetShownRecord(record)) return;
  m_autoLevel.ForEachLocked([&](IRefreshPhotoFX_AutoLevel* l) { l->RefreshAutoLevel(record.parameters.autoLevel); });
}

void CPhotoFXRefreshManager::FireColorPalette() {
  if (m_colorPalette.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  CBitmapInfo record;
  if (!engine || !engine->GetShownRecord(record)) return;
  const PictureEditParameters& p = record.parameters;
  m_colorPalette.ForEachLocked(
      [&](IRefreshPhotoFX_ColorPalette* l) { l->RefreshColorPalette(p.useColorPalette, p.colorPalette); });
}

void CPhotoFXRefreshManager::FireWhiteBalance() {
  if (m_whiteBalance.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  CBitmapInfo record;
  if (!engine || !engine->GetShownRecord(record)) return;
  const PictureEditParameters& p = record.parameters;
  m_whiteBalance.ForEachLocked(
      [&](IRefreshPhotoFX_WhiteBalance* l) { l->RefreshWhiteBalance(p.doWhiteBalance, p.whiteBalanceTarget); });
}

void CPhotoFXRefreshManager::FireBlurSharp() {
  if (m_blurSharp.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  int32_t sharpen[2] = {};
  // The size passed must fit the array: two 32-bit values, handed on in the order they are stored.
  if (!engine || !engine->GetStateBlob(CVideoEngine::kBlurSharpen, sharpen, sizeof sharpen)) return;
  m_blurSharp.ForEachLocked([&](IRefreshPhotoFX_BlurSharp* l) { l->RefreshBlurSharp(sharpen[0], sharpen[1]); });
}

void CPhotoFXRefreshManager::FireRedEye() {
  if (m_redEye.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  if (!engine) return;
  const int current = engine->GetEditModeId() == CVideoEngineState::kRedEye ? 1 : 0;
  int32_t state = 0;
  // The result is not tested; state starts at 0, so listeners are called in any case.
  engine->GetStateInt(CVideoEngine::kAutoRedEye, &state);
  // The two passes make sure that all listeners know the edit mode before the first one hears of
  // the automatic state.
  m_redEye.ForEachLocked([&](IRefreshPhotoFX_RedEye* l) { l->RefreshRedEyeMode(current, 0, 0); });
  m_redEye.ForEachLocked([&](IRefreshPhotoFX_RedEye* l) { l->RefreshAutoRedEye(state); });
}

void CPhotoFXRefreshManager::FireUndo() {
  if (m_undo.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  CTessoUndoManager* manager = GetTessoUndoManager();
  if (!engine || !manager) return;
  // The history is looked up by the shown picture, so the counts and texts below belong to that
  // picture alone.
  const CSimpleTessoDocument document(engine->GetShownPicture().c_str());
  // Both sides are read before the first listener is called, so a listener's reaction can't alter
  // the texts sent in this pass.
  const HistorySide undo = ReadSide(*manager, document, true);
  const HistorySide redo = ReadSide(*manager, document, false);
  const int bypass = engine->IsBypassed() ? 1 : 0;
  m_undo.ForEachLocked([&](IRefreshPhotoFX_Undo* l) { l->RefreshBypass(bypass); });
  m_undo.ForEachLocked([&](IRefreshPhotoFX_Undo* l) {
    l->RefreshUndo(undo.count, undo.text.c_str(), undo.action.c_str(), undo.second.c_str(), undo.detail.c_str());
  });
  m_undo.ForEachLocked([&](IRefreshPhotoFX_Undo* l) {
    l->RefreshRedo(redo.count, redo.text.c_str(), redo.action.c_str(), redo.second.c_str(), redo.detail.c_str());
  });
}

void CPhotoFXRefreshManager::FireRectangle() {
  if (m_rectangle.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  if (!engine) return;
  const int mode = engine->GetEditModeId();
  const int cropTool = mode == CVideoEngineState::kRectangle || mode == CVideoEngineState::kRectangleCorrection;
  // 0 tells the listeners that the aspect ratio is free; the engine's aspect mode counts only
  // while it is constrained.
  const int aspect = engine->IsAspectConstrained() ? engine->GetAspectMode() : 0;
  double rotation = 0;
  engine->GetShownRotation(rotation);
  const int horizon = mode == CVideoEngineState::kHorizon ? 1 : 0;
  m_rectangle.ForEachLocked([&](IRefreshPhotoFX_Rectangle* l) { l->RefreshCropTool(cropTool, aspect); });
  m_rectangle.ForEachLocked([&](IRefreshPhotoFX_Rectangle* l) { l->RefreshRotation(rotation, horizon); });
  CBitmapInfo record;
  // The tool and the rotation have already gone out above, as they don't depend on a picture; the
  // size needs one and its record.
  if (engine->GetShownPicture().empty() || !engine->GetShownRecord(record)) return;
  const PictureViewState& view = record.view;
  const PictureEditParameters& p = record.parameters;
  // Start values for the case that the engine sets nothing: 100 by 100 makes 100 percent.
  double visibleWidth = 100, visibleHeight = 100;
  engine->GetVisiblePercent(visibleWidth, visibleHeight);
  // Two percentages multiplied and divided by 100 give the share of the area: half the width and
  // half the height show 25 percent. The text uses the picture's unrotated size, while the numbers
  // sent below use the rotated one.
  const std::string size = SizeText(view.pictureWidth, view.pictureHeight, visibleWidth * visibleHeight / 100);
  m_rectangle.ForEachLocked([&](IRefreshPhotoFX_Rectangle* l) {
    l->RefreshPictureSize(view.rotatedWidth, view.rotatedHeight, static_cast<int>(p.cropLeft),
                          static_cast<int>(p.cropRight), static_cast<int>(p.cropTop), static_cast<int>(p.cropBottom),
                          size.c_str());
  });
}

void CPhotoFXRefreshManager::FireColorTemperature() {
  if (m_colorTemperature.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  int32_t value = 0;
  // Unlike the other groups, this one calls its listeners even without an engine, and they then
  // get 0.
  if (engine) engine->GetStateInt(CVideoEngine::kColourTemperature, &value);
  m_colorTemperature.ForEachLocked([&](IRefreshPhotoFX_ColorTemperature* l) { l->RefreshColorTemperature(value); });
}

void CPhotoFXRefreshManager::FireHueSaturation() {
  if (m_hueSaturation.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  int32_t hsv[4] = {};
  // The four values are hue, saturation, value and replace hue, in that order. The calls below
  // send the last before the third, so the index has to be watched when one of them is changed.
  if (!engine || !engine->GetStateBlob(CVideoEngine::kHueSaturationValue, hsv, sizeof hsv)) return;
  m_hueSaturation.ForEachLocked([&](IRefreshPhotoFX_HueSaturation* l) { l->RefreshHue(hsv[0]); });
  m_hueSaturation.ForEachLocked([&](IRefreshPhotoFX_HueSaturation* l) { l->RefreshSaturation(hsv[1]); });
  m_hueSaturation.ForEachLocked([&](IRefreshPhotoFX_HueSaturation* l) { l->RefreshReplaceHue(hsv[3]); });
  m_hueSaturation.ForEachLocked([&](IRefreshPhotoFX_HueSaturation* l) { l->RefreshValue(hsv[2]); });
}

void CPhotoFXRefreshManager::FirePanorama() {
  if (m_panorama.IsEmpty()) return;
  CVideoEngine* engine = Engine();
  if (!engine) return;
  const EngineServices& services = engine::GetServices();
  // Without a settings service, or when the setting is absent and its default of 1 applies, the
  // panorama view counts as allowed.
  const bool allowed = !services.readSetting || services.readSetting("VideoEngine", "PanoramaViewAllowed", 1) != 0;
  if (!allowed) {
    // When it is not allowed, the listeners hear only that; the enabled and view states are not
    // sent.
    m_panorama.ForEachLocked([](IRefreshPhotoFX_Panorama* l) { l->RefreshPanoramaAvailable(0); });
    return;
  }
  m_panorama.ForEachLocked([](IRefreshPhotoFX_Panorama* l) { l->RefreshPanoramaEnabled(1); });
  m_panorama.ForEachLocked([](IRefreshPhotoFX_Panorama* l) { l->RefreshPanoramaAvailable(1); });
  int32_t view = 0;
  // The view is sent only if the engine could tell it, and any value other than 0 goes out as 1.
  if (engine->GetStateInt(CVideoEngine::kPanoramaView, &view))
    m_panorama.ForEachLocked([&](IRefreshPhotoFX_Panorama* l) { l->RefreshPanoramaView(view != 0 ? 1 : 0); });
}

// Passes on the caller's value and reads no engine state, so it works without an engine too.
void CPhotoFXRefreshManager::FireDestructiveMode(int on) {
  m_destructiveMode.ForEachLocked([&](IRefreshPhotoFX_DestructiveMode* l) { l->RefreshDestructiveMode(on); });
}
