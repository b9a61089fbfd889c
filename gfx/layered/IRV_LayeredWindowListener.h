#pragma once
// Paints a layered window's client area when it gets WM_PAINT.

class CDC;
class CRect;

class IRV_LayeredWindowListener {
 public:
  virtual ~IRV_LayeredWindowListener() = default;
  virtual void OnPaint(CDC* dc, const CRect& client) = 0;
};
