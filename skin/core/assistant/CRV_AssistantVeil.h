#pragma once
// A layered pop-up window that lays one colour with a variable alpha over a
// topic's content area, so the page fades in as the topic opens. It never
// covers more than the part of the content area visible through its
// parents, and is transparent to the mouse.

#include "platform/mfc/CWnd.h"
#include "skin/core/assistant/CRV_AssistantOptions.h"

class CRV_AssistantContent;

// Dirty bits of the veil's surface.
constexpr int RVVEIL_DIRTY_COLOR = 0x1;
constexpr int RVVEIL_DIRTY_ALPHA = 0x2;
constexpr int RVVEIL_DIRTY_RECT = 0x4;

class CRV_AssistantVeil : public CWnd {
 public:
  explicit CRV_AssistantVeil(CRV_AssistantOptions* options);
  ~CRV_AssistantVeil() override;

  CRV_AssistantContent* SetContent(CRV_AssistantContent* content);
  bool CreateVeil(const RECT& rect, CWnd* owner);

  COLORREF GetColor() const { return m_color; }
  COLORREF SetColor(COLORREF color);
  BYTE GetAlpha() const { return m_alpha; }
  BYTE SetAlpha(BYTE alpha);
  // False without window or for an unchanged rectangle.
  bool SetRect(const RECT& rect);
  const RECT& GetRect() const { return m_rect; }
  int ModifyDirty(int add, int remove);
  int GetDirty() const { return m_dirty; }
  bool IsShown() const { return m_shown; }
  bool ShowVeil(bool show);
  // Hands the surface to the window system; on failure the dirty bits stay
  // so the next refresh tries again.
  bool UpdateSurface();
  // Intersects the screen rectangle with the client areas of `window` and
  // its ancestors up to the first one that is not a child; false when
  // nothing is left.
  static bool ClipToAncestors(RECT* rect, const CWnd* window);
  void UpdatePosition();
  void Refresh();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FreeSurface();

  CRV_AssistantOptions* m_options;
  CRV_AssistantContent* m_content = nullptr;
  int m_dirty = 0;
  COLORREF m_color = RGB(0, 192, 0);
  BYTE m_alpha = 0;
  RECT m_rect{0, 0, 0, 0};
  bool m_shown = false;
  HDC m_memoryDC = nullptr;
  HBITMAP m_bitmap = nullptr;
  BLENDFUNCTION m_blend{AC_SRC_OVER, 0, 0, 0};
};
