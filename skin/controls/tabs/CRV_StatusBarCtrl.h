#pragma once
// The skinned status bar: owner-drawn panes painted as sunken 3-D fields
// with their texts. Without skinned drawing it is the plain status bar.

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CStatusBarCtrl.h"
#include "platform/mfc/MessageMap.h"
#include "skin/core/controlbase/CRV_ControlBase.h"

class CRV_Static;

class CRV_StatusBarCtrl : public CStatusBarCtrl, public CRV_ControlBase {
 public:
  // Skin flag: panes and background are drawn by the control.
  static constexpr unsigned int kSkinnedDrawing = 0x2;
  enum ColorIndex { kBackground, kText, kFace, kInnerLight, kOuterDark, kOuterShadow, kColorCount };

  CRV_StatusBarCtrl();
  ~CRV_StatusBarCtrl() override;

  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  // 0xFFFFFFFF for an index with bit 0x8000 or of 6 and more.
  COLORREF GetColor(unsigned short index) const;

  // Set by the dialog that creates the bar.
  void SetSkinFlags(unsigned int flags) { m_skinFlags = flags; }
  unsigned int GetSkinFlags() const { return m_skinFlags; }
  void SetPaneTexts(std::vector<CString> texts) { m_paneTexts = std::move(texts); }
  void SetColor(int index, COLORREF colour);
  void SetTextMargins(const RECT& margins) { m_textMargins = margins; }
  // Kept and freed with the bar; the bar does not draw them.
  void AddPaneControl(std::unique_ptr<CRV_Static> control);

 protected:
  DECLARE_MESSAGE_MAP()

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);

 private:
  unsigned int m_skinFlags = 0;
  std::vector<std::unique_ptr<CRV_Static>> m_paneControls;
  std::vector<CString> m_paneTexts{CString()};
  COLORREF m_colors[kColorCount] = {0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF, 0x404040, 0x000000};
  RECT m_textMargins{4, 0, 5, 2};
};
