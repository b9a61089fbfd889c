#pragma once
// The strip at the left of the main window's list area that holds the
// navigator's lists (categories, the desktop tree, the calendar, the folder
// list). It stays hidden until a topic shows one of them. The lists' own
// notifications (selections, check changes, their menus' commands) go to
// their parent, this pane: it passes them on to the window that holds it,
// which applies them to the explorer.

#include "mainwnd/window/CListArea.h"

class CNavigatorPane : public CListArea {
 public:
  static constexpr int kDefaultWidth = 260;
  static constexpr int kMinimumWidth = 120;
  // A check mark of a list changed (wParam: the list's control id).
  static constexpr UINT kCheckChangedMessage = 1376;

  using CListArea::Create;
  // Made hidden; `Reveal` shows it with its first list.
  BOOL Create(CWnd* parent, UINT id);
  void Reveal();
  bool IsShown();
  // The width the user's setting asks for ("GUI"/"NavigatorWidth"), at
  // least kMinimumWidth and at most half of `available`.
  static int WidthFor(int setting, int available);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
