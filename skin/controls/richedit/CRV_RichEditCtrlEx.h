#pragma once
// A rich edit of the "RichEdit20A" family that can replace its own scroll
// bars by bars placed beside its client area, kept in step with its
// scroll state on every update.

#include <memory>

#include "platform/mfc/CRichEditCtrl.h"
#include "platform/mfc/MessageMap.h"
#include "skin/core/controlbase/CRV_ControlBase.h"

class CRV_HostScrollBar;
struct ScrollBarSetup;

constexpr unsigned int RVRE_FLAG_NONE = 0x0;
constexpr unsigned int RVRE_FLAG_USERVSCROLLBARS = 0x1;

constexpr unsigned int RVRE_OPT_NONE = 0x0;
constexpr unsigned int RVRE_OPT_SUBCLASS = 0x1;
constexpr unsigned int RVRE_OPT_CREATE = 0x2;
constexpr unsigned int RVRE_OPT_MOVEWINDOW = 0x4;
constexpr unsigned int RVRE_OPT_INIT = 0x8;
constexpr unsigned int RVRE_OPT_CREATERVSCROLLBARS = 0x10;
constexpr unsigned int RVRE_OPT_RVSCROLLBARH = 0x20;
constexpr unsigned int RVRE_OPT_RVSCROLLBARV = 0x40;
constexpr unsigned int RVRE_OPT_BACKGROUNDCOLOR = 0x80;

struct tagsRVRichEditBar {
  UINT id = 0;
  const ScrollBarSetup* setup = nullptr;
  DWORD style = 0;
  DWORD reserved = 0;
};

struct tagsRVRichEditInit {
  unsigned int options = 0;
  unsigned int style = 0;
  RECT rect{0, 0, 0, 0};
  unsigned int flags = 0;
  COLORREF backgroundColor = 0xFFFFFF;
  DWORD reserved = 0;
  tagsRVRichEditBar horizontal;
  tagsRVRichEditBar vertical;
};

class CRV_RichEditCtrlEx : public CRichEditCtrl, public CRV_ControlBase {
 public:
  CRV_RichEditCtrlEx();
  ~CRV_RichEditCtrlEx() override;

  // The class is registered and the library loaded (once per process).
  static bool InitRichEditEx();

  virtual void SetAutoUrlDetect(bool on);
  using CRichEditCtrl::Create;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  bool Init(CWnd* dialog, int id, const tagsRVRichEditInit* init);
  void SetFlags(unsigned int flags);
  unsigned int GetFlags() const { return m_flags; }
  // 0 horizontal, 1 vertical.
  bool CreateScrollBar(int which, UINT id, DWORD style, DWORD barFlags, const ScrollBarSetup* setup);
  CRV_HostScrollBar* GetScrollBar(int which, bool create);
  // 0 horizontal, 1 vertical, 3 both.
  void DestroyScrollBars(int which);
  RECT GetNcMargins() const { return m_ncMargins; }

 protected:
  DECLARE_MESSAGE_MAP()

 protected:
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  // The text scrolls as usual; the bars then follow it.
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  BOOL OnEnUpdate();

 private:
  unsigned int m_flags = RVRE_FLAG_NONE;
  std::unique_ptr<CRV_HostScrollBar> m_hBar, m_vBar;
  RECT m_ncMargins{0, 0, 0, 0};
};
