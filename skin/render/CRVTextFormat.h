#pragma once
// One text drawing format of a skin template: font, colour, an offset that
// shrinks the target rectangle, and DrawText flags. The default draws one
// centred line, vertically centred, in black, with an end ellipsis.

#include <memory>

#include "platform/gdi/GdiTypes.h"
#include "skin/render/IRVTextFormat.h"

class CFont;

class CRVTextFormat : public IRVTextFormat {
 public:
  static constexpr UINT kDefaultFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

  CRVTextFormat();
  ~CRVTextFormat() override;
  CRVTextFormat(const CRVTextFormat&) = delete;
  CRVTextFormat& operator=(const CRVTextFormat&) = delete;

  // Deflates `rect` by the offset (the caller's rectangle changes), then
  // draws with the font, the colour and a transparent background.
  int Draw(CDC* dc, CString& text, RECT* rect) override;
  IRVTextFormat* Clone() override;

  void CopyFrom(const CRVTextFormat& other);
  void SetLogFont(const LOGFONTA& font) { m_logFont = font; }
  const LOGFONTA& GetLogFont() const { return m_logFont; }
  void SetColor(COLORREF colour) { m_colour = colour; }
  COLORREF GetColor() const { return m_colour; }
  void SetOffset(const RECT& offset) { m_offset = offset; }
  RECT GetOffset() const { return m_offset; }
  void SetFormat(UINT format) { m_format = format; }
  UINT GetFormat() const { return m_format; }
  bool HasFont() const { return m_font != nullptr; }
  bool CreateFont();
  void DeleteFont();

 private:
  LOGFONTA m_logFont{};
  COLORREF m_colour = 0;
  RECT m_offset{0, 0, 0, 0};
  UINT m_format = kDefaultFormat;
  std::unique_ptr<CFont> m_font;
};
