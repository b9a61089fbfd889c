#pragma once
// The system date picker dressed by the skin: a skinned button covers its
// drop arrow and hands its presses to the picker, its up-down child becomes
// the skinned spin button, and its frame and background are painted from a
// skin image in the skin's font. The date text stays the picker's own.

#include "gfx/dib/CRV_DIB.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "platform/mfc/CFont.h"
#include "platform/mfc/MessageMap.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/listbox/CRV_SpinButtonCtrl.h"
#include "skin/core/listeners/CRV_ListenerAccu.h"
#include "skin/core/listeners/CRV_UniButtonListener.h"

struct tagsRVBTemplate;

class CRV_DateTimeCtrlListenerAccu : public CRV_ListenerAccu {
 public:
  static constexpr DWORD EVENT_CREATEBUTTON = 0x1;
  static constexpr DWORD EVENT_SKINSPIN = 0x2;
  ~CRV_DateTimeCtrlListenerAccu() override;

  // False when nobody listens or the event is being delivered; else true
  // at the first listener that answers true.
  bool FireCreateButton(const CRV_Sender& sender, CRV_UniButton* button, const tagsRVBTemplate* buttonTemplate);
  bool FireSkinSpin(const CRV_Sender& sender, CRV_SpinButtonCtrl* spin, const tagsRVSpinInit* spinTemplate);

 private:
  DWORD m_guard = 0;
};

// Setup flags.
constexpr int RVDTC_CREATE = 0x1;
constexpr int RVDTC_SUBCLASS = 0x2;
constexpr int RVDTC_POSITION = 0x4;
constexpr int RVDTC_CHILDREN = 0x8;
constexpr int RVDTC_FONT = 0x10;
constexpr int RVDTC_BACKGROUND = 0x20;
constexpr int RVDTC_FRAME = 0x40;
// Child flags.
constexpr int RVDTC_CHILD_DROPBUTTON = 0x1;
constexpr int RVDTC_CHILD_SPIN = 0x2;

struct tagsDTCSetup {
  int flags = 0;
  RECT rect{0, 0, 0, 0};
  CWnd* parent = nullptr;
  int id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  int childFlags = 0;
  const tagsRVBTemplate* buttonTemplate = nullptr;
  const tagsRVSpinInit* spinTemplate = nullptr;
  LOGFONTA font{};
  const CRV_DIB* background = nullptr;
  tagsRVGUIGenericOptions backgroundOptions;
  RECT frame{0, 0, 0, 0};
};

class CRV_DateTimeCtrl : public CDateTimeCtrl, public CRV_DateTimeCtrlListenerAccu, public CRV_UniButtonListener {
 public:
  static constexpr UINT kDropButtonId = 101;

  CRV_DateTimeCtrl();
  ~CRV_DateTimeCtrl() override;

  bool Setup(const tagsDTCSetup& setup);
  RECT SetFrame(const RECT& widths);
  void SetFont(const LOGFONT* font, BOOL redraw);
  bool SetBackground(const CRV_DIB* source, const tagsRVGUIGenericOptions* options);
  bool DrawBackground(CDC* dc, const RECT& target, const RECT& insets);

  int GetChildFlags() const { return m_childFlags; }
  CRV_UniButton& GetDropButton() { return m_button; }
  CRV_SpinButtonCtrl& GetSpin() { return m_spin; }

  void OnButtonDown(const CRV_Sender& sender, UINT flags, const CPoint& point) override;
  void OnButtonUp(const CRV_Sender& sender, UINT flags, const CPoint& point) override;

 protected:
  DECLARE_MESSAGE_MAP()

 protected:
  afx_msg void OnEnable(BOOL enable);
  afx_msg HBRUSH CtlColor(CDC* dc, UINT kind);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg void OnNcPaint();

 private:
  bool CreateDropButton(const tagsRVBTemplate* buttonTemplate);
  void SkinSpin(const tagsRVSpinInit* spinTemplate);
  RECT GetButtonRect() const;
  bool HasFrame() const { return m_frame.left || m_frame.top || m_frame.right || m_frame.bottom; }
  void Forward(UINT message, UINT flags, const CPoint& point);

  int m_childFlags = 0;
  CRV_UniButton m_button;
  CRV_SpinButtonCtrl m_spin;
  CFont m_font;
  RECT m_frame{0, 0, 0, 0};
  CRV_DIB m_background;
  tagsRVGUIGenericOptions m_options;
};
