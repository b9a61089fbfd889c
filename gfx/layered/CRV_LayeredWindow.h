#pragma once
// A borderless top-level pop-up with the layered extended style, composed
// translucently by the window system. Position, size, alpha and colour key
// are typed properties so that animations can drive them; the base class
// keeps no alpha or key of its own (its setters do nothing, alpha reads 255
// and the key 0).
//
// The platform layer always has the layered-window functions, so the
// supported property reads true whenever the window was created; nothing
// is bound at run time.

#include "platform/mfc/CWnd.h"
#include "foundation/listeners/CListenerAccu.h"
#include "foundation/properties/CRVPoint.h"
#include "foundation/properties/CRVSize.h"
#include "foundation/properties/Property.h"
#include "gfx/layered/IRV_LayeredWindowListener.h"

class CRV_LayeredWindow : public CWnd, public CListenerAccu<IRV_LayeredWindowListener> {
 public:
  template <typename T, int Access>
  using Prop = conceptual::Property<CRV_LayeredWindow, T, Access>;

  // Creates the window at (0, 0), 1 × 1, visible, owned by `owner`'s window.
  explicit CRV_LayeredWindow(CWnd* owner);
  ~CRV_LayeredWindow() override;

  virtual void SetPosition(int x, int y);
  virtual CRVPoint<int> GetPosition() const;
  virtual void SetSize(int cx, int cy);
  virtual CRVSize<int> GetSize() const;
  virtual void SetAlpha(short alpha);
  virtual short GetAlpha() const;
  virtual void SetColorKey(COLORREF key);
  virtual COLORREF GetColorKey() const;

  bool IsLayeredSupported() const { return m_supported; }
  CWnd* GetOwnerWindow() const { return m_ownerWindow; }

  Prop<bool, 1> LayeredSupported;
  Prop<CRVPoint<int>, 3> Position;
  Prop<CRVSize<int>, 3> Size;
  Prop<short, 3> Alpha;
  Prop<COLORREF, 3> ColorKey;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  // The properties take one value; the virtual accessors take two.
  void SetPositionValue(CRVPoint<int> position) { SetPosition(position.x, position.y); }
  void SetSizeValue(CRVSize<int> size) { SetSize(size.cx, size.cy); }
  bool GetLayeredSupported() const { return m_supported; }

  bool m_supported = false;
  CRVPoint<int> m_position;
  CRVSize<int> m_size;
  CWnd* m_ownerWindow = nullptr;
  CRV_LayeredWindow* m_self = nullptr;  // the properties' owner word
};
