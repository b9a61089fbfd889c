/*
 * Opens a real file dialog for several view and placement settings and checks what it looks like
 * after kAdjustMessage has been handled. ProbedDialog records the state at that moment and cancels
 * itself, so DoModal returns without a user.
 */
#include <gtest/gtest.h>

#include "browser/stores/CFileDialogEx.h"
#include "platform/user/User.h"

namespace {

// Notes what the dialog looks like once its adjustments ran, then closes it.
class ProbedDialog : public CFileDialogEx {
 public:
  ProbedDialog() : CFileDialogEx(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "All files (*.*)|*.*||") {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The base class has to handle the message first, as the adjustments under test happen there;
    // probing earlier would record the dialog unadjusted.
    const LRESULT result = CFileDialogEx::WindowProc(message, wParam, lParam);
    if (message == kAdjustMessage) {
      adjusted = true;
      ::GetWindowRect(m_hWnd, &rect);
      thumbnails = IsThumbnailView();
      EndDialog(IDCANCEL);
    }
    return result;
  }
  bool adjusted = false;
  bool thumbnails = false;
  RECT rect{};
};

TEST(CFileDialogEx, TheViewAndThePlacementApplyOnceTheDialogIsUp) {
  // Of the views tried, only 5 gives thumbnails. A rectangle such as {100, 100, 100, 600} has
  // width 100 - 100 = 0 and must not be applied.
  const struct {
    const char* what;
    int view;
    RECT rect;
    bool thumbnails;
    bool placed;
  } rows[] = {
      {"the program's own settings", 5, {100, 100, 800, 600}, true, true},
      {"another view keeps the list's view", 1, {100, 100, 800, 600}, false, true},
      {"zero width leaves the place", 5, {100, 100, 100, 600}, true, false},
      {"zero height leaves the place", 0, {100, 100, 800, 100}, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ProbedDialog dialog;
    dialog.SetViewMode(row.view);
    dialog.SetWindowRect(row.rect);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(dialog.adjusted);
    EXPECT_EQ(dialog.thumbnails, row.thumbnails);
    const bool placed = dialog.rect.left == row.rect.left && dialog.rect.top == row.rect.top &&
                        dialog.rect.right == row.rect.right && dialog.rect.bottom == row.rect.bottom;
    EXPECT_EQ(placed, row.placed);
    // Also holds for the refused rectangles: the dialog must not have collapsed to zero width.
    EXPECT_GT(dialog.rect.right - dialog.rect.left, 0);
  }
}

}  // namespace
