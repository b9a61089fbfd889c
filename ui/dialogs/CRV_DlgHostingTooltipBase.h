#pragma once
// A borderless pop-up shaped like a speech balloon (rounded corners and a
// pointer at will, see BalloonPlacement.h) that hosts a whole dialog, to
// show a small tool dialog next to the mouse. It owns the hosted dialog.

#include "platform/mfc/CWnd.h"
#include "skin/core/dialogs/CRV_BeautyDialog.h"

class CRV_DlgHostingTooltipBase : public CWnd {
 public:
  // `flags`: BALLOON_ROUNDED, BALLOON_POINTER_BELOW, BALLOON_POINTER_ABOVE.
  explicit CRV_DlgHostingTooltipBase(UINT flags) : m_flags(flags) {}
  ~CRV_DlgHostingTooltipBase() override;

  using CWnd::Create;
  // Creates the hosted dialog and the balloon around it at `anchor`; 0 on
  // success and on failure alike (the window exists only on success).
  virtual int Create(UINT templateId, POINT anchor, CWnd* owner, UINT classStyle);
  virtual CWnd* CreateHostedDialog(UINT templateId, CWnd* owner) = 0;
  virtual void DestroyHosted();
  virtual void PositionAt(int x, int y);

  CWnd* GetHostedDialog() const { return m_hosted; }
  void SetBorder(COLORREF colour, int width) {
    m_borderColour = colour;
    m_borderWidth = width;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF HostedBackground() const;
  void Draw(HDC dc);

  UINT m_flags;
  CWnd* m_owner = nullptr;
  CWnd* m_hosted = nullptr;
  POINT m_hostedOffset{0, 0};
  COLORREF m_borderColour = 0;
  int m_borderWidth = 1;
};

// Hosts a dialog of class T, created modeless from its template.
template <typename T>
class CRV_DlgHostingTooltip : public CRV_DlgHostingTooltipBase {
 public:
  using CRV_DlgHostingTooltipBase::CRV_DlgHostingTooltipBase;
  CWnd* CreateHostedDialog(UINT templateId, CWnd* owner) override {
    auto* dialog = new T(templateId, owner);
    if (!dialog->CRV_BeautyDialog::Create(templateId, owner)) {
      delete dialog;
      return nullptr;
    }
    return dialog;
  }
};
