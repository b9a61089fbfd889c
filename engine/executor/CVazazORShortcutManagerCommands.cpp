// The executor's commands: each reads the value of the picture on show,
// changes it, hands it to the engine, shows it and counts the use.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/CVideoEngine.h"
#include "engine/core/EngineServices.h"
#include "engine/core/IEngineWindow.h"
#include "engine/executor/CBitmapTextOptionsDlg.h"
#include "engine/executor/CJpxToAllDlg.h"
#include "engine/executor/CRedEyeAutoRemoval.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/modes/CVideoEngineState.h"
#include "engine/undo/CFinalizeAction.h"
#include "engine/undo/CTessoUndoManager.h"
#include "engine/undo/IRvDocument.h"
#include "browser/lists/CFilesListbox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/settings/CRegBoolListenable.h"
#include "foundation/settings/PhotoEditMode.h"
#include "foundation/text/ProgramText.h"
#include "platform/base/CRT.h"
#include "platform/kernel/Kernel.h"
#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "platform/files/PathConversion.h"
#include "imaging/redeye/IRedEyeFaceFinder.h"
#include "imaging/sidefile/CJpxFile.h"
#include "imaging/retouro/RetouroLaunch.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// Both limits are those of a signed 16-bit number, although the values travel as int32_t; the
// spare width lets a step go past a limit before it is cut back.
constexpr int32_t kHighest = 32767;
constexpr int32_t kLowest = -32768;
// Below this magnitude sharpening is switched off.
constexpr int32_t kSharpnessFloor = 500;

// The sum is taken first and then capped, which holds without overflow while value and step stay
// near the 16-bit range. With a step of 1000, 32000 gives 33000 and so returns 32767, while 31000
// returns 32000.
int32_t Raised(int32_t value, int32_t step) { return value + step >= kHighest ? kHighest : value + step; }
// Expects a positive step, so callers with a negative delta pass -delta. The lower limit is a
// parameter because gamma stops at -32767 while the other values stop at -32768.
int32_t Lowered(int32_t value, int32_t step, int32_t lowest) {
  return value - step <= lowest ? lowest : value - step;
}

void Log(const char* text) { OutputDebugString((std::string("photo commands: ") + text + "\n").c_str()); }

}  // namespace

void CVazazORShortcutManager::OnToggleVideoMonitor() { ToggleVideoMonitor(); }


// Replaces one of the engine's eight tone values. All eight are read and written back together, so
// the other seven keep what they had. The percent text is shown before the engine is looked up and
// so appears even when there is none.
void CVazazORShortcutManager::SetTone(int member, UINT textId, const char* fallback, int32_t value) {
  ShowPercent(textId, fallback, value);
  CVideoEngine* engine = Engine();
  if (!engine) return;
  int32_t tone[8] = {};
  engine->GetToneValues(tone);
  tone[member] = value;
  engine->SetToneValues(tone);
}

// Common path of the gamma and contrast keys: check, read the current value, step it within its
// limits and let SetTone show and write it. The sign of delta picks the direction, and lowest
// matters just for steps down. Engine() is used unchecked here, so Editable() must not return true
// without an engine.
void CVazazORShortcutManager::StepTone(int member, UINT textId, const char* fallback, int32_t delta,
                                       int32_t lowest) {
  if (!Editable()) return;
  int32_t tone[8] = {};
  Engine()->GetToneValues(tone);
  SetTone(member, textId, fallback, delta > 0 ? Raised(tone[member], delta) : Lowered(tone[member], -delta, lowest));
}

// Gamma is member 0 of the tone values and contrast is member 2; the index has to match the layout
// that GetToneValues fills.
void CVazazORShortcutManager::RaiseGamma() { StepTone(0, 10026, "Gamma (%d%%)", kStep, -32767); }

void CVazazORShortcutManager::LowerGamma() { StepTone(0, 10026, "Gamma (%d%%)", -kStep, -32767); }

void CVazazORShortcutManager::RaiseContrast() { StepTone(2, 10027, "Contrast (%d%%)", kStep, kLowest); }

void CVazazORShortcutManager::LowerContrast() { StepTone(2, 10027, "Contrast (%d%%)", -kStep, kLowest); }

// Hue, saturation and the replace-colour switch share one block of four values, at places 0, 1 and
// 3. Posting a block built from the new value alone would wipe the others, so the newest block is
// read, changed in one place and posted whole.
void CVazazORShortcutManager::WriteHsvMember(int member, int32_t value) {
  CVideoEngine* engine = Engine();
  if (!engine) return;
  int32_t hsv[4] = {};
  engine->GetNewestBlob(CVideoEngine::kHueSaturationValue, hsv, sizeof hsv);
  hsv[member] = value;
  engine->PostRequestBlob(CVideoEngine::kHueSaturationValue, hsv, sizeof hsv);
  engine->SetRedraw();
}

void CVazazORShortcutManager::SetHue(int value) {
  ShowPercent(10023, "Color tone (%d%%)", value);
  WriteHsvMember(0, value);
}

void CVazazORShortcutManager::SetSaturation(int value) {
  ShowPercent(10024, "Saturation (%d%%)", value);
  WriteHsvMember(1, value);
}

// The value is stored as given, while the on/off text treats anything but zero as on.
void CVazazORShortcutManager::SetReplaceColor(int value) {
  WriteHsvMember(3, value);
  ShowOnOff(10060, "Replace color (%s)", value != 0);
}

// Reads the block once to find the value to step from; SetSaturation then makes WriteHsvMember
// read it again, so hue and the replace-colour switch go back as they stand at that moment.
void CVazazORShortcutManager::RaiseSaturation() {
  if (!Editable()) return;
  int32_t hsv[4] = {};
  Engine()->GetNewestBlob(CVideoEngine::kHueSaturationValue, hsv, sizeof hsv);
  SetSaturation(Raised(hsv[1], kStep));
}

void CVazazORShortcutManager::LowerSaturation() {
  if (!Editable()) return;
  int32_t hsv[4] = {};
  Engine()->GetNewestBlob(CVideoEngine::kHueSaturationValue, hsv, sizeof hsv);
  SetSaturation(Lowered(hsv[1], kStep, kLowest));
}

// Checks Editable() itself because it can be called directly as well as from the two step
// commands, which have to check earlier, before they read through Engine().
void CVazazORShortcutManager::SetColorTemperature(int value) {
  if (!Editable()) return;
  ShowPercent(10025, "Color temperature (%d%%)", value);
  Engine()->PostRequestInt(CVideoEngine::kColourTemperature, value);
  Engine()->SetRedraw();
}

void CVazazORShortcutManager::RaiseColorTemperature() {
  if (!Editable()) return;
  // Starts at zero, so the step has a defined base even if the engine writes nothing into it.
  int32_t value = 0;
  Engine()->GetNewestInt(CVideoEngine::kColourTemperature, &value);
  SetColorTemperature(Raised(value, kStep));
}

void CVazazORShortcutManager::LowerColorTemperature() {
  if (!Editable()) return;
  int32_t value = 0;
  Engine()->GetNewestInt(CVideoEngine::kColourTemperature, &value);
  SetColorTemperature(Lowered(value, kStep, kLowest));
}

// Steps the second value of the blur/sharpen pair; the first is the switch. The callers have
// already checked Editable(), which this method relies on when it uses Engine() without a test.
void CVazazORShortcutManager::StepSharpness(int32_t delta) {
  int32_t sharpen[2] = {};
  Engine()->GetNewestBlob(CVideoEngine::kBlurSharpen, sharpen, sizeof sharpen);
  int32_t amount = delta > 0 ? Raised(sharpen[1], delta) : Lowered(sharpen[1], -delta, kLowest);
  // Pulls small amounts to zero on both sides: 300 and -499 become 0, while 500 stays. From zero,
  // a step smaller than 500 would be pulled straight back, so kStep has to be at least
  // kSharpnessFloor for the keys to get away from zero.
  if (std::abs(amount) < kSharpnessFloor) amount = 0;
  // The switch follows from the amount, so the two cannot disagree: an amount of 0 posts {0, 0}
  // and 1500 posts {1, 1500}.
  const int32_t request[2] = {amount != 0 ? 1 : 0, amount};
  Engine()->PostRequestBlob(CVideoEngine::kBlurSharpen, request, sizeof request);
  Engine()->SetRedraw();
  ShowPercent(10069, "Sharpness (%d%%)", amount);
}

void CVazazORShortcutManager::RaiseSharpness() {
  if (Editable()) StepSharpness(kStep);
}

void CVazazORShortcutManager::LowerSharpness() {
  if (Editable()) StepSharpness(-kStep);
}

// Takes the value as it is, without the floor that StepSharpness applies: 300 is posted here as
// {1, 300}, where a step that ends at 300 would switch sharpening off.
void CVazazORShortcutManager::SetSharpness(int value) {
  ShowPercent(10069, "Sharpness (%d%%)", value);
  CVideoEngine* engine = Engine();
  if (!engine) return;
  const int32_t request[2] = {value != 0 ? 1 : 0, value};
  engine->PostRequestBlob(CVideoEngine::kBlurSharpen, request, sizeof request);
  engine->SetRedraw();
}

void CVazazORShortcutManager::ToggleAutoSharpen() {
  CVideoEngine* engine = Engine();
  if (!engine) return;
  int32_t sharpen[2] = {};
  engine->GetNewestBlob(CVideoEngine::kBlurSharpen, sharpen, sizeof sharpen);
  const int32_t request[2] = {sharpen[1] != 0 ? 1 : 0, sharpen[1]};
  engine->PostRequestBlob(CVideoEngine::kBlurSharpen, request, sizeof request);
  engine->SetRedraw();
}

void CVazazORShortcutManager::SetColorize(int angle, int strength) {
  if (CVideoEngine* engine = Engine()) engine->SetColorCorrection(angle, strength);
}

// Sepia and black and white share one {on, kind} pair, so at most one of them is active. Asking
// for the kind already on switches it off; asking for the other replaces it in one request,
// without an off state between. With sepia on, the black and white command posts {1, kind} and the
// text says on.
void CVazazORShortcutManager::ToggleColorStyle(int kind) {
  if (!Editable()) return;
  CVideoEngine* engine = Engine();
  int32_t style[2] = {};
  engine->GetNewestBlob(CVideoEngine::kColourStyle, style, sizeof style);
  bool on = false;
  if (style[0] && style[1] == kind) {
    const int32_t off[2] = {0, 0};
    engine->PostRequestBlob(CVideoEngine::kColourStyle, off, sizeof off);
  } else {
    const int32_t request[2] = {1, kind};
    engine->PostRequestBlob(CVideoEngine::kColourStyle, request, sizeof request);
    on = true;
    // Counted just when a style is switched on, so the figures tell how often it was chosen and
    // not how often the key was pressed.
    Count(kind == kSepia ? "Sepia" : "BlackWhite");
  }
  engine->SetRedraw();
  if (kind == kSepia)
    ShowOnOff(10033, "Sepia (%s)", on);
  else
    ShowOnOff(10034, "Black & white (%s)", on);
}

// Serves both automatic corrections, which live in one block: channels picks auto colour,
// otherwise it is auto exposure. The block is unpacked, changed in one field and packed again, so
// switching one correction leaves the fields of the other as they were read.
void CVazazORShortcutManager::ToggleAutoLevels(bool channels) {
  if (!Editable()) return;
  CVideoEngine* engine = Engine();
  AutoLevelParameters::Block block = {};
  engine->GetNewestBlob(CVideoEngine::kAutoLevels, block, sizeof block);
  AutoLevelParameters levels = AutoLevelParameters::FromBlock(block);
  // The first two values ask for the luminance's or the channels' levels;
  // the switches say whether they are applied.
  int& applied = channels ? levels.useAutoLevel : levels.useAutoContrast;
  bool on = false;
  if (applied) {
    // Switching off clears the applied switch, and switching on sets the request value instead.
    // The two branches therefore write different fields, and the text shown follows the branch
    // taken, not a value read back from the engine.
    applied = 0;
  } else {
    (channels ? levels.reserved2 : levels.reserved1) = 1;
    on = true;
    Count(channels ? "AutoColor" : "AutoLight");
  }
  levels.ToBlock(block);
  engine->PostRequestBlob(CVideoEngine::kAutoLevels, block, sizeof block);
  engine->SetRedraw();
  if (channels)
    ShowOnOff(10032, "Auto color (%s)", on);
  else
    ShowOnOff(10029, "Auto-Exposure (%s)", on);
}

void CVazazORShortcutManager::ToggleAutoExposure() { ToggleAutoLevels(false); }

void CVazazORShortcutManager::ToggleAutoColor() { ToggleAutoLevels(true); }

void CVazazORShortcutManager::ToggleWhiteBalance(bool fromPanel) {
  // The panels' button and the key both toggle the picking mode.
  (void)fromPanel;
  ToggleWhiteBalanceMode();
}

// The first value of the white point pair tells whether a white point is in force. If so, the
// command removes it; if not, it starts the picking mode and posts no white point itself.
void CVazazORShortcutManager::ToggleWhiteBalanceMode() {
  if (!Editable()) return;
  CVideoEngine* engine = Engine();
  int32_t white[2] = {};
  engine->GetNewestBlob(CVideoEngine::kWhitePoint, white, sizeof white);
  if (white[0]) {
    // The edit mode is changed just when picking is still active, so removing a white point does
    // not throw the user out of another mode, such as the horizon.
    if (engine->GetEditModeId() == CVideoEngineState::kWhiteBalance) engine->SetEditMode(CVideoEngineState::kZoom);
    // Clears the switch but hands the second value back unchanged; ResetEffects treats the pair
    // the same way.
    const int32_t off[2] = {0, white[1]};
    engine->PostRequestBlob(CVideoEngine::kWhitePoint, off, sizeof off);
    engine->SetRedraw();
  } else {
    engine->SetEditMode(CVideoEngineState::kWhiteBalance);
    Count("WhitePoint");
  }
}

void CVazazORShortcutManager::SetCommentEditing(int state) {
  if (CVideoEngine* engine = Engine()) {
    engine->SetCommentEditing(state != 0);
    engine->AddUpdateRequest(CVideoEngine::kUpdateArrangement);
    engine->SetRedraw();
  }
}

// Lets the user edit the comment and its look, then stores the comment in the photo file's tags.
// It gives up before the dialog when no photo is shown or the engine has no text for it.
void CVazazORShortcutManager::OpenTextOptions() {
  if (!Editable()) return;
  CVideoEngine* engine = Engine();
  const std::string photo = engine->GetShownPicture();
  std::string comment;
  BitmapTextRenderOptions look;
  if (photo.empty() || !engine->GetShownText(comment, look, 1000)) return;
  CBitmapTextOptionsDlg dialog(look, comment, engine, AfxGetMainWnd());
  const INT_PTR answer = dialog.DoModal();
  // Counted before the answer is looked at, so a cancelled dialog counts as a use too.
  Count("TextOptions");
  if (answer != IDOK) return;
  // The comment reaches the photo's tags once, when the user keeps it.
  CJpxFile tags(photo.c_str());
  // Flush runs just when SetComment has succeeded. If either fails, the user is told and the
  // change notification is skipped, so listeners hear of a new comment just when the file was
  // written.
  if (!tags.SetComment(CBitmapTextOptionsDlg::OneLine(dialog.GetComment()).c_str()) || !tags.Flush()) {
    InfoMessageBox((std::string("The comment could not be saved:\n") + photo).c_str(), 0, MB_OK | MB_ICONWARNING, -1,
                   nullptr, nullptr);
    return;
  }
  PostFileChangeNotification(photo.c_str(), photo.c_str(), 0);
}

void CVazazORShortcutManager::SetComment(const char* text) {
  if (CVideoEngine* engine = Engine()) engine->SetCommentText(text);
}

void CVazazORShortcutManager::SetPanoramaView(int on) {
  if (Editable()) {
    Engine()->PostRequestInt(CVideoEngine::kPanoramaView, on);
    Engine()->SetRedraw();
  }
  Count(on == 1 ? "PanoramaSetOn" : "PanoramaSetOff");
}

// Reads the current state and asks SetPanoramaView for the opposite one. If the setting forbids
// the view or the engine reports no state, nothing changes.
void CVazazORShortcutManager::TooglePanoramaMode() {
  CVideoEngine* engine = Engine();
  if (!engine) return;
  const EngineServices& services = engine::GetServices();
  // Without a settings reader the view counts as allowed, and a reader is given 1 as the default;
  // it takes a stored 0 to forbid it.
  const bool allowed =
      !services.readSetting || services.readSetting("VideoEngine", "PanoramaViewAllowed", 1) != 0;
  int32_t state = 0;
  if (!allowed || !engine->GetStateInt(CVideoEngine::kPanoramaView, &state)) return;
  SetPanoramaView(state == 0 ? 1 : 0);
  engine->SetRedraw();
}

// Hands the shown photo to the external editor. Kinds 0 to 7 each name an assistant and need
// CanEdit; kind 8 opens the editor without one and skips that check, so it also works where
// editing is refused.
void CVazazORShortcutManager::OpenCreativeAssistant(int kind) {
  static const char* const kNames[] = {"RT_EditDetail", "RT_AreaBrightness", "RT_CorrectImage", "RT_ObjectExtract",
                                       "RT_Artistic",   "RT_Painting",       "RT_Caption",      "RT_CloneArea"};
  if (kind >= 0 && kind < 8)
    Count(kNames[kind]);
  else if (kind == 8)
    Count("RT_Default");
  if (kind != 8 && !CanEdit(false, false)) return;
  CVideoEngine* engine = Engine();
  const std::string photo = engine ? engine->GetShownPicture() : std::string();
  if (photo.empty()) return;
  const std::string preset = CreativeAssistantSwitch(kind);
  // An empty switch is passed on as a null pointer, which happens for kind 8 and for numbers
  // outside the list.
  OpenInRetouro(photo.c_str(), preset.empty() ? nullptr : preset.c_str());
}

std::string CVazazORShortcutManager::CreativeAssistantSwitch(int kind) {
  // The editor's own numbering: cloning is its thirteenth assistant.
  if (kind >= 0 && kind <= 6) return "-assi " + std::to_string(kind + 1);
  if (kind == 7) return "-assi 13";
  return std::string();
}

// Leaving the horizon mode asks just for an engine, while entering it needs Editable(). A user can
// thus get out of the mode even if the picture can no longer be edited.
void CVazazORShortcutManager::ToggleHorizon() {
  CVideoEngine* engine = Engine();
  if (engine && engine->GetEditModeId() == CVideoEngineState::kHorizon) {
    engine->SetEditMode(CVideoEngineState::kNormal);
  } else if (Editable()) {
    Engine()->SetEditMode(CVideoEngineState::kHorizon);
    Count("Horizon");
  }
}

// Both entering and leaving the rectangle pass through here, so a finalize action is added to the
// undo list at either end and keeps the crop apart from the edits before and after it.
void CVazazORShortcutManager::ToggleCropRectangle() {
  if (!Editable()) return;
  CVideoEngine* engine = Engine();
  // Closes merging: the next crop is an action of its own.
  if (CTessoUndoManager* undo = GetTessoUndoManager()) {
    CSimpleTessoDocument document(engine->GetShownPicture().c_str());
    IRvAction* finalize = new CFinalizeAction;
    undo->Add(&document, finalize);
    delete finalize;
  }
  engine->SetRectangleMode(!engine->IsRectangleMode());
}

// Returns true just when a rectangle was open and is now closed. ToggleCropRectangle does nothing
// while the picture is not editable, so the mode is read again afterwards instead of assuming
// success.
bool CVazazORShortcutManager::EndCrop() {
  CVideoEngine* engine = Engine();
  if (!engine || !engine->IsRectangleMode()) return false;
  ToggleCropRectangle();
  return !engine->IsRectangleMode();
}

void CVazazORShortcutManager::SetAspectKind(int kind) {
  if (CVideoEngine* engine = Engine()) engine->SetAspectMode(kind);
}

// With the rectangle open, closing it ends the crop; without one, the engine crops to the frame on
// show.
void CVazazORShortcutManager::AssignCropRectangle() {
  if (!Editable()) return;
  if (Engine()->IsRectangleMode())
    ToggleCropRectangle();
  else
    Engine()->CropToFrame();
}

void CVazazORShortcutManager::ResetImageArea() {
  if (Editable()) Engine()->ResetImageArea();
}

void CVazazORShortcutManager::RemoveRedEyesAutomatically() {
  // The progress window lets messages through: a second start waits.
  if (m_redEyeSearch || !Editable()) return;
  CVideoEngine* engine = Engine();
  double rotation = 0;
  engine->GetShownRotation(rotation);
  // Set before Run, which handles messages while it works, and cleared right after it. Any new way
  // out between these two lines must clear the flag as well, or later searches would be refused.
  m_redEyeSearch = true;
  CRedEyeAutoRemoval removal(GetRedEyeFaceFinder(), engine->GetShownPicture(), rotation);
  const CRedEyeAutoRemoval::Outcome outcome = removal.Run(engine, AfxGetMainWnd());
  m_redEyeSearch = false;
  Count("RedEyeAuto");
  // A cancelled search ends silently; any other outcome is reported to the user.
  if (!outcome.cancelled)
    InfoMessageBox(CRedEyeAutoRemoval::MessageText(outcome), 0, MB_OK | MB_ICONINFORMATION, -1, nullptr, nullptr);
}

void CVazazORShortcutManager::SetRedEyeMode(int on) {
  if (Editable()) Engine()->SetEditMode(on ? CVideoEngineState::kRedEye : CVideoEngineState::kNormal);
}

// Goes straight into the red-eye mode and posts the marker with a and b as its last two values.
// Unlike SetRedEyeMode it asks just for an engine, not for Editable().
void CVazazORShortcutManager::StartManualRedEye(int a, int b) {
  CVideoEngine* engine = Engine();
  if (!engine) return;
  engine->SetEditMode(CVideoEngineState::kRedEye);
  const int32_t marker[4] = {0, 0, a, b};
  engine->PostRequestBlob(CVideoEngine::kRedEyeMarker, marker, sizeof marker);
  Count("RedEyeManual");
}

// Takes each edit back through the same engine calls and blocks that the single commands use. An
// effect added to those commands needs a line here too, or it would survive a reset.
void CVazazORShortcutManager::ResetEffects() {
  if (!Editable()) return;
  CVideoEngine* engine = Engine();
  double rotation = 0;
  engine->GetShownRotation(rotation);
  // Rotation is undone by turning the other way: a picture shown at 90 degrees is turned by -90.
  // At zero the call is left out.
  if (rotation != 0) engine->RotatePicture(-rotation);
  const int32_t zeros[8] = {};
  engine->SetToneValues(zeros);
  engine->SetColorCorrection(0, 0);
  engine->ClearRedEyes();
  engine->ResetImageArea();
  engine->SetCommentText("");
  AutoLevelParameters::Block block = {};
  engine->GetNewestBlob(CVideoEngine::kAutoLevels, block, sizeof block);
  AutoLevelParameters levels = AutoLevelParameters::FromBlock(block);
  // Clears the requests as well as the switches of both corrections; the block's remaining fields
  // go back as read.
  levels.reserved1 = levels.reserved2 = levels.useAutoContrast = levels.useAutoLevel = 0;
  levels.ToBlock(block);
  engine->PostRequestBlob(CVideoEngine::kAutoLevels, block, sizeof block);
  int32_t white[2] = {};
  engine->GetNewestBlob(CVideoEngine::kWhitePoint, white, sizeof white);
  white[0] = 0;
  engine->PostRequestBlob(CVideoEngine::kWhitePoint, white, sizeof white);
  const int32_t off[2] = {0, 0};
  engine->PostRequestBlob(CVideoEngine::kColourStyle, off, sizeof off);
  // The same pair of zeros serves colour style and sharpening, since both blocks begin with their
  // on/off switch.
  engine->PostRequestBlob(CVideoEngine::kBlurSharpen, off, sizeof off);
  engine->SetRedraw();
  // Four zeros reset hue and saturation and also switch the replace colour off, as it is part of
  // this block.
  const int32_t hsv[4] = {};
  engine->PostRequestBlob(CVideoEngine::kHueSaturationValue, hsv, sizeof hsv);
  engine->PostRequestInt(CVideoEngine::kColourTemperature, 0);
  engine->SetEditMode(CVideoEngineState::kNormal);
  engine->SetRedraw();
  engine->AddUpdateRequest(CVideoEngine::kUpdateArrangement);
  Count("Reset");
}

// Asks first, because the edits are then written into the photo itself; nothing is finalised or
// counted unless the user agrees.
void CVazazORShortcutManager::FixEffects() {
  if (!Editable()) return;
  const int answer = InfoMessageBox(
      ProgramText(62226, "Save optimizations of the current photo?\r\n (The original is kept: \"Revert to original\" brings it back.)"), 0,
      MB_OKCANCEL | MB_ICONQUESTION, IDOK, nullptr, nullptr);
  if (answer != IDOK) return;
  Engine()->FinalisePicture();
  Count("Fixation");
}

bool CVazazORShortcutManager::HasKeptOriginal() {
  CVideoEngine* engine = Engine();
  return engine && engine->HasShownOriginal();
}

// Depends on a kept original instead of Editable(). The use is counted once the user agrees,
// whether or not the engine then succeeds; a failure brings up its own message.
void CVazazORShortcutManager::RevertToOriginal() {
  if (!HasKeptOriginal()) return;
  const int answer = InfoMessageBox(
      ProgramText(64650, "Bring back the original of the current photo?\r\n (The optimizations saved into the photo "
                         "since then are lost.)"),
      0, MB_OKCANCEL | MB_ICONQUESTION, IDOK, nullptr, nullptr);
  if (answer != IDOK) return;
  if (!Engine()->RevertShownPicture())
    InfoMessageBox(ProgramText(64651, "The original of the current photo could not be brought back."), 0,
                   MB_OK | MB_ICONERROR, -1, nullptr, nullptr);
  Count("RevertToOriginal");
}

// Collects the pictures of the file list, marks those selected there and leaves the copying of the
// shown photo's edits to the dialog.
void CVazazORShortcutManager::ApplyToAll() {
  if (!Editable()) return;
  CVideoEngine* engine = Engine();
  const std::string source = engine->GetShownPicture();
  IEngineWindow* window = engine::GetWindow();
  CFilesListbox* list = window ? window->GetExplorerFiles() : nullptr;
  if (source.empty() || !list) {
    Log("no list of photos to apply the edits to");
    return;
  }
  // The pictures of the list, those chosen there chosen already.
  CFileInfoArray all, chosen;
  // The two calls differ just in their third argument, which decides between the whole list and
  // the selected files.
  list->CollectSelectedFileInfos(all, FALSE, TRUE, TRUE, FALSE);
  list->CollectSelectedFileInfos(chosen, FALSE, FALSE, TRUE, FALSE);
  std::vector<CJpxToAllDlg::Picture> pictures;
  for (int i = 0; i < all.GetCount(); ++i) {
    CFileInfo* file = all.GetAt(i);
    if (!file || file->GetMediaClass() != MediaClassPicture) continue;
    CJpxToAllDlg::Picture picture{file->GetPath(), false};
    // Marks a picture by looking its path up among the selected ones, stopping at the first match.
    // With a.jpg and b.jpg listed and b.jpg selected, just b.jpg starts out marked. Comparing the
    // exact text is enough because both paths come from the same list.
    for (int j = 0; j < chosen.GetCount() && !picture.selected; ++j)
      picture.selected = chosen.GetAt(j) && std::strcmp(chosen.GetAt(j)->GetPath(), file->GetPath()) == 0;
    pictures.push_back(std::move(picture));
  }
  CJpxToAllDlg dialog(source, std::move(pictures), AfxGetMainWnd());
  dialog.DoModal();
  // The dialog's answer is not looked at, so the queue is flushed after a cancel too.
  engine->FlushPictureQueue();
  Count("ApplyToAll");
}

void CVazazORShortcutManager::ToggleBypass() {
  if (!CanEdit(false, false)) return;
  CVideoEngine* engine = Engine();
  engine->SetBypass(!engine->IsBypassed());
  engine->SetRedraw();
  Count("Bypass");
}

void CVazazORShortcutManager::SetDestructiveMode(int on) {
  CRegBoolListenable setting("Setup", "DestructiveVuvoFX", TRUE, CTessoDRBase::FLAG_USER_SETTINGS);
  setting.Load();
  // Both sides are reduced to yes or no before they are compared, so a stored 1 and an argument of
  // 5 count as equal and the setting is not saved again.
  if ((setting.GetValue() != FALSE) != (on != 0)) {
    setting.SetValue(on ? TRUE : FALSE);
    setting.Save();
  }
  // Sent even when the setting did not change, so that listeners can bring their display in line
  // with it.
  m_refresh->FireDestructiveMode(on ? 1 : 0);
  Count("DestructiveSwitch");
}

// Edits kept beside the photos mean that the destructive mode is off, so that state asks for 1 and
// the other for 0.
void CVazazORShortcutManager::ToogleDestructiveMode() { SetDestructiveMode(EditsKeptBesideThePhotos() ? 1 : 0); }

void CVazazORShortcutManager::OnZoomChanged() {
  CVideoEngine* engine = Engine();
  if (!engine) return;
  // Starts at 1.0 so that the text has a defined factor if the engine writes none. FitAlong calls
  // this method after setting a zoom.
  double factor = 1.0;
  engine->GetZoom(&factor);
  ShowZoom(10066, "Zoom (%d%%)", factor);
}

// Turns the picture just when path names the one on show, and returns false otherwise, so the
// caller knows that the rotation was not done here.
bool CVazazORShortcutManager::RotateShownPicture(const char* path, double degrees) {
  CVideoEngine* engine = Engine();
  if (!engine || !path || !CanEdit(true, true)) return false;
  // Compares resolved paths instead of plain text, so two spellings of the same file can still
  // match.
  if (!platform::IsSameResolvedPath(engine->GetShownPicture(), path)) return false;
  engine->RotatePicture(degrees);
  return true;
}
