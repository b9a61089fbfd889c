/*
 * Shows a folder's UTC date as a local calendar day and stores the chosen day as UTC again.
 * PrepareEditor must run first: it leaves the full local time in m_folderDate, from which
 * CommitValue takes the time of day.
 */
#include "browser/columnedit/CCEOnFolderDate.h"

#include "platform/kernel/Time.h"

CCEOnFolderDate::CCEOnFolderDate(IFolderDateItem* item, const RECT& cell, IFolderDateList* dateList, CWnd* list)
    : CColumnEditDlg(cell, list), m_item(item), m_dateList(dateList) {
  if (m_item) m_item->AddRef();
  if (m_dateList) m_dateList->AddRef();
}

CCEOnFolderDate::~CCEOnFolderDate() {
  if (m_dateList) m_dateList->Release();
  if (m_item) m_item->Release();
}

void CCEOnFolderDate::PrepareEditor(RECT& rect) {
  if (!m_item) return;
  FILETIME utc{}, local{};
  // A folder without a date, or one that cannot be converted, starts from the present time.
  if (!m_item->GetFolderDate(utc) || !FileTimeToLocalFileTime(&utc, &local) ||
      !FileTimeToSystemTime(&local, &m_folderDate))
    GetLocalTime(&m_folderDate);
  UseCalendar(m_folderDate, rect);
}

void CCEOnFolderDate::CommitValue() {
  SYSTEMTIME day{};
  if (!m_item || !GetCalendarDate(day)) return;
  // Only the day is replaced: 3 May 14:20 with 9 May chosen becomes 9 May 14:20.
  m_folderDate.wYear = day.wYear;
  m_folderDate.wMonth = day.wMonth;
  m_folderDate.wDayOfWeek = day.wDayOfWeek;
  m_folderDate.wDay = day.wDay;
  FILETIME local{}, utc{};
  if (!SystemTimeToFileTime(&m_folderDate, &local) || !LocalFileTimeToFileTime(&local, &utc)) return;
  // The folder moves to its new group only once its row holds the date.
  if (!m_item->StoreFolderDate(utc)) return;
  if (m_dateList) m_dateList->RegroupItem(m_item);
}
