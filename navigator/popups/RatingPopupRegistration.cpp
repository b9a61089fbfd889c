#include "navigator/popups/RatingPopupRegistration.h"

#include "browser/lists/IFilesListServices.h"
#include "navigator/popups/CRatingDlg.h"
#include "platform/mfc/CWnd.h"

namespace {

class RatingPopup : public IRatingPopup {
 public:
  void Show(CWnd* parent, const RECT& screenRect, CFileInfo* record) override {
    CRatingDlg popup(parent);
    popup.SetPopupRect(screenRect);
    popup.SetOwnerWindow(parent ? parent->GetSafeHwnd() : nullptr);
    popup.SetFile(record);
    popup.DoModal();
    // The row shows the new stars.
    if (parent && parent->GetSafeHwnd()) parent->Invalidate(FALSE);
  }
};

RatingPopup& ThePopup() {
  static RatingPopup popup;
  return popup;
}

}  // namespace

void RegisterRatingPopup() { SetRatingPopup(&ThePopup()); }

void UnregisterRatingPopup() {
  if (GetRatingPopup() == &ThePopup()) SetRatingPopup(nullptr);
}
