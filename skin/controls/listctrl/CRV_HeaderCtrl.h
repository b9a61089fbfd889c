#pragma once
// The header of the skinned list control: in skinned mode it paints its
// items into the list's memory layer over a background, shifted by the
// list's horizontal scroll. Otherwise it is the plain header.

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CHeaderCtrl.h"
#include "platform/mfc/MessageMap.h"

class CRVDCLayer;

class CRV_HeaderCtrl : public CHeaderCtrl {
 public:
  CRV_HeaderCtrl();
  ~CRV_HeaderCtrl() override;

  // x := the list's horizontal scroll; the header is redrawn at once.
  void SetOffset(int x);
  int GetOffset() const { return m_offset; }
  int GetTotalWidth() const { return m_totalWidth; }

  // Set by the list that owns the header.
  void SetSkinned(bool skinned) { m_skinned = skinned; }
  void SetLayer(CRVDCLayer* layer) { m_layer = layer; }
  CRV_DIB& Background() { return m_background; }
  void SetTextOffset(int x, int y) { m_textX = x, m_textY = y; }
  void SetColor(COLORREF colour) { m_colour = colour; }

 protected:
  DECLARE_MESSAGE_MAP()

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);

 private:
  bool m_skinned = false;
  CRVDCLayer* m_layer = nullptr;
  CRV_DIB m_background;
  int m_offset = 0;
  int m_totalWidth = 0;
  int m_textX = 0, m_textY = 0;
  COLORREF m_colour = 0xFFFFFF;
};
