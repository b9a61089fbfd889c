#pragma once
// The full-screen view: a popup over the whole display that shows the
// engine's picture in its integrated screen, with tool bars that slide in
// when the mouse rests at the top or bottom edge and leave after a pause,
// and the audio console above the bottom bar. The main window keeps one
// for its whole life; its window exists only while full screen is on.
// Keys go to the main window.

#include <atomic>
#include <memory>

#include "video/fullscreen/IFullscreenView.h"
#include "platform/mfc/CWnd.h"
#include "video/fullscreen/CIntegratedVideoScreen.h"
#include "video/fullscreen/CWindowMover.h"
#include "video/fullscreen/IWindowMoverListener.h"
#include "video/preview/IAnimateWndContextMenu.h"
#include "video/transport/CTransportBarKDTFullscreenWnd.h"

class CFullscreenTopWnd;
class CFullscreenBottomWnd;
class CFullscreenOptimizeDlg;

class CFullscreenWnd : public CWnd,
                       public IWindowMoverListener,
                       public IFullscreenView,
                       public ITransportBarHost,
                       public IAnimateWndContextMenu {
 public:
  static constexpr UINT kSlideTimer = 172, kHoverTimer = 173;
  // A video note of the current deck's song came or went.
  static constexpr UINT kVideoNoteOn = 1236, kVideoNoteOff = 1237;
  static constexpr UINT kSlideTimerMs = 30;
  static constexpr DWORD kAutoHideMs = 5000;
  static constexpr int kSlideMs = 400;
  static constexpr int kScreenId = 110, kTopId = 2996, kBottomId = 2997, kAudioId = 2984;
  // Which tool bars ShowToolbars and HideToolbars mean.
  enum Which : int { kAll = 1, kTop = 2, kBottom = 3, kAudio = 4 };
  // The picture keeps this far from tool bars that always show.
  static constexpr int kFitMargin = 2;

  CFullscreenWnd();
  ~CFullscreenWnd() override;

  // IFullscreenView.
  void SetupScreen(CWnd* owner, int renderMode) override;
  bool CreateView(CWnd* parent, const RECT& rect) override;
  void ActivateScreen() override;
  void DeactivateScreen() override;
  LRESULT Close() override;
  HWND GetSafeHwnd() override { return CWnd::GetSafeHwnd(); }
  ITransportBar* GetTransportBar() override;
  void ToggleOptimize() override;
  // The optimisation dialog beside (docked) or over (floating) the
  // picture; refused while a video is loaded.
  void OpenOptimizeDialog();
  void CloseOptimizeDialog();
  // Docked and floating swap, the dialog open again when it was.
  void ToggleWholePicture();
  bool IsOptimising() const { return m_optimising; }
  CFullscreenOptimizeDlg* GetOptimizeDialog() { return m_optimizeDlg.get(); }

  void EnsureToolbars();
  void ShowToolbars(int which);
  void HideToolbars(int which);
  void SetAudioBarPinned(bool pinned);
  void ToggleToolbarMoving();
  void FitScreen(bool fullHeight);
  // Around the tool bars' pop-up menus: the bars stay meanwhile.
  void BeginToolbarUse();
  void EndToolbarUse();
  void KeepOptiModeUnsaved() { m_keepOptiMode = true; }
  // The zoom the tool bars show: the engine's zoom while on, else 1.0.
  double GetCurrentZoom() const;

  // A mouse message of the screen, at a point of this window's client area.
  void OnScreenMouse(UINT message, UINT flags, POINT at);
  void OnMouseMoveAt(UINT flags, POINT at);

  // IWindowMoverListener (the top and bottom movers).
  void OnShown() override;
  void OnHidden() override;
  // ITransportBarHost: the bottom bar's switch goes off with it.
  void HideConsole() override;
  // IAnimateWndContextMenu: the menu opens over the screen; it keeps the
  // items this view carries out.
  void OnClickCommand(CWnd* window, LPARAM value) override;
  void AddMenuItems(CRV_Menu& menu) override;

  CIntegratedVideoScreen& GetScreen() { return m_screen; }
  CWindowMover& GetTopMover() { return m_topMover; }
  CWindowMover& GetBottomMover() { return m_bottomMover; }
  CWindowMover& GetAudioMover() { return m_audioMover; }
  CFullscreenTopWnd* GetTopBar() { return m_top.get(); }
  CFullscreenBottomWnd* GetBottomBar() { return m_bottom.get(); }
  CTransportBarKDTFullscreenWnd* GetAudioBar() { return m_audio.get(); }
  bool AreToolbarsShown() const { return m_toolbarsShown != 0; }
  bool AreToolbarsCreated() const { return m_toolbarsCreated; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* message) override;

 private:
  void CreateToolbars();
  void OnPaint();
  void OnSlideTimer();
  void OnHoverTimer();
  void TriggerTest(POINT at, bool needClick);
  void OnDestroy();
  // The console's volume knob and position fader move the main window's
  // master volume and the playing song.
  void OnConsoleVolume(int value);
  void OnConsolePosition(UINT code);
  // The client area less the tool bars (and a pinned audio bar).
  RECT InnerRect() const;
  bool IsAudioBarWanted() const;
  RECT ToScreen(RECT rect) const;
  void SetUpMover(CWindowMover& mover, CWnd& bar, RECT hidden, RECT shown, RECT trigger);
  void Slide(int which, CWindowMover::Direction direction);
  bool HasDockedDialog() const;
  // The docked dialog from `top` to `bottom` of the client area, at the
  // left edge with its own width.
  void PlaceDockedDialog(int top, int bottom);
  void DestroyOptimizeDialog();

  std::unique_ptr<CFullscreenTopWnd> m_top;
  std::unique_ptr<CFullscreenBottomWnd> m_bottom;
  std::unique_ptr<CTransportBarKDTFullscreenWnd> m_audio;
  std::unique_ptr<CFullscreenOptimizeDlg> m_optimizeDlg;
  CWindowMover m_audioMover, m_topMover, m_bottomMover;
  bool m_toolbarsCreated = false;
  DWORD m_lastActivity = 0;
  std::atomic<int> m_holdCount{0};
  bool m_mouseInTrigger = false;
  bool m_audioPinned = false;
  bool m_optimising = false;
  BYTE m_shownByHover = 0;
  BYTE m_toolbarsShown = 0;
  BYTE m_screenCreated = 0;
  CIntegratedVideoScreen m_screen;
  COLORREF m_background = RGB(0, 0, 0);
  POINT m_lastMouse{0, 0};
  UINT_PTR m_slideTimer = 0;
  UINT_PTR m_hoverTimer = 0;
  bool m_keepOptiMode = false;
  int m_bottomHeight = 0;
  CWnd* m_owner = nullptr;
};

// The main window's full-screen view: made on, deleted off.
void RegisterFullscreenView(bool on);
