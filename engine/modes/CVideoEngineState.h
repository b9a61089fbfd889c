#pragma once
// An interactive edit mode of the picture on show: the engine keeps one of
// each and hands the current one the output windows' mouse messages and
// its frame hooks. A mode answers by changing engine values, by drawing
// over the frame and by asking to be replaced (switch requested, with the
// next mode and whether the message is handed on to it). Input arrives on
// GUI threads, the frame hooks on the engine thread, both under the
// engine's edit-mode lock.

#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/user/UserTypes.h"

class CScrollingTextGenerator;
class CVideoEngine;

// How a hint text looks over the frame.
struct ModeHintStyle {
  int relativeSize = 120;
  COLORREF colour = 0x28A0FF;
  const char* face = "Comic Sans MS";
  bool shadow = true;
  int shadowX = 2, shadowY = 1;
  COLORREF shadowColour = 0;
  DWORD style = 1;
  double x = 0.5, y = 0.05;
};

class CVideoEngineState {
 public:
  // Mode identifiers.
  enum : int {
    kNormal = 1,
    kRedEye = 2,
    kRectangle = 3,
    kZoom = 4,
    kHorizon = 5,
    kRectangleCorrection = 6,
    kWhiteBalance = 7,
    kBypass = 8,
    kPanorama = 9,
  };
  static constexpr UINT kLeftButton = 0x1;  // MK_LBUTTON
  static constexpr UINT kControl = 0x8;     // MK_CONTROL

  explicit CVideoEngineState(CVideoEngine* engine);
  virtual ~CVideoEngineState();
  CVideoEngineState(const CVideoEngineState&) = delete;
  CVideoEngineState& operator=(const CVideoEngineState&) = delete;

  virtual void OnMouseMove(UINT flags, int x, int y);
  virtual void OnLButtonDown(UINT flags, int x, int y);
  virtual void OnLButtonUp(UINT flags, int x, int y);
  virtual void OnRButtonDown(UINT, int, int) {}
  virtual void OnRButtonUp(UINT flags, int x, int y);
  virtual void OnMouseWheel(UINT flags, int delta, int x, int y);
  virtual void OnButtonDblClk(UINT, int, int) {}
  virtual void OnCancel() {}
  virtual void OnViewReset() {}
  virtual void OnPictureChanged() {}
  virtual void OnViewSizeChanged() {}
  virtual void OnFrame() {}
  virtual int Enter(CVideoEngineState* previous);
  virtual int Leave();
  virtual void DrawOverlay(BYTE*, int, int) {}
  virtual const char* GetHint() { return nullptr; }
  virtual int GetNextModeId();
  int GetModeId() const { return m_modeId; }
  int IsSwitchRequested() const { return m_switchRequested; }
  // Draws the mode's hint, or the picture's text while the mode shows the
  // whole picture; `frame` is bottom-up 24-bit.
  virtual void DrawHint(BYTE* frame, int width, int height);
  virtual void ApplyCursor();
  virtual void UpdateCursor(UINT, int, int) {}
  int TakeRedispatch();
  int GetKind() const { return m_kind; }
  // Fits the picture to the view when it asks for fitting; 1 with a single
  // picture shown.
  virtual int OnKindEntered();
  HCURSOR GetCursorHandle() const { return m_cursor; }

 protected:
  void RequestSwitch(int next, int redispatch);
  // A resource string loaded once.
  static const char* LoadHint(std::string& text, bool& loaded, UINT id, const char* fallback);

  CVideoEngine* m_engine;  // not owned; null in tests of a mode alone
  int m_modeId = 0;
  int m_nextModeId = kNormal;
  int m_switchRequested = 0;
  HCURSOR m_cursor = nullptr;
  std::unique_ptr<CScrollingTextGenerator> m_hintGenerator;
  ModeHintStyle m_hintStyle;
  int m_redispatch = 0;
  int m_kind = 0;
};
