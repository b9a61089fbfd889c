#pragma once
// The window side shared by the simple skinned controls: a static control
// that carries the toolkit's control base. It keeps its own caption (the
// window text is never changed after attachment, and WM_GETTEXT answers the
// caption), its position in the parent and its size, passes keys and the
// toolkit's mouse-down report to its parent, and never lets the system
// erase its background. A control gets here by subclassing a dialog item,
// by creating its own window, or from the skin designer (which does one of
// the two); all three leave the same state.

#include "platform/mfc/CStatic.h"
#include "skin/core/controlbase/CRV_ControlBase.h"


class CRV_SimpleControl : public CStatic, public CRV_ControlBase {
 public:
  CRV_SimpleControl();
  ~CRV_SimpleControl() override;

  // ShowWindow when the window exists; 0 otherwise.
  virtual BOOL ShowControl(int command);
  virtual CString GetCaption() const;
  // Stores the caption and announces PROPERTY_TEXT.
  virtual void SetCaption(CString caption);

  CRVPoint<int> GetPosition() const override;
  void SetPosition(CRVPoint<int> position) override;
  CRVSize<int> GetSize() const override;
  void SetSize(CRVSize<int> size) override;
  EVisibility GetVisibility() const override;
  void SetVisibility(EVisibility visibility) override;
  CString GetText() const override;
  void SetText(CString text) override;

  // Gives the control its window from a dialog: subclasses the dialog item
  // `id` when `subclass` is set (the item must exist), then creates a window
  // when `create` is set. False when a requested step fails.
  bool SubclassOrCreate(CWnd* parent, int id, bool subclass, bool create, DWORD style, const RECT& rect);
  // Takes parent, caption, position and size from the window.
  void AttachToWindow();
  void ApplyCreateStruct(const CREATESTRUCT* create);
  // Places the control by a rectangle relative to the parent's outer
  // top-left corner; left and top are clamped at the client's 0.
  void MoveInParent(const RECT* rect, bool repaint);

  CWnd* GetParentWindow() const;

  conceptual::Property<CRV_SimpleControl, CString, 3> Caption;

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The parent's window, null when there is none.
  HWND ParentHwnd() const;

 private:
  CRV_SimpleControl* m_self = nullptr;
  HWND m_parent = nullptr;
  RECT m_sizeRect{0, 0, 0, 0};
  int m_x = 0;
  int m_y = 0;
  CString m_caption;
};
