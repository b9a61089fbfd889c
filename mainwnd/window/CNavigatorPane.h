#pragma once
// The strip at the left of the main window's list area that holds the
// navigator's lists (categories, the desktop tree, the calendar, the folder
// list) below a row of topic buttons, one per list. A button sends its
// command like a menu item; the button of the list shown stays checked.
// The buttons wear the skin's "TopicButton" look, else its push buttons'. The
// lists' own notifications (selections, check changes, their menus'
// commands) and the buttons' clicks go to their parent, this pane: it
// passes them on to the window that holds it, which applies them.
// When a navigator is registered, the pane holds it over its whole area
// instead of its buttons and lists.

#include <memory>
#include <vector>

#include "mainwnd/window/CListArea.h"

class CRV_UniButton;
class ISourceNavigator;

class CNavigatorPane : public CListArea {
 public:
  static constexpr int kDefaultWidth = 260;
  static constexpr int kMinimumWidth = 120;
  static constexpr int kTopicRowHeight = 24;
  // A check mark of a list changed (wParam: the list's control id).
  static constexpr UINT kCheckChangedMessage = 1376;

  CNavigatorPane();
  ~CNavigatorPane() override;

  using CListArea::Create;
  // Made hidden; `Reveal` shows it.
  BOOL Create(CWnd* parent, UINT id);
  void Reveal();
  bool IsShown();
  // Makes the registered navigator inside the pane; false without one.
  bool HostNavigator();
  // The hosted navigator, null without one.
  ISourceNavigator* GetNavigator() const { return m_source.get(); }
  // True from the start of HostNavigator on, while the navigator is still
  // being made too: its lists are the navigator's, never the pane's own.
  bool IsHosting() const { return m_hosting; }
  // A window (the photo navigator) shown over the whole pane in place of
  // the navigator and the lists; null shows them again. Not owned.
  void ShowOverlay(CWnd* window);
  CWnd* GetOverlay() const { return m_overlay; }
  // Lets the navigator go (it stores its state), then the lists.
  void Clear();
  // A button titled `title` whose click sends `command`; it shows checked
  // while `listId` is the topic shown. Call after Create.
  void AddTopicButton(UINT command, int listId, const CString& title);
  // Checks the button of `listId` and clears the others.
  void CheckTopic(int listId);
  // The button that sends `command`, null when there is none.
  CRV_UniButton* GetTopicButton(UINT command) const;
  // The width the user's setting asks for ("GUI"/"NavigatorWidth"), at
  // least kMinimumWidth and at most half of `available`.
  static int WidthFor(int setting, int available);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  RECT ListRect() override;

 private:
  struct TopicButton {
    std::unique_ptr<CRV_UniButton> button;
    int listId;
  };
  void PlaceButtons();
  void PlaceNavigator();

  std::vector<TopicButton> m_topics;
  std::unique_ptr<ISourceNavigator> m_source;
  bool m_hosting = false;
  CWnd* m_overlay = nullptr;
};
