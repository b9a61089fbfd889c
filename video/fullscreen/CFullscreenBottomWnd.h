#pragma once
// The full-screen view's bottom tool bar: picture navigation, the slideshow
// switch and speed, optimisation, rotation, zoom and the audio bar's switch.

#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/knobfader/CRV_KnobFader.h"
#include "skin/controls/label/CRV_Static.h"
#include "video/fullscreen/CFullscreenToolbarWnd.h"

class CFullscreenBottomWnd : public CFullscreenToolbarWnd {
 public:
  enum : UINT {
    kSelectPrevId = 3235,
    kSelectNextId = 3236,
    kSignalSlideshowId = 3233,
    kSlideShowOptId = 3247,
    kSlideShowSpeedId = 3246,
    kOptimizeId = 3232,
    kRotateLeftId = 5998,
    kRotateRightId = 5999,
    kToggleAVConsoleId = 3302,
    kZoomInId = 3241,
    kZoomOutId = 3242,
    kZoomPixelId = 3239,
    kZoomFitId = 3243,
    kZoomMenuId = 3240,
    kZoomSliderId = 3248,
  };
  // The speed fader runs over 0 to 30 and shows one second more.
  static constexpr int kSpeedMaximum = 30;
  static constexpr int kSpeedDefault = 10;
  static constexpr unsigned kFaderStyle = 33;

  explicit CFullscreenBottomWnd(CFullscreenWnd& owner) : CFullscreenToolbarWnd(owner) {}

  void GetRects(const RECT& client, RECT& hidden, RECT& shown, RECT& trigger) override;
  void OnRefresh(unsigned mask) override;
  void SetOptimizeChecked(bool checked);
  // "ToggleAVConsole" follows the console, which its own Close hides.
  void SetAudioChecked(bool checked);
  // The speed display: "%i s" of the seconds.
  static CString SpeedText(int seconds);

  // The slider moved to `position`: a new zoom goes to the engine.
  void OnZoomSlider(int position);
  void OnSpeedFader(int position);
  // "Zoom" (968) at the centre of its button, and its commands.
  void ShowZoomMenu();
  void OnZoomMenuCommand(UINT command);
  const CRV_Static& GetSpeedDisplay() const { return m_speedDisplay; }
  CRV_KnobFader& GetSpeedFader() { return m_speed; }
  CRV_KnobFader& GetZoomSlider() { return m_zoom; }
  CRV_UniButton& GetSlideshowButton() { return m_slideshow; }
  CRV_UniButton& GetAudioButton() { return m_audio; }

 protected:
  void CreateControls() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CRV_UniButton m_prev, m_next, m_slideshow, m_slideshowOptions, m_optimize, m_rotateLeft, m_rotateRight, m_audio,
      m_zoomIn, m_zoomOut, m_zoomPixel, m_zoomFit, m_zoomMenu;
  CRV_KnobFader m_speed, m_zoom;
  CRV_Static m_speedDisplay;
};
