#pragma once
// The class library's image list over an image list handle; a list the
// object created or attached is destroyed with it unless detached.

#include "platform/base/CObject.h"
#include "platform/mfc/CDC.h"
#include "platform/user/CommonControls.h"

class CBitmap;

class CImageList : public CObject {
 public:
  CImageList() = default;
  ~CImageList() override;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;

  // A temporary object for a handle, kept until the thread is next idle.
  static CImageList* FromHandle(HIMAGELIST list);
  static void DeleteTempMap();
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }  // NOLINT

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  int Add(CBitmap* image, CBitmap* mask);
  int Add(CBitmap* image, COLORREF maskColour);
  int Add(HICON icon);
  int Replace(int index, HICON icon);
  BOOL Remove(int index);
  int GetImageCount() const;
  BOOL GetIconSize(int* cx, int* cy) const;
  COLORREF SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const;
  HICON ExtractIcon(int index);
  BOOL Draw(CDC* dc, int index, POINT point, UINT style);
  // Draws the part `size` of the image (all of it for 0, 0).
  BOOL DrawEx(CDC* dc, int index, POINT point, SIZE size, COLORREF background, COLORREF foreground, UINT style);
  // Draws the whole image stretched to `size`.
  BOOL DrawStretched(CDC* dc, int index, POINT point, SIZE size, UINT style = ILD_TRANSPARENT);
};
