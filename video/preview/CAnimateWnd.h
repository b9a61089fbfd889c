#pragma once
// The window the engine's pictures appear in. As a video target it renders
// the engine's frame on the rendering thread into one of its three buffers
// and swaps it in front under the video window lock; the GUI thread only
// paints the front buffer, unscaled. A second preview gets a stretched copy
// of the first's frame. Keys go to the parent; the space around the
// picture takes the skin's background colour.

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/executor/PhotoFXListeners.h"
#include "foundation/listeners/CListenerAccu.h"
#include "video/preview/IKestruneDlg.h"
#include "platform/mfc/CWnd.h"
#include "ui/clipping/CClippingChildWnd.h"
#include "video/targets/CVideoTarget.h"

class CEffectBlock;
class IPackedBitmapAbstraction;
class IRCBitmapAllocator;

class CAnimateWnd : public CWnd,
                    public CVideoTarget,
                    public CClippingChildWnd,
                    public CListenerAccu<IZoomFxListener>,
                    public IKestruneDlg {
 public:
  static constexpr UINT kTextTimer = 118;
  static constexpr UINT kCursorTimer = 117;
  static constexpr UINT kCursorRestMs = 2500;

  CAnimateWnd();
  ~CAnimateWnd() override;

  // Owner (receives the keys, and cuts the window out of its own painting
  // when it clips its children) and render mode. The window also follows
  // the main window, which it waits for before it makes its buffers.
  void Attach(CWnd* owner, int mode);
  // The video dialog's preview plays a clip with its own settings.
  void Attach(CWnd* owner, int mode, const CEffectBlock& settings);
  // The clip settings change; the window keeps its own play position.
  void SetClipSettings(const CEffectBlock& settings);
  // The record's jump request goes to the clip.
  void SetJump(const CEffectBlock& settings);
  void SetPlaying(bool playing);
  void SetMixMode(int32_t mode);
  // The clip settings the window plays with; null for a window without.
  const CEffectBlock* GetClipSettings() const { return m_clip.get(); }
  // The video dialog's play (wParam the position) and stop messages.
  static constexpr UINT kClipPlayMessage = 1226;
  static constexpr UINT kClipStopMessage = 1227;
  void Activate() { m_enabled = 1; }
  void Deactivate() { m_enabled = 0; }
  void SetMode(int mode) { m_mode = mode; }
  void SetPriority(int priority) { m_priority = priority; }
  void SetBackground(int on, COLORREF colour);
  // 1 and the colour when one is set, else 0.
  int GetBackground(COLORREF* colour) const;
  // Fills the buffers with the background once; answers whether they
  // already held only that.
  int ClearBuffers();
  // Follows the window's and its parents' visibility (GUI thread); the
  // rendering thread reads the result.
  void UpdateVisibility();
  // The pointer hides when it rests over the window; any move shows it.
  void RestartCursorTimer();
  void HideCursorIfIdle();
  void RestoreCursor();
  // The full-screen bars and the video monitor show the pointer again.
  void ShowPointer() { RestoreCursor(); }
  bool IsPointerHidden() const { return m_pointerHidden != 0; }
  // A line of text drawn over the picture for `milliseconds`.
  void ShowText(const char* text, UINT milliseconds);
  const CString& GetShownText() const { return m_text; }

  BOOL IsActive() override;
  BOOL RenderFrame(CVideoEngine* engine) override;
  void PassFrameTo(IVideoTarget* target) override;
  void ShowBitmap(const BITMAPINFOHEADER* picture) override;
  // IKestruneDlg: sized before the main window was ready, the window makes
  // its buffers now.
  void OnMainWindowReady(CWnd* window) override;
  int GetPriority() override { return m_priority; }
  HWND GetWindow() override { return m_window; }
  void Repaint() override;
  void OnParentClip(CDC* dc, CWnd* parent) override;

  // The front buffer (packed 24-bit DIB) under the lock, for tests and the
  // copies of other targets; null when none.
  template <typename F>
  void WithFrontBuffer(F&& use);
  static std::recursive_mutex& GetVideoWindowLock();
  // Set while a rendered frame waits for its paint.
  static bool IsFrameInFlight();
  static void ClearFrameInFlight();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Whether a right click the current edit mode lets pass opens the
  // editing menu; windows with a context menu of their own answer no.
  virtual bool OpensEditMenu() const { return true; }

 private:
  void OnSize(int width, int height);
  void OnPaint();
  bool PaintDeckVideo(CDC& dc);
  void LogDeckPlayer(const char* what) const;
  bool m_showsDeckVideo = false;
  // The window moved or changed its order: a pointer hidden over it shows.
  void OnPositionChanged();
  void ReleaseBuffers();
  void LeaveMainWindow();
  const BITMAPINFOHEADER* FrontHeader() const;
  // The engine when this window is the one it renders for, else null.
  CVideoEngine* InputEngine() const;
  static int ClientX(LPARAM lParam) { return static_cast<short>(LOWORD(static_cast<DWORD>(lParam))); }
  static int ClientY(LPARAM lParam) { return static_cast<short>(HIWORD(static_cast<DWORD>(lParam))); }

  std::atomic<int> m_enabled{1};
  std::atomic<int> m_visible{0};
  std::atomic<HWND> m_window{nullptr};
  int m_clientWidth = 0, m_clientHeight = 0;
  int m_mode = 1;
  CWnd* m_owner = nullptr;
  // The main window this listens to; not owned.
  CWnd* m_mainWindow = nullptr;
  std::atomic<int> m_sized{0};
  std::atomic<int> m_buffersCleared{0};
  int m_hasBackground = 0;
  COLORREF m_background = 0;
  int m_priority = 0;
  IPackedBitmapAbstraction* m_back1 = nullptr;
  IPackedBitmapAbstraction* m_back2 = nullptr;
  IPackedBitmapAbstraction* m_front = nullptr;
  IRCBitmapAllocator* m_allocator = nullptr;
  CString m_text;
  // The text was on the last frame painted: the first frame without it
  // says so in the log, for the screen checks.
  bool m_textPainted = false;
  HFONT m_font = nullptr;
  int m_leftButtonDown = 1;
  int m_pointerHidden = 0;
  int m_mouseCaptured = 0;
  POINT m_lastMouse{0, 0};
  std::unique_ptr<CEffectBlock> m_clip;
};

// The preview of the document panel; it behaves as every preview.
class CAnimateWndOnExplorerTab : public CAnimateWnd {};

template <typename F>
void CAnimateWnd::WithFrontBuffer(F&& use) {
  std::lock_guard<std::recursive_mutex> hold(GetVideoWindowLock());
  use(FrontHeader());
}
