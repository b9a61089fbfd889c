#pragma once
// A stand-alone window showing the engine's video output at the size the
// user drags it to (the title tells the size), and taking the display
// exclusively when it is maximised. Keys go on to the main window, the
// mouse to the engine's interactive modes. It is made by its runtime class
// name ("CGraphicsWnd") and owns itself like every frame.

#include <memory>
#include <mutex>

#include "platform/mfc/CFrameWnd.h"
#include "video/exclusive/CExclSurface.h"

class CGraphicsWnd : public CFrameWnd {
 public:
  DECLARE_DYNCREATE(CGraphicsWnd)

  // Sent to the owner when this window goes.
  static constexpr UINT kWindowGoneMessage = 1238;
  // Sent to the main window around a full-screen switch.
  static constexpr UINT kFullscreenTimerMessage = 1364;
  // Either makes the window paint again.
  static constexpr UINT kInvalidateMessage = 1236, kInvalidateOtherMessage = 1237;
  static constexpr int kBufferMemoryType = 9;
  static constexpr int kDibHeaderBytes = 40;

  CGraphicsWnd();
  ~CGraphicsWnd() override;

  // `owner` is the window that showed the video before; hidden while the
  // output is full screen.
  BOOL CreateOutput(CWnd* owner, const RECT& rect);

  // Bytes of each of the two frame buffers (header included); 0 for none.
  int GetFrameBufferBytes() const { return m_bufferBytes; }
  const BITMAPINFOHEADER* GetFrameBuffer(int index) const;
  bool IsFullscreenActive() const { return m_fullscreen; }
  bool HasSurface() const { return m_surface != nullptr; }
  // Held by whoever draws into the surface.
  std::recursive_mutex& GetSurfaceLock() { return m_surfaceLock; }
  CExclSurface* GetSurface() { return m_surface.get(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnSize(UINT type, int width, int height);
  void OnPaint();
  void OnClose();
  void OnDestroyWindow();
  void OnTimer();
  void ForwardKey(UINT message, WPARAM wParam, LPARAM lParam);
  void ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateWindowedSurface();
  void EnterFullscreen();
  void LeaveFullscreen();
  void DeleteSurface();
  void AllocateBuffers(int width, int height);
  void FreeBuffers();

  CWnd* m_owner = nullptr;
  std::unique_ptr<CExclSurface> m_surface;
  bool m_fullscreen = false;
  bool m_windowedSurface = false;
  bool m_firstShowPending = true;
  bool m_switching = false;
  bool m_inSize = false;
  bool m_active = false;
  bool m_minimised = false;
  bool m_leftDown = false;
  BITMAPINFOHEADER* m_buffers[2] = {nullptr, nullptr};
  int m_bufferBytes = 0;
  int m_outputWidth = 0;
  int m_outputHeight = 0;
  WINDOWPLACEMENT m_placement{};
  std::recursive_mutex m_stateLock;
  std::recursive_mutex m_surfaceLock;
  UINT_PTR m_timer = 0;
};

// Makes the window's class known by its name; the program calls it once at
// start-up.
void RegisterGraphicsWindowClass();
