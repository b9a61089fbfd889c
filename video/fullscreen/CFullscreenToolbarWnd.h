#pragma once
// What the full-screen view's two tool bars share: a skinned bitmap window
// laid over the view, as high as its skin picture, that tells the view
// where it stands hidden, shown and where the mouse brings it.

#include "app/events/CVideoRefreshListenerAccu.h"
#include "ui/bitmapwnd/CEmbeddedBitmapWnd.h"

class CFullscreenWnd;

// The displays follow the engine: each change it reports refreshes them.
class CFullscreenToolbarWnd : public CEmbeddedBitmapWnd, public CVideoRefreshListener {
 public:
  explicit CFullscreenToolbarWnd(CFullscreenWnd& owner);
  ~CFullscreenToolbarWnd() override;

  // A child of the view under the skin name `name`; false when its window
  // or its pictures cannot be made.
  bool CreateBar(const char* name, UINT id);
  // Hidden, shown and trigger rectangles for the view's client rectangle.
  virtual void GetRects(const RECT& client, RECT& hidden, RECT& shown, RECT& trigger) = 0;
  // The displays follow the engine.
  virtual void OnRefresh(unsigned mask) = 0;
  void OnVideoRefresh(int value) override;
  // The height of the skin picture, taken at each layout.
  int GetHeight() const { return m_height; }
  // The trigger strip's height: "MouseTargetSize", at most the bar's.
  int TriggerHeight() const;

  // The pictures are named after the bar: "<name>1", "<name>2" and the
  // mouse-over "<name>MO".
  void GetBitmapNames(CString& background, CString& second, CString& hover, CString& fourth, CString& third,
                      CString& sixth, CString& extension) override;
  void OnFirstShow() override {}

 protected:
  // The bar's mouse moves are the view's too: a mouse resting on a bar at
  // the screen's edge keeps the bars, as it does at the view's own edge.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void CreateControls() = 0;
  // The section of the controls: the bar's skin name and "Wnd".
  CString ControlSection() const;
  void UpdateHeight();
  // The main window, for the commands it carries out.
  static void MainCommand(UINT id);

  CFullscreenWnd& m_owner;
  int m_height = 0;
};
