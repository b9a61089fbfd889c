/*
 * Draws text with one font, colour, inset and set of DrawText flags, and puts the device context
 * back as it was. The font object is built from the LOGFONT on the first Draw and then kept.
 */
#include "skin/render/CRVTextFormat.h"

#include <new>

#include "platform/mfc/CDC.h"
#include "platform/mfc/CFont.h"

CRVTextFormat::CRVTextFormat() = default;
CRVTextFormat::~CRVTextFormat() { DeleteFont(); }

int CRVTextFormat::Draw(CDC* dc, CString& text, RECT* rect) {
  if (!dc || !rect) return 0;
  // An offset of left 4 and right 6 turns 0..100 into 4..94.
  rect->left += m_offset.left;
  rect->top += m_offset.top;
  rect->right -= m_offset.right;
  rect->bottom -= m_offset.bottom;
  if (!m_font) CreateFont();
  // Without a usable font handle the text is drawn in the font already selected in the context.
  CFont* previousFont = m_font && m_font->GetSafeHandle() ? dc->SelectObject(m_font.get()) : nullptr;
  const COLORREF previousColour = dc->SetTextColor(m_colour);
  const int previousMode = dc->SetBkMode(TRANSPARENT);
  const int result = dc->DrawText(text, rect, m_format);
  dc->SetBkMode(previousMode);
  dc->SetTextColor(previousColour);
  if (previousFont) dc->SelectObject(previousFont);
  return result;
}

IRVTextFormat* CRVTextFormat::Clone() {
  auto* copy = new (std::nothrow) CRVTextFormat;
  if (copy) copy->CopyFrom(*this);
  return copy;
}

void CRVTextFormat::CopyFrom(const CRVTextFormat& other) {
  m_logFont = other.m_logFont;
  m_colour = other.m_colour;
  m_offset = other.m_offset;
  m_format = other.m_format;
  // The copy builds its own font, since each object owns and deletes its CFont.
  if (other.m_font) CreateFont();
}

// A font that already exists stays in use after SetLogFont until this is called, or until
// DeleteFont makes the next Draw build a new one.
bool CRVTextFormat::CreateFont() {
  DeleteFont();
  m_font = std::make_unique<CFont>();
  return m_font->CreateFontIndirect(&m_logFont) != FALSE;
}

void CRVTextFormat::DeleteFont() { m_font.reset(); }
