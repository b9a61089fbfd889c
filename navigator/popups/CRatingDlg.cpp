/*
 * Shows a file's rating as a row of check buttons and turns a click into a new rating. The click
 * arrives in OnCommand, OnStarClicked makes a star count of the button id, and SetRating updates
 * the row, the file and the database. A write that is refused, or that would overtake an older
 * one, goes to the pending ratings if they are set. The file must be set before the dialog opens,
 * since the first stars shown are read from it.
 */
#include "navigator/popups/CRatingDlg.h"

#include "files/manager/IDatabaseHandler.h"
#include "files/model/CFileInfo.h"
#include "files/model/CRatingInfo.h"
#include "foundation/usage/CCRMInt.h"
#include "navigator/popups/PendingRatings.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kGuiCategory = 9;
constexpr UINT kFadeInMs = 250;

}  // namespace

CRatingDlg::CRatingDlg(CWnd* parent) : CMouseOverDlg(kTemplateId, parent) {
  SetHelpName("Rating");
}

CRatingDlg::~CRatingDlg() { SetFile(nullptr); }

CCRMInt& CRatingDlg::GivenRatings() {
  static CCRMInt counter(kGuiCategory, "Rating");
  return counter;
}

void CRatingDlg::RegisterControls() {
  static const char* const kNames[kStarCount] = {"IDC_RATING_0", "IDC_RATING_1", "IDC_RATING_2", "IDC_RATING_3",
                                                 "IDC_RATING_4"};
  for (int i = 0; i < kStarCount; ++i) RegisterControl(kNames[i], kFirstStar + i, nullptr, nullptr);
}

void CRatingDlg::SetFile(CFileInfo* file) {
  // Taking the new reference first keeps the file alive when the same one is set again.
  if (file) file->AddRef();
  if (m_file) m_file->Release();
  m_file = file;
}

BOOL CRatingDlg::OnInitDialog() {
  const BOOL result = CMouseOverDlg::OnInitDialog();
  // The stars share the popup's width, each a square of its height.
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // Whole pixels only: a client width of 102 gives each star 20 and leaves 2 free at the right.
  const int width = client.right / kStarCount;
  for (int i = 0; i < kStarCount; ++i)
    if (CWnd* star = GetDlgItem(kFirstStar + i)) star->MoveWindow(i * width, 0, width, client.bottom, TRUE);
  FadeIn(kFadeInMs);
  const bool rated = m_file && m_file->m_rating.IsRated();
  // Without `write` this only checks the buttons; neither the database nor the usage counter is
  // touched.
  SetRating(rated ? m_file->m_rating.GetStars() : 0, false);
  return result;
}

int CRatingDlg::GetShownStars() const {
  // Counting stops at the first unchecked star, so with 1, 2 and 4 checked the result is 2.
  int stars = 0;
  while (stars < kStarCount && IsDlgButtonChecked(kFirstStar + stars) == BST_CHECKED) ++stars;
  return stars;
}

void CRatingDlg::SetRating(int stars, bool write) {
  if (stars < 0) stars = 0;
  if (stars > kStarCount) stars = kStarCount;
  // Without a window the buttons are skipped, but the rating can still be stored.
  if (m_hWnd)
    for (int i = 0; i < kStarCount; ++i) CheckDlgButton(kFirstStar + i, i < stars ? BST_CHECKED : BST_UNCHECKED);
  if (!m_file || !write) return;
  CRatingInfo rating;
  if (stars > 0)
    rating.SetStars(stars);
  else
    rating.ClearExplicitly();  // the file goes back to the automatic rating
  IDatabaseHandler* database = GetDatabaseHandler();
  if (database && database->EnsureOpen()) {
    // Set before queueing, because the pending list takes the rating from this record. It stays on
    // the file even if the write is refused.
    m_file->m_rating = rating;
    // Written at once, this rating could be overwritten by an older one
    // of the same file still waiting for its row.
    const bool queued = m_pending && m_pending->AddIfWaiting(*m_file);
    // A queued rating skips the direct write; a refused one is queued if there is a list for it.
    if (!queued && !database->WriteFileInfo(m_file, nullptr, FALSE, FALSE, nullptr) && m_pending)
      m_pending->Add(*m_file);
  }
  ++GivenRatings();
}

void CRatingDlg::OnStarClicked(int id) {
  if (id < kFirstStar || id > kLastStar) return;
  int stars = id - kFirstStar + 1;
  // For the first star its own check state decides between 1 and 0. The others go by id alone:
  // kFirstStar + 2 gives 3.
  if (id == kFirstStar) stars = IsDlgButtonChecked(kFirstStar) == BST_CHECKED ? 1 : 0;
  SetRating(stars, true);
}

BOOL CRatingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  if (id >= kFirstStar && id <= kLastStar && HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) {
    OnStarClicked(id);
    return TRUE;
  }
  return CMouseOverDlg::OnCommand(wParam, lParam);
}

LRESULT CRatingDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL) return 0;
  return CMouseOverDlg::WindowProc(message, wParam, lParam);
}

LRESULT CRatingDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP) {
    EndDialog(IDCANCEL);
    // Posted rather than sent, so the owner handles the key from its own queue and this call does
    // not wait for it.
    if (m_owner && ::IsWindow(m_owner)) ::PostMessage(m_owner, message, wParam, lParam);
    return 0;
  }
  return CMouseOverDlg::DefWindowProc(message, wParam, lParam);
}
