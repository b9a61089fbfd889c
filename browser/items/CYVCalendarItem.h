#pragma once
// The database folder of one year, month or day of the calendar view. Its
// query is the period's date prefix on the files' creation time.

#include "browser/items/CYVDatabaseFolderItem.h"

class CYVCalendarItem : public CYVDatabaseFolderItem {
 public:
  enum PeriodType { kYear = 0, kMonth = 1, kDay = 2, kDayFolder = 3 };
  static constexpr int kDayNumberHeight = 11;

  CYVCalendarItem(const SYSTEMTIME& date, int periodType);

  int Draw(CDC* dc, int left, int top, int right, int bottom, int variant, RECT* out) override;
  CShellIcon* GetShellIcon(BOOL large, BOOL variant) override;

  // Whether the date lies in the item's period.
  BOOL MatchesDate(const SYSTEMTIME& date) const;
  // Whether the item's period comes before the date among its siblings,
  // which share the higher fields.
  BOOL IsBeforeDate(const SYSTEMTIME& date) const;
  // The period's first and last moment in the display form of dates.
  void GetStartText(CString& out) const;
  void GetEndText(CString& out) const;

  const SYSTEMTIME& GetDate() const { return m_date; }
  int GetPeriodType() const { return m_periodType; }

  // The font of the day numbers, made once for the process from the main
  // window's skin font; ReleaseItemResources deletes it.
  static HFONT GetSmallListFont();
  static void ReleaseSmallListFont();

 protected:
  ~CYVCalendarItem() override = default;

 private:
  SYSTEMTIME m_date{};
  int m_periodType = kDay;
};
