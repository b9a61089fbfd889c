#include "fileinfo/info/CImageInfoPage.h"

#include <cstdio>

#include "browser/categories/CCategoryListbox.h"
#include "fileinfo/info/CMultiInfoPage.h"
#include "files/model/CFileInfo.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace {

CString DateText(const SYSTEMTIME& date) {
  CString text;
  text.Format("%04u-%02u-%02u %02u:%02u:%02u", date.wYear, date.wMonth, date.wDay, date.wHour, date.wMinute,
              date.wSecond);
  return text;
}

// False for a text that is no valid date and time.
bool ParseDate(const CString& text, SYSTEMTIME& date) {
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(text, "%u-%u-%u %u:%u:%u", &year, &month, &day, &hour, &minute, &second) < 3) return false;
  if (year < 1601 || year > 30827 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
      second > 59)
    return false;
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  date.wHour = static_cast<WORD>(hour);
  date.wMinute = static_cast<WORD>(minute);
  date.wSecond = static_cast<WORD>(second);
  return true;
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
  CInfoPageWithCategoryListbox::LoadFromFile(record);
  m_album = record->GetAlbum();
  m_artist = record->GetArtist();
  m_comment = record->GetComment();
  m_title = record->GetTitle();
  m_date = record->m_date;
  if (!(record->GetTagFlags() & CContentInfo::HasDate) || m_date.wYear == 0) {
    m_date = SYSTEMTIME{};
    m_date.wYear = 1900, m_date.wMonth = 1, m_date.wDay = 1;
  }
  m_dateChanged = FALSE;
  m_rating.LoadRating(record);
  m_rating.SetRatingButtons(m_rating.GetStarCount(), false);
  m_rating.ShowNoRatingLabel(!m_rating.IsRated());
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
  if (!::GetDlgItem(m_window->m_hWnd, kDate)) return;
  if (!read) {
    m_window->SetDlgItemText(kDate, DateText(m_date));
    return;
  }
  CString text;
  m_window->GetDlgItemText(kDate, text);
  SYSTEMTIME date = m_date;
  if (ParseDate(text, date) && DateText(date) != DateText(m_date)) {
    m_date = date;
    m_dateChanged = TRUE;
  }
}

int CImageInfoPage::ApplyToFile(CFileInfo* record, int command) {
  if (!record) return 0;
  const int categories = CInfoPageWithCategoryListbox::ApplyToFile(record, command);
  m_rating.ApplyTo(record);
  switch (command) {
    case CMultiInfoPage::kOk:
    case CMultiInfoPage::kPrevious:
    case CMultiInfoPage::kNext:
      record->SetTitle(m_title);
      record->SetArtist(m_artist);
      record->SetAlbum(m_album);
      record->SetComment(m_comment);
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
      return categories;
  }
}
