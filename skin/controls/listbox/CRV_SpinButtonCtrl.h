#pragma once
// The skinned up-down control: drawn from six skin images (normal, pressed
// and hover look of each half) and able to clip its buddy so that the two
// do not overlap. The standard up-down behaviour always runs underneath.

#include <memory>

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CSpinButtonCtrl.h"
#include "platform/mfc/MessageMap.h"
#include "skin/core/controlbase/CRV_ControlBase.h"

// Spin flags ("RVSP_FLAG_").
constexpr DWORD RVSP_FLAG_OWNERDRAWN = 0x1;
constexpr DWORD RVSP_FLAG_NOOVERLAP = 0x2;

// Init options ("RVSP_OPT_").
constexpr DWORD RVSP_OPT_SUBCLASS = 0x1;
constexpr DWORD RVSP_OPT_CREATE = 0x2;
constexpr DWORD RVSP_OPT_MOVEWINDOW = 0x4;
constexpr DWORD RVSP_OPT_INIT = 0x10;
constexpr DWORD RVSP_OPT_SETDIBS = 0x20;

struct tagsRVSpinInit {
  DWORD options = 0;
  DWORD style = 0;
  RECT rect{0, 0, 0, 0};
  DWORD spinFlags = 0;
  RECT margins{0, 0, 0, 0};
  const CRV_DIB* sources[6] = {};
  RECT parts[6] = {};
  RECT borders[6] = {};
};

class CRV_SpinButtonCtrl : public CSpinButtonCtrl, public CRV_ControlBase {
 public:
  // Image slots.
  enum { kUpNormal, kDownNormal, kUpPressed, kDownPressed, kUpHover, kDownHover, kImageCount };
  // State bits.
  static constexpr DWORD kUpPressedState = 0x1, kDownPressedState = 0x2, kUpHoverState = 0x4,
                         kDownHoverState = 0x8;
  static constexpr UINT_PTR kHoverTimer = 8134;
  static constexpr UINT kHoverPeriod = 40;

  CRV_SpinButtonCtrl();
  ~CRV_SpinButtonCtrl() override;

  bool Init(CWnd* parent, int id, const tagsRVSpinInit* init);
  void SetSpinFlags(DWORD flags, const RECT* margins);
  bool SetImage(int index, const CRV_DIB* source, const RECT* part, const RECT* borders);
  // 0 outside, 1 the up half, 2 the down half; null: the cursor position.
  int HitTest(const POINT* point) const;

  DWORD GetSpinFlags() const { return m_spinFlags; }
  DWORD GetSpinState() const { return m_state; }
  RECT GetPart(int index) const { return m_parts[index]; }
  const CRV_DIB* GetImage(int index) const { return m_images[index].get(); }

 protected:
  DECLARE_MESSAGE_MAP()
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSize(UINT type, int cx, int cy);

 private:
  bool OwnerDrawn() const { return (m_spinFlags & RVSP_FLAG_OWNERDRAWN) != 0; }
  void ComputeRects();
  // Marks the half under `point` hovered; true when the marks changed.
  bool UpdateHover(const POINT& point);

  DWORD m_spinFlags = 0;
  DWORD m_state = 0;
  UINT_PTR m_hoverTimer = 0;
  RECT m_client{0, 0, 0, 0}, m_up{0, 0, 0, 0}, m_down{0, 0, 0, 0};
  std::unique_ptr<CRV_DIB> m_images[kImageCount];
  RECT m_parts[kImageCount] = {};
};
