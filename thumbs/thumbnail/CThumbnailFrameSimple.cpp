/*
 * Strokes a closed rectangle along the given edges with a solid pen, and keeps the pen width as
 * the border of all four sides.
 */
#include "thumbs/thumbnail/CThumbnailFrameSimple.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"

CThumbnailFrameSimple::CThumbnailFrameSimple(int width, COLORREF colour) : m_width(width), m_colour(colour) {
  m_borders = RECT{width, width, width, width};
}

void CThumbnailFrameSimple::Draw(CDC* dc, const RECT* r) {
  if (!dc || !r) return;
  HPEN pen = CreatePen(PS_SOLID, m_width, m_colour);
  HGDIOBJ old = dc->SelectObject(pen);
  dc->MoveTo(r->left, r->bottom);
  dc->LineTo(r->right, r->bottom);
  dc->LineTo(r->right, r->top);
  dc->LineTo(r->left, r->top);
  dc->LineTo(r->left, r->bottom);
  // The pen must leave the context first, as DeleteObject fails on a selected pen.
  dc->SelectObject(old);
  DeleteObject(pen);
}
