#pragma once
// Makes a top-level window see-through with one constant alpha. The
// function that sets it is looked up by name once per process, so that the
// program also runs where a display cannot change a window's opacity:
// callers ask IsLayeredSupported and skip fading without it.

#include "platform/base/WinTypes.h"

class CTransparentWnd {
 public:
  virtual ~CTransparentWnd() = default;

  static bool IsLayeredSupported();
  // Makes the window a layered one (a null window is only stored).
  void SetWindow(HWND window);
  // Stores and applies the alpha; 0 when the function is missing or the
  // system refuses (no window yet).
  BOOL SetAlpha(BYTE alpha);

  HWND GetWindow() const { return m_window; }
  BYTE GetAlpha() const { return m_alpha; }

 private:
  HWND m_window = nullptr;
  COLORREF m_colorKey = 0xFFFFFF;
  BYTE m_alpha = 255;
};
