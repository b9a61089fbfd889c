/*
 * Turns a date and a period type into a folder of the calendar view. The constructor derives the
 * label and the date prefix that the base class later makes into a filter, so the prefix must keep
 * a form the base can parse. The comparison methods place dates against the period, and the two
 * text methods give its limits. Drawing picks an icon by period and writes the day number over a
 * day's icon, in a font shared by the whole process.
 */
#include "browser/items/CYVCalendarItem.h"

#include <algorithm>
#include <clocale>
#include <cstdio>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "browser/items/IBrowserMainWindow.h"
#include "files/paths/PathTexts.h"
#include "platform/base/CTime.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CDC.h"
#include "rvdba/frame/RVDBColumns.h"

namespace {

constexpr int kDayIcon = 7;
constexpr int kYearIcon = 8;
constexpr int kMonthIcon = 9;
constexpr int kFolderIcon = 0;
constexpr int kRemovableFolderIcon = 5;
constexpr int kDisplayStyle = 2;
constexpr ULONGLONG kOneDay = 864000000000ULL;

HFONT g_smallListFont = nullptr;

// The icon's square at the cell's top-left corner, the icon centred in it.
int DrawCentredStockIcon(HDC dc, int kind, const RECT& square) {
  CShellIcon* icon = GetStockShellIcon(kind, false);
  if (!icon) return 0;
  const int side = square.right - square.left;
  const int size = std::min(icon->GetSize(), side);
  const int offset = (side - size) / 2;
  const int result =
      ::DrawIconEx(dc, square.left + offset, square.top + offset, icon->GetIcon(), size, size, 0, nullptr, DI_NORMAL);
  // The stock icon comes with a reference that this function has to give back once it is drawn.
  icon->Release();
  return result;
}

SYSTEMTIME Moment(int year, int month, int day, int hour, int minute, int second) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

void FormatMoment(const SYSTEMTIME& t, CString& out) {
  out.Empty();
  FormatSystemTimeToCString(t, out, kDisplayStyle);
}

}  // namespace

CYVCalendarItem::CYVCalendarItem(const SYSTEMTIME& date, int periodType)
    : CYVDatabaseFolderItem(nullptr), m_date(date), m_periodType(periodType) {
  // This changes the time locale of the whole process, not just of this item.
  std::setlocale(LC_TIME, "");
  // A day of 0 is raised to 1, so a month given without a day still makes a valid date. Noon keeps
  // the moment away from clock changes around midnight.
  const CTime moment(Moment(date.wYear, date.wMonth, std::max<int>(date.wDay, 1), 12, 0, 0));
  char query[32] = "";
  if (periodType == kYear) {
    char year[16];
    std::snprintf(year, sizeof year, "%i", date.wYear);
    SetText(year);
    // The base class tells the period by the length of this text: 5 March 2024 gives "2024-" for
    // the year, "2024-03-" for the month and "2024-03-05" for the day. The closing dashes are
    // therefore part of the format.
    std::snprintf(query, sizeof query, "%04i-", date.wYear);
  } else if (periodType == kMonth) {
    SetText(moment.Format("%B"));
    std::snprintf(query, sizeof query, "%04i-%02i-", date.wYear, date.wMonth);
  } else {
    // The long date; the platform writes its names in English everywhere.
    SetText(moment.Format("%A, %B %#d, %Y"));
    std::snprintf(query, sizeof query, "%04i-%02i-%02i", date.wYear, date.wMonth, date.wDay);
  }
  SetQuery(query, rvdba::RVDBF_C_CreationTime);
}

CShellIcon* CYVCalendarItem::GetShellIcon(BOOL, BOOL) { return GetStockShellIcon(kDayIcon, false); }

int CYVCalendarItem::Draw(CDC* dc, int left, int top, int right, int bottom, int, RECT* out) {
  (void)right;
  const int height = bottom - top;
  const RECT square{left, top, left + height, top + height};
  // The square is reported before the test for a device context, so a call without one still
  // measures the icon.
  if (out) *out = square;
  if (!dc) return 0;
  const HDC hdc = dc->GetSafeHdc();
  int result = 0;
  switch (m_periodType) {
    case kDay: {
      result = DrawCentredStockIcon(hdc, kDayIcon, square);
      CShellIcon* icon = GetStockShellIcon(kDayIcon, false);
      const int iconWidth = icon ? std::min(icon->GetSize(), height) : height;
      if (icon) icon->Release();
      char number[8];
      std::snprintf(number, sizeof number, "%i", m_date.wDay);
      // Centres the digits' height in the row: a height of 17 leaves (17 - 11) / 2 = 3 pixels
      // above them.
      RECT box{left, top + (height - kDayNumberHeight) / 2, left + iconWidth, bottom};
      // The old font is selected again after drawing, because the shared font cannot be deleted
      // properly while a device context still holds it.
      const HGDIOBJ font = ::SelectObject(hdc, GetSmallListFont());
      const int mode = ::SetBkMode(hdc, TRANSPARENT);
      const COLORREF colour = ::SetTextColor(hdc, RGB(20, 30, 30));
      ::DrawText(hdc, number, -1, &box, DT_CENTER | DT_VCENTER);
      ::SetTextColor(hdc, colour);
      ::SetBkMode(hdc, mode);
      ::SelectObject(hdc, font);
      break;
    }
    case kYear:
      result = DrawCentredStockIcon(hdc, kYearIcon, square);
      break;
    case kMonth:
      result = DrawCentredStockIcon(hdc, kMonthIcon, square);
      break;
    default:
      result = DrawCentredStockIcon(hdc, GetKind() == kRemovableKind ? kRemovableFolderIcon : kFolderIcon, square);
      break;
  }
  return result;
}

// Compares from the year downwards and stops at the item's own period: the month item for March
// 2024 matches 17 March 2024 without looking at the day.
BOOL CYVCalendarItem::MatchesDate(const SYSTEMTIME& date) const {
  if (m_date.wYear != date.wYear) return 0;
  if (m_periodType == kYear) return 1;
  if (m_date.wMonth != date.wMonth) return 0;
  if (m_periodType == kMonth) return 1;
  return m_date.wDay == date.wDay;
}

// A larger higher field does not end the comparison, so the result holds only among siblings:
// January 2025 against June 2024 would still return 1 by its month.
BOOL CYVCalendarItem::IsBeforeDate(const SYSTEMTIME& date) const {
  if (m_date.wYear < date.wYear) return 1;
  if (m_periodType == kYear) return 0;
  if (m_date.wMonth < date.wMonth) return 1;
  if (m_periodType == kMonth) return 0;
  return m_date.wDay < date.wDay;
}

// Fields below the period are set to their first value, so the year 2024 starts at 1 January,
// 00:00:00.
void CYVCalendarItem::GetStartText(CString& out) const {
  const int month = m_periodType == kYear ? 1 : m_date.wMonth;
  const int day = m_periodType == kYear || m_periodType == kMonth ? 1 : m_date.wDay;
  FormatMoment(Moment(m_date.wYear, month, day, 0, 0, 0), out);
}

void CYVCalendarItem::GetEndText(CString& out) const {
  if (m_periodType != kYear && m_periodType != kMonth) {
    FormatMoment(Moment(m_date.wYear, m_date.wMonth, m_date.wDay, 23, 59, 59), out);
    return;
  }
  // The end is found by taking one day from the first of the following period, which leaves month
  // lengths and leap years to the system. February 2024 goes to 1 March 2024, 23:59:59, and back
  // to 29 February. December and whole years keep month 1 of the next year and end on 31 December.
  int year = m_date.wYear + 1;
  int month = 1;
  if (m_periodType == kMonth && m_date.wMonth < 12) {
    year = m_date.wYear;
    month = m_date.wMonth + 1;
  }
  const SYSTEMTIME next = Moment(year, month, 1, 23, 59, 59);
  FILETIME time{};
  SYSTEMTIME end{};
  if (!::SystemTimeToFileTime(&next, &time)) {
    out.Empty();
    return;
  }
  ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  ticks -= kOneDay;
  time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  time.dwLowDateTime = static_cast<DWORD>(ticks);
  if (!::FileTimeToSystemTime(&time, &end)) {
    out.Empty();
    return;
  }
  FormatMoment(end, out);
}

HFONT CYVCalendarItem::GetSmallListFont() {
  if (g_smallListFont) return g_smallListFont;
  LOGFONT font{};
  IBrowserMainWindow* window = GetBrowserMainWindow();
  // Without a skin font the description is cleared again, and the system chooses a face for the
  // fixed height.
  if (!window || !window->GetSkinFont("MAIN", &font)) font = LOGFONT{};
  font.lfHeight = kDayNumberHeight;
  g_smallListFont = ::CreateFontIndirect(&font);
  return g_smallListFont;
}

void CYVCalendarItem::ReleaseSmallListFont() {
  if (g_smallListFont) ::DeleteObject(g_smallListFont);
  // Clearing the handle lets the next request create a new font instead of returning the deleted
  // one.
  g_smallListFont = nullptr;
}
