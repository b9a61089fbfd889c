#pragma once
// A report list view that can paint its rows into a memory layer over a
// background, with its own header, selection colours and bars beside it
// that follow its scroll state; listeners hear when the layer holds a new
// picture. With its skin settings off it is the plain list view.

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CFont.h"
#include "platform/mfc/CListCtrl.h"
#include "platform/mfc/MessageMap.h"
#include "skin/controls/listctrl/CRV_HeaderCtrl.h"
#include "skin/core/listeners/CRV_ListenerAccu.h"

class CRV_HostScrollBar;
class CRV_Sender;

class CRV_ListCtrlListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_LAYERREADY = 0x1;
  ~CRV_ListCtrlListenerAccu() override;

 protected:
  void FireLayerReady(const CRV_Sender& sender, CRVDCLayer* layer);

 private:
  DWORD m_guard = 0;
};

class CRV_ListCtrl : public CListCtrl, public CRV_ListCtrlListenerAccu {
 public:
  // Options.
  static constexpr unsigned int kCustomDraw = 0x1;
  static constexpr unsigned int kVerticalBarNotOwned = 0x2;
  static constexpr unsigned int kHorizontalBarNotOwned = 0x4;

  CRV_ListCtrl();
  ~CRV_ListCtrl() override;

  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void RedrawVisibleItems();
  void DrawRows(int first, int last);
  void SyncScrollBars(bool clearSuppress);
  bool IsRowSelected(int row) const;
  void SetRowSelected(int row, bool selected);

  // ---- set by the creating dialog ---------------------------------------------------
  void SetOptions(unsigned int options) { m_options = options; }
  // Subclasses the list's header as the skinned one.
  bool AttachHeader();
  CRV_HeaderCtrl& GetSkinHeader() { return m_header; }
  // Rows are painted into the layer, made for the client area.
  void SetSkinned(bool skinned);
  CRVDCLayer& GetLayer() { return m_layer; }
  CRV_DIB& Background() { return m_background; }
  void SetScrollBars(CRV_HostScrollBar* vertical, CRV_HostScrollBar* horizontal);
  void SetPlacement(const RECT& placement) { m_placement = placement; }
  void SetRowScrolling(bool rows) { m_rowScrolling = rows; }
  void SetSelectionColors(COLORREF text, COLORREF back) { m_selectedText = text, m_selectedBack = back; }
  void SetRowColors(COLORREF row, COLORREF rowText) { m_rowColour = row, m_rowTextColour = rowText; }
  void SetTextOffset(int x, int y) { m_textX = x, m_textY = y; }
  void SetSyncSuppressed(bool suppressed) { m_syncSuppressed = suppressed; }

 protected:
  DECLARE_MESSAGE_MAP()

 protected:
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnCustomDraw(NMHDR* header, LRESULT* result);
  void OnItemsChanged(NMHDR* header, LRESULT* result);
  void OnClick(NMHDR* header, LRESULT* result);

 private:
  CRV_Sender Sender() const;
  bool HasHeaderWindow() const { return m_hasHeader && m_header.GetSafeHwnd(); }
  int RowHeight() const;
  void DrawCellText(HDC dc, int row, int column, RECT r, COLORREF colour);

  CRV_HeaderCtrl m_header;
  COLORREF m_selectedText = 0xE5E5E5;
  COLORREF m_selectedBack = 0xA57B73;
  CRV_HostScrollBar* m_vBar = nullptr;
  CRV_HostScrollBar* m_hBar = nullptr;
  CRV_DIB m_background;
  bool m_skinned = false;
  int m_rememberedRow = -1;
  int m_drawnCount = 0;
  int m_lastV = 0, m_lastH = 0;
  int m_focusedRow = -1;
  RECT m_placement{0, 0, 0, 0};
  CFont m_font;
  CRVDCLayer m_layer;
  int m_textX = 0, m_textY = 0;
  COLORREF m_rowColour = 0xFFFFFF;
  COLORREF m_rowTextColour = 0;
  bool m_keyScroll = false, m_busy = false, m_drawing = false, m_syncSuppressed = false;
  unsigned int m_options = 0;
  bool m_hasHeader = false;
  bool m_rowScrolling = false;
  bool m_rowWasSelected = false;  // between an item's pre-paint and post-paint
};
