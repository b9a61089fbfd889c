#pragma once
// The texts of the photo explorer tab's document panel: the folder's title,
// the status line over the selection (or the whole folder) and the sort
// order.

#include <optional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace tabstatus {

inline constexpr UINT kMyComputerText = 62103, kWorkHistoryText = 15217;
inline constexpr UINT kOneItemText = 64224, kUndatedText = 64535, kOneMonthText = 64226, kMonthsText = 64225;
inline constexpr UINT kSortText = 64359, kManualSortText = 64360;
inline constexpr int kManualSortColumn = 33;

// One row as the status line counts it.
struct Entry {
  ULONGLONG size = 0;
  bool plainFile = true;
  // The tag's date, else the creation time (local); none for neither.
  std::optional<SYSTEMTIME> date;
  CString name;
};

// A folder's title: the last name of the path; a drive root's whole path
// in capitals; the drive list "Computer", the work history "Progress".
CString FolderTitle(const char* path);
// "March 2024".
CString MonthText(const SYSTEMTIME& date);
// `entries` are the selected rows (all rows when none is selected);
// `oneSelected` when exactly one is selected; `listCount` the list's rows.
CString StatusLine(const std::vector<Entry>& entries, bool oneSelected, int listCount);
// "Sort according to: Name"; empty for columns without a name.
CString SortText(int column);
// The title's symbol for a place of list `listId`: 0 categories, 1 the
// calendar, 2 search results, 3 a folder, 4 the database, 5 an album.
int TitleIcon(int listId);

}  // namespace tabstatus
