#pragma once
// The explorer tab's drop-down drive list: a borderless tool window under
// the path field that shows the drive tree (the desktop, the drives and the
// folders down to the current path) in the skin's list look. It holds the
// mouse while it is open: a click outside tells the owner "closed without a
// choice" (kChosenMessage with lParam -1), a chosen entry is told with any
// other lParam. The owner navigates to GetSelectedPath on a choice and
// destroys the window in either case.

#include "platform/mfc/Mfc.h"

class CDriveComboTreeListBox;

class CDriveListWnd : public CWnd {
 public:
  static constexpr UINT kChosenMessage = 1261;
  static constexpr LPARAM kClosedWithoutChoice = -1;
  static constexpr UINT kListId = 2957;
  static constexpr int kMaxHeight = 400;
  static constexpr const char* kSkinSection = "DRIVELIST";
  static constexpr UINT kSkinMissingText = 12184, kViewFailedText = 62201;

  CDriveListWnd();
  ~CDriveListWnd() override;
  CDriveListWnd(const CDriveListWnd&) = delete;
  CDriveListWnd& operator=(const CDriveListWnd&) = delete;

  using CWnd::Create;
  // Opens under the screen rectangle (left, top, right, bottom) with the
  // tree down to `currentPath` (the user's documents when null). True when
  // the window was made and placed; the list is filled either way.
  BOOL Create(int left, int top, int right, int bottom, CWnd* owner, const char* currentPath);
  // The selected entry's path; null when nothing is selected.
  const char* GetSelectedPath();

  BOOL PreTranslateMessage(MSG* message) override;
  CDriveComboTreeListBox* GetList() const { return m_list; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Init(const char* path);
  void Fill(const char* path);
  // Mouse messages inside go to the window under the point, in its own
  // coordinates; a press outside closes the list.
  void RouteMouse(const MSG& message);

  CDriveComboTreeListBox* m_list;
  CWnd* m_owner = nullptr;
};
