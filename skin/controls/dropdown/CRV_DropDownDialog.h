#pragma once
// The popup of a drop-down container: a layered window with one opacity
// that hosts a whole skinned dialog, fades in when shown (or appears
// opaque), keeps the owner's caption active while it is active and closes
// the drop-down chain when it loses the activation to anything but one of
// its own child popups.

#include <memory>

#include "gfx/layered/CRV_ConstantAlphaWindow.h"

class CRV_BeautyDialog;
class CRV_DropDownContainer;
class CRVHighPerformanceTimer;

class CRV_DropDownDialog : public CRV_ConstantAlphaWindow {
 public:
  static constexpr UINT_PTR kFadeTimer = 1;
  static constexpr UINT kFadePeriod = 40;
  static constexpr COLORREF kColorKey = RGB(255, 0, 255);

  CRV_DropDownDialog(CRV_DropDownContainer* container, CWnd* owner);
  ~CRV_DropDownDialog() override;

  // Takes the dialog (and owns it) when it is not null; a dialog window
  // with another parent becomes the popup's child at its origin.
  void SetDialog(CRV_BeautyDialog* dialog);
  CRV_BeautyDialog* GetDialog() const { return m_dialog.get(); }
  // Creates the hosted dialog from the template and loads its design.
  bool LoadDialog(const char* skinFolder, const char* iniFile, int templateId);
  // Takes the hosted dialog's size, sits after the owner in z-order, hidden.
  void FitToDialog();

  void SetFadeTime(int milliseconds) { m_fadeTime = milliseconds; }
  int GetFadeTime() const { return m_fadeTime; }
  void SetFlags(unsigned int flags) { m_flags = flags; }
  unsigned int GetFlags() const { return m_flags; }

 protected:
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<CRV_BeautyDialog> m_dialog;
  CWnd* m_owner;
  CRV_DropDownContainer* m_container;
  std::unique_ptr<CRVHighPerformanceTimer> m_stopwatch;
  double m_lastTick = 0;
  int m_fadeTime = 200;
  unsigned int m_flags = 0x4;
};
