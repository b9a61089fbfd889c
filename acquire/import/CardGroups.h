#pragma once
// The import list's groups: with grouping on, the files stand under header
// rows named after the sort column's groups ("A", "Today", "Large", "JPG"),
// the groups in the sort's direction and the files' order kept inside each.

#include <string>
#include <vector>

#include "acquire/import/CardFiles.h"
#include "browser/grouping/CGroupKey.h"
#include "platform/base/WinTypes.h"

// The sort columns the list sorts by.
enum CardSortColumn : int {
  kCardSortName = 1,
  kCardSortCreated = 5,
  kCardSortSize = 10,
  kCardSortModified = 11,
  kCardSortType = 12,
};

// A row of the list: a file (its index) or a group's header.
struct CardRow {
  static constexpr int kHeader = -1;
  int file = kHeader;
  std::string label;
};

// The group of `file` for `column`; `now` is the local time the date groups
// count from. A file without a group's value falls into "Other".
CGroupKey CardGroupOf(const CardFile& file, int column, const SYSTEMTIME& now);

// Orders `files` group by group and gives the rows to show, a header first
// in every group.
std::vector<CardRow> GroupCardFiles(std::vector<CardFile>& files, int column, bool descending, const SYSTEMTIME& now);
