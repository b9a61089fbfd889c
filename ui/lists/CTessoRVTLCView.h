#pragma once
// The program's tree-list view. On top of the toolkit's view it can keep its
// frame on the control's window wherever the parent moves it, switches the
// marked-item flag off per view style, and answers the drawing's questions
// about a running drag: which rows are being dragged and which rows carry
// the drop marks.

#include <array>
#include <vector>

#include "skin/treelist/CRV_RVTLCView.h"

class CTessoRVTLCView : public CRV_RVTLCView {
 public:
  static constexpr UINT kMarkedFlag = 0x100;
  static constexpr int kModeCount = 9;

  CTessoRVTLCView();

  void DestroyControl() override;
  void Layout() override;
  // The control's flags, without the marked flag in a style whose mode
  // flag is off.
  UINT GetItemState(CRV_RVTLCViewItem* item) override;

  void SetFollowWindow(bool on) { m_followWindow = on; }
  bool IsFollowingWindow() const { return m_followWindow; }
  void SetModeFlag(int mode, bool on);
  bool GetModeFlag(int mode) const;
  void SetBorderWidth(int pixels) { m_border = pixels; }
  int GetBorderWidth() const { return m_border; }
  // Resizes the control's window to the size less the border and extra row.
  void SetViewSize(int cx, int cy);
  void SetExtraRowHeight(int height);
  int GetExtraRowHeight() const { return m_extraRowHeight; }

  void SetDraggedItems(std::vector<CRV_RVTLCViewItem*> items) { m_dragged = std::move(items); }
  void ClearDraggedItems() { m_dragged.clear(); }
  bool IsDraggedItem(CRV_RVTLCViewItem* item) const;
  bool IsFirstDropMark(CRV_RVTLCViewItem* item) const;
  bool IsSecondDropMark(CRV_RVTLCViewItem* item) const;

  void SetBigIcons(BYTE value) { m_bigIcons = value; }
  BYTE GetBigIcons() const { return m_bigIcons; }

 private:
  CWnd* ControlWindow() const;

  bool m_followWindow = false;
  std::array<BYTE, kModeCount> m_modeFlags;
  BYTE m_bigIcons = 0;
  int m_border = 0;
  int m_extraRowHeight = 0;
  RECT m_lastWindow{0, 0, 0, 0};
  std::vector<CRV_RVTLCViewItem*> m_dragged;
};
