#pragma once
// Darkens a dialog while it is disabled (a modal child is open over it): a
// layered window of the dialog's size, shape and place, filled with one
// colour, is faded in to a target opacity and faded out again when the
// dialog is enabled. The fades run on the animation timer, so they follow
// the test clock too.
//
// Starts enabled and hidden, without window or effect; every operation
// does nothing until Create made them.

#include "foundation/properties/Property.h"
#include "gfx/dib/SmartPointer.h"
#include "gfx/layered/CRV_DecorationWindow.h"
#include "platform/base/WinTypes.h"
#include "skin/render/CRVDecorationWindowBlendEffect.h"

class CWnd;

class CRV_DarkenWndProvider {
 public:
  CRV_DarkenWndProvider();
  virtual ~CRV_DarkenWndProvider();
  CRV_DarkenWndProvider(const CRV_DarkenWndProvider&) = delete;
  CRV_DarkenWndProvider& operator=(const CRV_DarkenWndProvider&) = delete;

  virtual void Create(CWnd* dialog);
  // The window destruction's result, 0 without a window. The effect stays.
  virtual BOOL Destroy();
  // The colour takes effect only on an existing window.
  virtual void SetParameters(unsigned int blendInDuration, unsigned int blendInDelay, unsigned int blendOutDuration,
                             unsigned int blendOutDelay, BYTE targetAlpha, COLORREF colour);
  virtual void SetEnabled(bool enabled);
  virtual bool IsEnabled() const { return (m_flags & kEnabled) != 0; }
  virtual int Reserved() { return 0; }
  // true fades in (only while enabled), false fades out.
  virtual void Show(bool show);
  virtual void HideNow();

  void SetSize(int width, int height);
  void SetPosition(int left, int top);
  // Copies the dialog's window region, so a shaped dialog darkens only inside its shape.
  void AdoptRegion(CWnd* dialog);

  bool IsShown() const { return (m_flags & kShown) != 0; }
  int GetShowCount() const { return m_showCount; }
  BYTE GetTargetAlpha() const { return m_targetAlpha; }
  SmartPointer<CRV_DecorationWindow> GetDecorationWindow() const { return m_window; }

  conceptual::Property<CRV_DarkenWndProvider, SmartPointer<CRV_DecorationWindow>, 1> DecorationWindow;

 private:
  static constexpr DWORD kEnabled = 0x1;
  static constexpr DWORD kShown = 0x2;

  CRV_DarkenWndProvider* m_self = nullptr;  // the property's owner word
  SmartPointer<CRV_DecorationWindow> m_window;
  BYTE m_targetAlpha = 130;
  unsigned int m_blendInDuration = 600;
  unsigned int m_blendInDelay = 0;
  unsigned int m_blendOutDuration = 300;
  unsigned int m_blendOutDelay = 0;
  SmartPointer<CRVDecorationWindowBlendEffect> m_effect;
  DWORD m_flags = kEnabled;
  int m_showCount = 0;
};
