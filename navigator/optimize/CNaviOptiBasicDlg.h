#pragma once
// The basic optimisation panel: brightness and contrast in five curve
// modes, automatic exposure and colour, sharpness, straightening, clipping
// with aspect presets and red-eye removal. Every click and slider move goes
// to the listeners (the photo-edit command hub); the hub's refreshes set
// the controls without notifying, so nothing loops back and a slider the
// user drags keeps the user's value.

#include "engine/executor/PhotoFXListeners.h"
#include "engine/executor/PhotoFXRefreshListeners.h"
#include "foundation/listeners/CListenerAccu.h"
#include "navigator/optimize/CGammaOptimizationDlg.h"
#include "skin/controls/combo/CRV_ComboBoxListener.h"
#include "skin/controls/fader/CRV_FaderListener.h"

class CNaviOptiBasicDlg : public CGammaOptimizationDlg,
                          public IRefreshPhotoFX_AutoLevel,
                          public IRefreshPhotoFX_Gamma,
                          public CRV_FaderListener,
                          public CRV_ComboBoxListener,
                          public IRefreshPhotoFX_Rectangle,
                          public IRefreshPhotoFX_RedEye,
                          public IRefreshPhotoFX_BlurSharp {
 public:
  static constexpr UINT kDialogId = 32545;
  static constexpr UINT kAutoExposure = 5354, kGammaText = 5356, kContrastText = 5357, kGammaSlider = 5355,
                        kContrastSlider = 5359, kAutoColor = 5346, kAlignHorizon = 5363, kArea = 5378,
                        kAreaCombo = 5120, kAreaSet = 5365, kAreaReset = 5366, kRedEyes = 5350, kTiny = 5436,
                        kSmall = 5437, kMedium = 5438, kBig = 5439, kSharpnessText = 6457, kSharpnessSlider = 5362;
  enum RedEyeMode { kNoSize = 0, kTinySize = 1, kSmallSize = 2, kMediumSize = 3, kBigSize = 4, kCustomSize = 5 };
  // The gamma record's members, in the engine's order.
  enum GammaMember { kGamma, kBrightness, kContrast, kColour1, kColour2, kShadows, kMidtones, kLights, kMembers };

  explicit CNaviOptiBasicDlg(CWnd* parent = nullptr);
  ~CNaviOptiBasicDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\NaviOptiExposureDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The stored value of a gamma mode (0 gamma … 4 linear brightness).
  int GammaValueOfMode(int mode) const;
  int GetRedEyeMode() const { return m_redEyeMode; }
  CListenerAccu<INaviOptiBasicDlgListener>& GetListeners() { return m_listeners; }
  int GetBrushSize(int mode) const;

  void RefreshAutoLevel(const AutoLevelParameters& levels) override;
  void RefreshGamma(int gamma, int brightness, int contrast, int colourAngle1, int colourAngle2, int shadows,
                    int midtones, int lights) override;
  void RefreshCropTool(int current, int aspect) override;
  void RefreshRotation(double degrees, int horizonCurrent) override;
  void RefreshPictureSize(int, int, int, int, int, int, const char*) override {}
  void RefreshRedEyeMode(int current, int reserved1, int reserved2) override;
  void RefreshAutoRedEye(int state) override;
  void RefreshBlurSharp(int on, int amount) override;

  void OnFaderPosChanged(const CRV_Sender& sender, long position, int horizontal) override;
  void OnFaderMouseButton(const CRV_Sender& sender, int what, UINT id) override;
  void OnComboSelChange(const CRV_Sender& sender) override;

 private:
  template <typename F>
  void Notify(F&& call) {
    m_listeners.ForEachLocked([&](INaviOptiBasicDlgListener* listener) { call(*listener); });
  }
  void SetSliderQuietly(UINT id, int value);
  void FillAreaCombo();
  void ReadBrushSizes();
  void OnRedEyeSize(UINT button, int mode);
  void TakeCustomBrushSize();
  void ShowRedEyeSizes(BOOL check);

  CListenerAccu<INaviOptiBasicDlgListener> m_listeners;
  int m_gamma[kMembers] = {};
  int m_redEyeMode = kMediumSize;
  static constexpr long kMaxBrushSize = 4096;
  int m_brushSizes[6] = {0, 5, 10, 15, 20, 10};
};
