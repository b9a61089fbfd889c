#pragma once
// The photo-edit command executor: the optimisation panels, the routable
// commands (keys, remote, buttons) and the picture windows' zoom changes
// all come here. Each command checks that the picture on show can be
// edited, reads the current value from the engine's published state,
// computes the new one, hands it to the engine as a request or through an
// engine operation, shows it over the picture and counts the use. The
// engine's next frame applies it to the working image, which records the
// undoable action. It keeps no edit state of its own. GUI thread only.

#include <functional>
#include <memory>
#include <string>

#include "app/shortcuts/IVazazORShortcutManager.h"
#include "engine/executor/CPhotoFXRefreshManager.h"
#include "engine/executor/PhotoFXListeners.h"
#include "mediadb/tags/CWriteProtHandlerTessoUI.h"

class CRV_Menu;
class CTavikQZ;
class CVideoEngine;
class CWriteProtHandler;

class CVazazORShortcutManager : public IVazazORShortcutManager,
                                public INaviOptiAdvancedDlgListener,
                                public IPanoramaListener,
                                public INaviOptiColorDlgListener,
                                public INaviOptiCreativeDlgListener,
                                public INaviOptiBasicDlgListener,
                                public IKDTNaviFooterOptiListener,
                                public IKDTNaviHdrOptiListener,
                                public IZoomFxListener {
 public:
  static constexpr int32_t kStep = 1024;
  // The main window's command that shows or hides the video monitor.
  static constexpr UINT kVideoMonitorCommand = 34223;

  // The write-protection questions, except that a protected volume is
  // never unprotected: the user is told that edits stay temporary.
  class CProtUI : public CWriteProtHandlerTessoUI {
   public:
    bool LiftVolumeProtection(LPCSTR driveRoot, BOOL batch, BOOL& skipAll, BOOL& cancelled) override;
  };

  // Without an engine source, the rendering thread's engine.
  explicit CVazazORShortcutManager(std::function<CVideoEngine*()> engine = {});
  ~CVazazORShortcutManager() override;
  CVazazORShortcutManager(const CVazazORShortcutManager&) = delete;
  CVazazORShortcutManager& operator=(const CVazazORShortcutManager&) = delete;

  // Whether the picture on show is a photo that may be edited; with
  // `prepareWrite` its side file is made writable first. Unless `quiet`,
  // a refusal is told to the user.
  bool CanEdit(bool quiet, bool prepareWrite);
  // The editing menu at a screen point, for the window it belongs to.
  void ShowEditMenu(int x, int y, HWND window);

  // ---- routable commands -------------------------------------------------
  void OnToggleVideoMonitor() override;
  void OnExportBitmap() override;
  void LowerGamma() override;
  void RaiseGamma() override;
  void LowerContrast() override;
  void RaiseContrast() override;
  void LowerSharpness() override;
  void RaiseSharpness() override;
  void LowerSaturation() override;
  void RaiseSaturation() override;
  void LowerColorTemperature() override;
  void RaiseColorTemperature() override;
  void OnAutoExposure() override { ToggleAutoExposure(); }
  void OnOptiAutoColor() override { ToggleAutoColor(); }
  void OnOptiAutoSharpen() override { ToggleAutoSharpen(); }
  void OnOptiResetImageArea() override { ResetImageArea(); }
  void OnOptiColorizeReset() override { ResetColorize(); }
  void PanoramaModeOn() override { SetPanoramaView(1); }
  void PanoramaModeOff() override { SetPanoramaView(0); }
  void TooglePanoramaMode() override;
  void OnToggleBypass() override { ToggleBypass(); }
  void ToogleDestructiveMode() override;
  void OnOptiRedo() override { Redo(); }
  void OnOptiUndo() override { Undo(); }
  void ToggleWhiteBalance(bool fromPanel) override;
  void ToggleSepia(bool) override { ToggleColorStyle(kSepia); }
  void ToggleBlackWhite(bool) override { ToggleColorStyle(kBlackWhite); }
  void StartRedEyeRect() override { RemoveRedEyesAutomatically(); }
  void AlignHorizon() override { ToggleHorizon(); }
  void BeginRect() override { ToggleCropRectangle(); }
  void BeginAssignRect() override { AssignCropRectangle(); }
  void ResetEffects() override;
  void FixEffects() override;
  // Brings back the bytes the photo on show had before its edits were first
  // saved into it, after the user agreed; nothing without a kept original.
  void RevertToOriginal() override;
  // Whether the photo on show has a kept original to go back to.
  bool HasKeptOriginal() override;
  void ApplyAll() override { ApplyToAll(); }
  void OnPictureTextOptions() override { OpenTextOptions(); }
  bool EndCrop() override;

  // ---- the panels' listener operations ----------------------------------
  void SetColorize(int angle, int strength) override;
  void ResetColorize() override { SetColorize(0, 0); }
  void ToggleWhiteBalance(int) override { ToggleWhiteBalanceMode(); }
  void ToggleSepia(int) override { ToggleColorStyle(kSepia); }
  void ToggleBlackWhite(int) override { ToggleColorStyle(kBlackWhite); }
  void SetHue(int value) override;
  void SetSaturation(int value) override;
  void SetColorTemperature(int value) override;
  void SetReplaceColor(int value) override;
  void SetCommentEditing(int state) override;
  void OpenTextOptions() override;
  void SetComment(const char* text) override;
  void SetPanoramaView(int on) override;
  void OpenCreativeAssistant(int kind) override;
  // The outside editor's switch for a task (0-7); none for 8 and others.
  static std::string CreativeAssistantSwitch(int kind);
  void ToggleAutoExposure() override;
  void SetContrast(int value) override { SetTone(2, 10027, "Contrast (%d%%)", value); }
  void ToggleHorizon() override;
  void ToggleCropRectangle() override;
  void SetAspectKind(int kind) override;
  void AssignCropRectangle() override;
  void ResetImageArea() override;
  void RemoveRedEyesAutomatically() override;
  void SetRedEyeMode(int on) override;
  void StartManualRedEye(int a, int b) override;
  void SetGamma(int value) override { SetTone(0, 10026, "Gamma (%d%%)", value); }
  void SetShadows(int value) override { SetTone(5, 64229, "Shadow (%d%%)", value); }
  void SetMidtones(int value) override { SetTone(6, 64230, "Mids (%d%%)", value); }
  void SetLights(int value) override { SetTone(7, 64231, "Bright areas (%d%%)", value); }
  void SetBrightness(int value) override { SetTone(1, 64228, "Linear brightness (%d%%)", value); }
  void ToggleAutoColor() override;
  void ToggleAutoSharpen() override;
  void SetSharpness(int value) override;
  void ApplyToAll() override;
  void ToggleBypass() override;
  void SetDestructiveMode(int on) override;
  int Undo() override;
  int Redo() override;
  void OnZoomChanged() override;

  // ---- further commands ---------------------------------------------------
  void ToggleWhiteBalanceMode();
  void TogglePanoramaMode() { TooglePanoramaMode(); }
  void ToggleDestructiveMode() { ToogleDestructiveMode(); }
  // The picture on show turned by ±90 degrees; false when it cannot be
  // edited (the caller then turns the file's side file itself).
  bool RotateShownPicture(const char* path, double degrees);

  // ---- display --------------------------------------------------------------
  // The texts are formatted as the engine shows them.
  static std::string FormatPercent(const char* format, int32_t value);
  void ShowPercent(UINT textId, const char* fallback, int32_t value);
  void ShowOnOff(UINT textId, const char* fallback, bool on);
  void ShowZoom(UINT textId, const char* fallback, double factor);
  int GetOnScreenTime();
  // The last text shown, for the tests.
  const std::string& GetLastShownText() const { return m_lastText; }

  // How often a named use was counted in this run.
  static UINT GetUsageCount(const char* name);

  // ---- saving and exporting the photo on show ----------------------------
  // A copy with the edits under a name the user picks (beside the photo,
  // "<name>_Copy.<ext>" proposed), or the photo itself finalised when the
  // user picks its own name; 1 when a file was written.
  int SavePictureAs();
  // The export dialog for the photo on show, then the copy it asks for;
  // without a registered dialog this is logged and nothing else happens.
  void ExportPicture();

  // ---- the windows that show the picture ---------------------------------
  // The File menu of those windows and its commands.
  enum : UINT {
    kFileMenuId = 980,
    kSavePictureAsCommand = 35056,
    kConvertPictureCommand = 35058,
    kCopyPictureCommand = 35156,
    kCloseMonitorCommand = 35230,
  };
  // The full-screen view's command that docks the optimisation dialog.
  static constexpr UINT kFullscreenOptimizeCommand = 35020;
  static constexpr UINT kRevertToOriginalCommand = 35310;
  // Each refreshes both texts of the picture on show, for the name and
  // information lines of the video monitor and the full-screen view, and
  // gives one back: the record's display name and its "<w> x <h>".
  std::string GetPictureName();
  std::string GetPictureSize();
  // Whether a song setup plays through the DirectVideo player; with
  // `showMessage` the user is told first that some commands are off.
  bool IsDirectVideoMode(bool showMessage);
  int ToggleVideoMonitor();
  int ShowVideoMonitor(bool show);
  // The optimise panel's "Full": the video output into full screen, or
  // out of it, by where the output goes now (the separate monitor once it
  // was used).
  int ToggleFullscreenOutput();
  bool IsVideoMonitorShown();
  // Between the video monitor and the full-screen view, whichever shows.
  int SwitchVideoMonitorMode();
  // The DirectVideo setup's output window (null: the primary target).
  int SetDirectVideoWindow(HWND window);
  // The window the picture is watched in, which owns this class's dialogs
  // and menus: the full-screen view, else the visible video monitor; null
  // when neither shows.
  HWND GetOwnerWindow();
  // Menu 980 at a screen point (centred when both are 0); its command goes
  // to `window`, or to the owner window when null.
  void ShowMainMenu(int x, int y, UINT flags, HWND window);
  static void BuildFileMenu(CRV_Menu& menu);
  void OpenFullScreenOptimisation();
  // The engine zooms the picture on show so that its height, or its
  // width, fills the frame; nothing without a picture.
  void FitToHeight();
  void FitToWidth();
  // The zoom such a fit sets: the frame's extent over the turned
  // picture's; 0 when either is unknown.
  static double FitZoom(int frame, int picture);

  // The refresh hubs the optimisation panels register with.
  CPhotoFXRefreshManager& GetRefreshManager() { return *m_refresh; }

  // The process-wide instance, null before start-up and after the end.
  static CVazazORShortcutManager* GetInstance();

 private:
  enum ColourStyle { kBlackWhite = 1, kSepia = 2 };
  CVideoEngine* Engine() const;
  bool Editable() { return CanEdit(false, true); }
  void SetTone(int member, UINT textId, const char* fallback, int32_t value);
  // The member raised (delta > 0) or lowered by |delta| within
  // [lowest, 32767], then set and shown as SetTone does.
  void StepTone(int member, UINT textId, const char* fallback, int32_t delta, int32_t lowest);
  void WriteHsvMember(int member, int32_t value);
  void ToggleColorStyle(int kind);
  void FitAlong(bool height);
  void ToggleAutoLevels(bool channels);
  void StepSharpness(int32_t delta);
  void ShowText(const std::string& text);
  static void Count(const char* name);
  // The name and size texts from the file's record; kept when it cannot
  // be read.
  void TakeFileTexts(CTavikQZ& files, const std::string& path);
  // The file the playlist player's current deck plays; empty when none.
  static std::string PlayingPlaylistFile();

  std::function<CVideoEngine*()> m_engine;
  std::unique_ptr<CProtUI> m_protUI;
  std::unique_ptr<CPhotoFXRefreshManager> m_refresh;
  std::unique_ptr<CWriteProtHandler> m_writeProtection;
  std::string m_preparedPath;
  std::string m_lastText;
  // Filled by the picture information commands.
  std::string m_pictureName;
  std::string m_pictureSize;
  bool m_redEyeSearch = false;
};
