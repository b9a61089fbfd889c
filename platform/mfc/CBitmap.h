#pragma once
// The class library's bitmap object.

#include "platform/mfc/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
 public:
  static CBitmap* FromHandle(HBITMAP bitmap);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT

  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  // From the program's resources by number.
  BOOL LoadBitmap(UINT id);
  int GetBitmap(BITMAP* out) const { return GetObject(sizeof(BITMAP), out); }
};
