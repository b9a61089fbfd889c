/*
 * Offers one shared popup object to the file lists. Each Show runs a fresh modal dialog, while
 * ratings still waiting outlive it in the shared object.
 */
#include "navigator/popups/RatingPopupRegistration.h"

#include <chrono>

#include "browser/lists/IFilesListServices.h"
#include "navigator/popups/CRatingDlg.h"
#include "navigator/popups/PendingRatings.h"
#include "platform/mfc/CWnd.h"

namespace {

class RatingPopup : public IRatingPopup {
 public:
  void Show(CWnd* parent, const RECT& screenRect, CFileInfo* record) override {
    CRatingDlg popup(parent);
    popup.SetPopupRect(screenRect);
    popup.SetOwnerWindow(parent ? parent->GetSafeHwnd() : nullptr);
    popup.SetFile(record);
    // The dialog keeps a bare pointer, which stays valid because m_pending outlives it.
    popup.SetPendingRatings(&m_pending);
    popup.DoModal();
    // The row shows the new stars.
    if (parent && parent->GetSafeHwnd()) parent->Invalidate(FALSE);
  }
  // Before the catalogue closes: what is still refused gets a last chance.
  void Flush() { m_pending.Flush(kLastWait); }

 private:
  static constexpr std::chrono::seconds kLastWait{10};
  PendingRatings m_pending;
};

RatingPopup& ThePopup() {
  static RatingPopup popup;
  return popup;
}

}  // namespace

void RegisterRatingPopup() { SetRatingPopup(&ThePopup()); }

void UnregisterRatingPopup() {
  // A different popup registered since then stays in place; the flush runs either way.
  if (GetRatingPopup() == &ThePopup()) SetRatingPopup(nullptr);
  ThePopup().Flush();
}
