/*
 * Puts an abstract layer between the tree-list control and its header, so that the control can
 * work through this type while a subclass keeps the state and does the drawing. The operations
 * declared here are pure virtual, so a concrete header has to supply each of them.
 */
#pragma once
// The operations the tree-list control asks of its column header.

#include "platform/mfc/CHeaderCtrl.h"

class CHeadCtrlBase : public CHeaderCtrl {
 public:
  using CHeaderCtrl::SetFont;

  // Made pure again, so a subclass cannot fall back on inherited drawing.
  void DrawItem(LPDRAWITEMSTRUCT draw) override = 0;
  virtual BOOL SetBackgroundBitmapFile(const char* fileName, int leftEdge, int rightEdge, int stateCount) = 0;
  virtual BOOL SetBackgroundBitmap(const BITMAPINFO* info, const void* bits, int leftEdge, int rightEdge,
                                   int stateCount) = 0;
  virtual void SetItemState(int index, int state, int stateForAll) = 0;
  virtual void SetTextFormat(UINT format) = 0;
  virtual UINT GetTextFormat() = 0;
  virtual void SetShadow(BOOL flag) = 0;
  virtual void SetShadowColor(COLORREF colour) = 0;
  virtual COLORREF GetShadowColor() = 0;
  virtual void SetFillRest(BOOL flag) = 0;
  virtual void SetHotState(int state) = 0;
  virtual void SetPressedState(int state) = 0;
  virtual void Paint(HDC dc, int xOffset, int yOffset) = 0;
  virtual void InvalidateHeader() = 0;
  virtual void DrawItemBackground(HDC dc, const RECT& rect, int state) = 0;
};
