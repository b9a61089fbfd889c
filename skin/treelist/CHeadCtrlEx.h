#pragma once
// The tree-list's column header: draws its items itself (from a bitmap of
// three slices with one strip per state, in a system look with sort arrows,
// or flat with separator lines), tracks the hot and pressed items, and is
// painted only as part of the control's own paint.

#include <vector>

#include "skin/treelist/CHeadCtrlBase.h"

class CFont;

class CHeadCtrlEx : public CHeadCtrlBase {
 public:
  CHeadCtrlEx();
  ~CHeadCtrlEx() override;

  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  BOOL SetBackgroundBitmapFile(const char* fileName, int leftEdge, int rightEdge, int stateCount) override;
  BOOL SetBackgroundBitmap(const BITMAPINFO* info, const void* bits, int leftEdge, int rightEdge,
                           int stateCount) override;
  void SetItemState(int index, int state, int stateForAll) override;
  void SetTextFormat(UINT format) override { m_textFormat = format; }
  UINT GetTextFormat() override { return m_textFormat; }
  void SetShadow(BOOL flag) override { m_shadow = flag; }
  void SetShadowColor(COLORREF colour) override { m_shadowColour = colour; }
  COLORREF GetShadowColor() override { return m_shadowColour; }
  void SetFillRest(BOOL flag) override { m_fillRest = flag; }
  void SetHotState(int state) override { m_hotState = state; }
  void SetPressedState(int state) override { m_pressedState = state; }
  void Paint(HDC dc, int xOffset, int yOffset) override;
  void InvalidateHeader() override;
  void DrawItemBackground(HDC dc, const RECT& rect, int state) override;

  // Takes ownership; 0 for null.
  int SetFont(CFont* font);
  int GetTotalWidth();

  void SetTextColour(COLORREF colour) { m_textColour = colour; }
  COLORREF GetTextColour() const { return m_textColour; }
  void SetLineColours(COLORREF separator, COLORREF bottom) {
    m_separatorColour = separator;
    m_bottomColour = bottom;
  }
  COLORREF GetSeparatorColour() const { return m_separatorColour; }
  BOOL GetShadow() const { return m_shadow; }
  void SetHeaderValue(int value) { m_headerValue = value; }
  int GetHeaderValue() const { return m_headerValue; }
  HFONT GetItemFont() const;
  // The state an item is drawn with now (its own, hot or pressed).
  int DrawState(int index) const;
  bool HasBitmap() const { return m_bitmap != nullptr; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CFont* m_font = nullptr;
  HBITMAP m_bitmap = nullptr;
  SIZE m_bitmapSize{0, 0};
  int m_leftEdge = 0;
  int m_rightEdge = 0;
  int m_stateCount = 1;
  bool m_systemLook = false;
  int m_markerItem = -1;
  UINT m_textFormat = 32;
  BOOL m_fillRest = FALSE;
  int m_hotItem = -1;
  int m_hotState = -1;
  int m_pressedItem = -1;
  int m_pressedState = -1;
  COLORREF m_separatorColour = 0xFFFFFF;
  COLORREF m_bottomColour = 0xFFFFFF;
  COLORREF m_textColour = 0x00FFFF;
  COLORREF m_shadowColour = 0x646464;
  BOOL m_shadow = TRUE;
  int m_headerValue = 100;
  std::vector<int> m_states;
};
