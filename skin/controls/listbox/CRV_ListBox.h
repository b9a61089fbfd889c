#pragma once
// The skinned list box: an owner-drawn single-line list in its own colours
// and font, whose bars can be replaced by bars placed beside it.

#include <memory>

#include "platform/mfc/CListBox.h"
#include "platform/mfc/MessageMap.h"
#include "skin/core/templates/tagsRVLTemplate.h"

class CRV_HostScrollBar;
struct ScrollBarSetup;

// List flags ("RVL_FLG_"); the two bar flags come with the list template.
constexpr DWORD RVL_FLG_REFLECT_TO_PARENT = 0x4;

// Init options ("RVL_OPT_"), applied in the order Init lists them.
constexpr DWORD RVL_OPT_SUBCLASS = 0x1;
constexpr DWORD RVL_OPT_CREATE = 0x2;
constexpr DWORD RVL_OPT_MOVEWINDOW = 0x4;
constexpr DWORD RVL_OPT_INIT = 0x8;
constexpr DWORD RVL_OPT_SETCOLOR = 0x10;
constexpr DWORD RVL_OPT_SETFONT = 0x20;
constexpr DWORD RVL_OPT_RVSCROLLBARS = 0x40;
constexpr DWORD RVL_OPT_HIDE_SCROLLBARS = 0x80;
constexpr DWORD RVL_OPT_SETITEMHEIGHT = 0x100;

struct tagsRVListBoxInit {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  DWORD listFlags = 0;
  COLORREF backgroundColor = 0xFFFFFF;
  COLORREF selectedBackgroundColor = 0;
  COLORREF textColor = 0;
  COLORREF selectedTextColor = 0xFFFFFF;
  LOGFONTA font{};
  UINT itemHeight = 0;
  const ScrollBarSetup* vScrollBar = nullptr;
  const ScrollBarSetup* hScrollBar = nullptr;
};

class CRV_ListBox : public CListBox {
 public:
  // Height of the horizontal bar's strip below the list, and width of the
  // vertical bar's strip right of it.
  static constexpr int kBarStrip = 15;

  CRV_ListBox();
  ~CRV_ListBox() override;

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

  bool Init(CWnd* parent, int id, const tagsRVListBoxInit* init);
  void SetColors(COLORREF text, COLORREF background, COLORREF selectedText, COLORREF selectedBackground);
  bool SetFontIndirect(const LOGFONT* font);
  bool SetListFlags(DWORD flags);
  DWORD GetListFlags() const { return m_listFlags; }
  void UpdateScrollBars();
  int GetMaxTextWidth();
  bool CreateScrollBar(bool vertical, const ScrollBarSetup* setup);
  void GetScrollBarRect(bool horizontal, RECT* out) const;
  bool HideNativeScrollBars();
  CRV_HostScrollBar* GetScrollBarObject(bool vertical) const { return (vertical ? m_vBar : m_hBar).get(); }

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg HBRUSH CtlColor(CDC* dc, UINT kind);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnSize(UINT type, int cx, int cy);
  // The list scrolls as usual; the bars then follow it.
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  BOOL OnReflectSelChange();

 private:
  HBRUSH m_brush = nullptr;
  std::unique_ptr<CRV_HostScrollBar> m_vBar, m_hBar;
  COLORREF m_text = 0;
  COLORREF m_background = 0xFFFFFF;
  COLORREF m_selectedText;
  COLORREF m_selectedBackground;
  HFONT m_font = nullptr;
  DWORD m_listFlags = 0;
};
