#pragma once
// The record of one item of a skinned menu, kept as the item's owner-draw
// data: its text, the style it was inserted with (bits 0x02 and 0x04 mark a
// title item; 0x04 also underlines it) and an optional image.

#include <memory>

#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

class CRV_DIB;

class CRV_MenuItem {
 public:
  static constexpr UINT STYLE_TITLE = 0x02;
  static constexpr UINT STYLE_TITLE_UNDERLINED = 0x04;

  CRV_MenuItem(LPCSTR text, UINT style);
  virtual ~CRV_MenuItem();
  CRV_MenuItem(const CRV_MenuItem&) = delete;
  CRV_MenuItem& operator=(const CRV_MenuItem&) = delete;

  const CString& GetText() const { return m_text; }
  // A null text leaves the text unchanged.
  void SetText(LPCSTR text);
  UINT GetStyle() const { return m_style; }
  bool IsTitle() const { return (m_style & (STYLE_TITLE | STYLE_TITLE_UNDERLINED)) != 0; }
  // Keeps a copy; false for a null image.
  bool SetImage(const CRV_DIB* image);
  const CRV_DIB* GetImage() const { return m_image.get(); }
  // Width and absolute height, or (-1, -1) without an image.
  SIZE GetImageSize() const;
  // Copies the image at its own size; false without image or context.
  bool DrawImage(POINT topLeft, HDC dc) const;

 private:
  CString m_text;
  UINT m_style;
  std::unique_ptr<CRV_DIB> m_image;
};
