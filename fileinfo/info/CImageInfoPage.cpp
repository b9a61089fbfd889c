/*
 * Edits a picture's texts, date, rating and categories. LoadFromFile fills the members, keeps a
 * copy of the four texts and shows them; Exchange(true) must then read the controls before
 * ApplyToFile writes the members to a record. On OK, Previous and Next a text is written only if
 * it differs from its loaded copy, while the Replace commands for artist, album, comment and date
 * write without comparing.
 */
#include "fileinfo/info/CImageInfoPage.h"

#include "browser/categories/CCategoryListbox.h"
#include "fileinfo/info/CMultiInfoPage.h"
#include "files/model/CFileInfo.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"

namespace {

// The six fields the two pickers show, in the order compared.
bool SameMoment(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
         a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

}  // namespace

// The only info page with a category list.
CImageInfoPage::CImageInfoPage() { HoldCategoryListbox(new CCategoryListbox); }

void CImageInfoPage::SetWindow(CWnd* dialog) {
  CInfoPageWithCategoryListbox::SetWindow(dialog);
  m_rating.SetPage(dialog);
}

int CImageInfoPage::LoadFromFile(const CFileInfo* record) {
  if (!record) return 0;
  // Also drops the category list of the previous read, so nothing of it can reach this record.
  CInfoPageWithCategoryListbox::LoadFromFile(record);
  m_album = record->GetAlbum();
  m_artist = record->GetArtist();
  m_comment = record->GetComment();
  m_title = record->GetTitle();
  m_loadedTitle = m_title, m_loadedArtist = m_artist, m_loadedAlbum = m_album, m_loadedComment = m_comment;
  m_date = record->m_date;
  // A date picker needs a real calendar date, so a record without one shows 1 January 1900 at
  // midnight. With m_dateChanged cleared below, OK does not write that default into the record.
  if (!(record->GetTagFlags() & CContentInfo::HasDate) || m_date.wYear == 0) {
    m_date = SYSTEMTIME{};
    m_date.wYear = 1900, m_date.wMonth = 1, m_date.wDay = 1;
  }
  m_dateChanged = FALSE;
  m_rating.LoadRating(record);
  m_rating.SetRatingButtons(m_rating.GetStarCount(), false);
  m_rating.ShowNoRatingLabel(!m_rating.IsRated());
  // Comes last, because it copies the finished members into the controls.
  Exchange(false);
  return 1;
}

void CImageInfoPage::Exchange(bool read) {
  CInfoPageWithCategoryListbox::Exchange(read);
  if (!m_window || !m_window->m_hWnd) return;
  const struct {
    int id;
    CString* text;
  } fields[] = {{CMultiInfoPage::kAlbum, &m_album},
                {CMultiInfoPage::kArtist, &m_artist},
                {CMultiInfoPage::kTitle, &m_title},
                {CMultiInfoPage::kComment, &m_comment}};
  for (const auto& field : fields) {
    if (!::GetDlgItem(m_window->m_hWnd, field.id)) continue;
    if (read)
      m_window->GetDlgItemText(field.id, *field.text);
    else
      m_window->SetDlgItemText(field.id, *field.text);
  }
  if (HWND box = ::GetDlgItem(m_window->m_hWnd, kWriteBack)) {
    if (read)
      m_writeBack = ::SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    else
      ::SendMessage(box, BM_SETCHECK, m_writeBack ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  HWND datePicker = ::GetDlgItem(m_window->m_hWnd, kDate), timePicker = ::GetDlgItem(m_window->m_hWnd, kTime);
  if (!datePicker || !timePicker) return;
  if (!read) {
    // Both pickers get the whole value, although on reading only the day is taken from one and the
    // time from the other.
    for (HWND picker : {datePicker, timePicker})
      ::SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&m_date));
    return;
  }
  SYSTEMTIME day{}, time{};
  if (::SendMessage(datePicker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&day)) != GDT_VALID ||
      ::SendMessage(timePicker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID)
    return;
  // Day of week and milliseconds stay as loaded.
  SYSTEMTIME shown = m_date;
  // For example, 3 May 2021 in the first picker and 14:30:10 in the second give 3 May 2021,
  // 14:30:10; the other half of each is ignored.
  shown.wYear = day.wYear, shown.wMonth = day.wMonth, shown.wDay = day.wDay;
  shown.wHour = time.wHour, shown.wMinute = time.wMinute, shown.wSecond = time.wSecond;
  // Untouched pickers return the same six fields and leave the flag down; once raised, no later
  // read lowers it.
  if (!SameMoment(shown, m_date)) {
    m_date = shown;
    m_dateChanged = TRUE;
  }
}

int CImageInfoPage::ApplyToFile(CFileInfo* record, int command) {
  if (!record) return 0;
  const int categories = CInfoPageWithCategoryListbox::ApplyToFile(record, command);
  // Runs for every command code, unlike the category step, which checks the code itself.
  m_rating.ApplyTo(record);
  switch (command) {
    case CMultiInfoPage::kOk:
    case CMultiInfoPage::kPrevious:
    case CMultiInfoPage::kNext:
      // Only what the user changed: the page shows the tags several
      // pictures share, empty where they differ, and each picture keeps
      // its own where nothing was typed.
      if (m_title != m_loadedTitle) record->SetTitle(m_title);
      if (m_artist != m_loadedArtist) record->SetArtist(m_artist);
      if (m_album != m_loadedAlbum) record->SetAlbum(m_album);
      if (m_comment != m_loadedComment) record->SetComment(m_comment);
      if (m_dateChanged) record->SetDate(m_date);
      return 1;
    case kReplaceDate:
      record->SetDate(m_date);
      return 1;
    case CMultiInfoPage::kReplaceArtist:
      record->SetArtist(m_artist);
      return 1;
    case CMultiInfoPage::kReplaceAlbum:
      record->SetAlbum(m_album);
      return 1;
    case CMultiInfoPage::kReplaceComment:
      record->SetComment(m_comment);
      return 1;
    case CMultiInfoPage::kReplaceRating:
      return 1;
    default:
      // kReplaceCategories ends here: 1 if the base had an edited list to apply, 0 if not.
      return categories;
  }
}
