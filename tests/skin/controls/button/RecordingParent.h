#pragma once
// A top-level window that logs the messages its skinned children send or
// post to it, as text in the order they arrive ("cmd 9002 40", "msg 9029").

#include <string>
#include <vector>

#include "platform/mfc/CWnd.h"

class RecordingParent : public CWnd {
 public:
  bool Make(int width = 300, int height = 200, DWORD extraStyle = 0);
  // Delivers what was posted so far.
  static void Pump();

  std::vector<std::string> log;
  // Answer to the mouse-down report (and its number, 0 = not logged).
  UINT mouseDownMessage = 1309;
  // Points of the forwarded shaped-button messages, x from the high word.
  std::vector<POINT> forwardedPoints;
  // WM_HSCROLL / WM_VSCROLL: code and position as sent.
  std::vector<std::pair<int, int>> scrolls;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
