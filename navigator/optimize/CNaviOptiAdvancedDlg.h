#pragma once
// The advanced optimisation panel: white balance, sepia, black and white,
// saturation and colour temperature, a text printed into the picture and
// the panorama view switch. Clicks, slider moves and the typed text go to
// the listeners (the photo-edit command hub); the hub's refreshes set the
// controls without notifying, so nothing loops back.

#include <memory>
#include <string>

#include "engine/executor/CExtendedColorDlg.h"
#include "engine/executor/PhotoFXListeners.h"
#include "engine/executor/PhotoFXRefreshListeners.h"
#include "foundation/listeners/CListenerAccu.h"
#include "navigator/optimize/COptimizationDlg.h"
#include "skin/controls/edit/CRV_EditListener.h"
#include "skin/controls/fader/CRV_FaderListener.h"

class CNaviOptiAdvancedDlg : public COptimizationDlg,
                             public CRV_FaderListener,
                             public CRV_EditListener,
                             public IRefreshPhotoFX_AutoLevel,
                             public IRefreshPhotoFX_ColorPalette,
                             public IRefreshPhotoFX_ColorTemperature,
                             public IRefreshPhotoFX_HueSaturation,
                             public IRefreshPhotoFX_WhiteBalance,
                             public IRefreshPhotoFX_Gamma,
                             public IRefreshPhotoFX_BitmapText,
                             public IRefreshPhotoFX_Panorama {
 public:
  static constexpr UINT kDialogId = 32544;
  static constexpr UINT kSepia = 5348, kWhiteBalance = 5347, kBlackWhite = 5349, kExtendedColor = 6133,
                        kSaturationIcon = 6096, kTemperatureIcon = 6094, kSaturationSlider = 6084,
                        kTemperatureSlider = 6088, kSaturationText = 6083, kTemperatureText = 6087,
                        kImageTextLabel = 5367, kImageTextEdit = 5371, kImageTextSwitch = 5368,
                        kImageTextSwitchLabel = 5369, kImageTextOptions = 5370, kPanorama = 6461;

  explicit CNaviOptiAdvancedDlg(CWnd* parent = nullptr);
  ~CNaviOptiAdvancedDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\NaviOptiAdvancedDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT HandleKeyMessage(const MSG& message) override;

  // The hub takes the panorama switch as well; a listener without it gets
  // the rest.
  CListenerAccu<INaviOptiAdvancedDlgListener>& GetListeners() { return m_listeners; }
  int GetColourTone() const { return m_tone; }
  int GetReplaceColour() const { return m_replace; }
  int GetColourise1() const { return m_colourise1; }
  int GetColourise2() const { return m_colourise2; }
  // Sends the edit's text when it differs from the last text sent or
  // received.
  void ApplyImageText();
  // "Color in": the colour-in dialog over the button, its changes going
  // to this panel's listeners while it is open; Cancel gives the old
  // values back.
  void OpenExtendedColor();
  // The colour-in dialog while it is open, for a test to answer it.
  CExtendedColorDlg* GetExtendedColorDlg() const { return m_colorDialog.get(); }

  void RefreshAutoLevel(const AutoLevelParameters&) override {}
  void RefreshColorPalette(int on, int style) override;
  void RefreshColorTemperature(int value) override;
  void RefreshHue(int value) override { m_tone = value; }
  void RefreshSaturation(int value) override;
  void RefreshReplaceHue(int value) override { m_replace = value; }
  void RefreshValue(int) override {}
  void RefreshWhiteBalance(int on, COLORREF reference) override;
  void RefreshGamma(int gamma, int brightness, int contrast, int colourAngle1, int colourAngle2, int shadows,
                    int midtones, int lights) override;
  void RefreshBitmapText(const char* text, BitmapTextRenderOptions options, int shown) override;
  void RefreshPanoramaView(int on) override;
  void RefreshPanoramaAvailable(int available) override;
  void RefreshPanoramaEnabled(int enabled) override;

  void OnFaderPosChanged(const CRV_Sender& sender, long position, int horizontal) override;
  void OnFaderMouseButton(const CRV_Sender& sender, int what, UINT id) override;
  void OnEditChanged(const CRV_Sender& sender) override;
  void OnEditKillFocus(const CRV_Sender& sender) override;

 private:
  template <typename F>
  void Notify(F&& call) {
    m_listeners.ForEachLocked([&](INaviOptiAdvancedDlgListener* listener) { call(*listener); });
  }
  bool Checked(UINT id) const;
  std::string EditText() const;
  void CloseExtendedColor();

  CListenerAccu<INaviOptiAdvancedDlgListener> m_listeners;
  int m_tone = 0, m_colourise1 = 0, m_colourise2 = 0, m_replace = 0;
  std::string m_text;
  std::unique_ptr<CExtendedColorDlg> m_colorDialog;
};
