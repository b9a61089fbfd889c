/*
 * Lets the shared thumbnail size unit measure an explorer list through a small adapter. The unit
 * asks the adapter for width and view type, and the adapter asks the list at that moment.
 */
#include "thumbs/thumbnail/CExplorerThumbnailFit.h"

#include "browser/explorer/CExplorerListBox.h"
#include "platform/mfc/Mfc.h"
#include "thumbs/thumbnail/CThumbSizeUnit.h"

namespace {

// The list as the size unit measures it: the width of its rows' window.
class ListWidth : public IThumbSizeList {
 public:
  explicit ListWidth(CExplorerListBox* list) : m_list(list) {}
  BOOL GetThumbViewWidth(int* width) override {
    CWnd* control = m_list->GetControlWindow();
    // Without a window there is no width to measure, so the answer is FALSE.
    if (!control || !control->GetSafeHwnd() || !width) return FALSE;
    RECT client{};
    control->GetClientRect(&client);
    *width = client.right - client.left;
    return *width > 0;
  }
  int GetThumbViewType() override { return m_list->GetViewType(); }

 private:
  CExplorerListBox* m_list;
};

}  // namespace

void CExplorerThumbnailFit::FitToList(CExplorerListBox* list) {
  if (!list) return;
  // The adapter lives on the stack and is valid only during this call.
  ListWidth width(list);
  CThumbSizeUnit::Instance().FitToListWidth(&width, TRUE, FALSE);
}
