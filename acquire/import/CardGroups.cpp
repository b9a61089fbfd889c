/*
 * Turns a flat file list into rows for display: each file gets a group key from the sort column,
 * the files are reordered by key, and a header row goes in wherever the key changes. Rows refer to
 * files by index, so they fit only the reordered vector, and only until it changes again.
 */
#include "acquire/import/CardGroups.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "browser/grouping/CGroupKeyRules.h"
#include "foundation/text/ProgramText.h"
#include "platform/kernel/Time.h"

namespace {

constexpr UINT kCardGroupsOtherText = 62864;

// False for a zero time, which counts as no time known, and for one that cannot be converted; the
// caller then sets no date group.
bool CardGroupsLocalTime(const FILETIME& time, SYSTEMTIME& local) {
  FILETIME shifted{};
  return (time.dwHighDateTime != 0 || time.dwLowDateTime != 0) && FileTimeToLocalFileTime(&time, &shifted) &&
         FileTimeToSystemTime(&shifted, &local);
}

}  // namespace

CGroupKey CardGroupOf(const CardFile& file, int column, const SYSTEMTIME& now) {
  CGroupKey key;
  SYSTEMTIME local{};
  switch (column) {
    case kCardSortCreated:
      if (CardGroupsLocalTime(file.created, local)) CGroupKeyRules::DateGroup(local, now, key);
      break;
    case kCardSortModified:
      if (CardGroupsLocalTime(file.lastWrite, local)) CGroupKeyRules::DateGroup(local, now, key);
      break;
    case kCardSortSize:
      CGroupKeyRules::SizeGroup(file.size, key);
      break;
    case kCardSortType: {
      // The type column's own text: the extension as the list shows it.
      const size_t dot = file.name.rfind('.');
      std::string type = dot == std::string::npos ? std::string() : file.name.substr(dot + 1);
      // The cast to unsigned char is needed because toupper is undefined for negative values,
      // which characters beyond ASCII can have as plain char.
      for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      key.SetLabel(type.c_str());
      break;
    }
    default:
      CGroupKeyRules::LetterGroup(file.name.c_str(), key);
      break;
  }
  // Catches a missing date, and a name that has no extension or ends in a dot.
  if (!key.label[0]) key.SetLabel(ProgramText(kCardGroupsOtherText, "Other"));
  return key;
}

std::vector<CardRow> GroupCardFiles(std::vector<CardFile>& files, int column, bool descending, const SYSTEMTIME& now) {
  std::vector<CGroupKey> keys;
  keys.reserve(files.size());
  for (const CardFile& file : files) keys.push_back(CardGroupOf(file, column, now));
  std::vector<size_t> order(files.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // The keys answer in ascending order (the folder group first either
  // way); the direction is the list's to apply.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    // Equal keys answer false in both directions, so the stable sort keeps the files' earlier
    // order inside a group.
    const int compared = CGroupKey::Compare(keys[a], keys[b], descending ? TRUE : FALSE);
    return descending ? compared > 0 : compared < 0;
  });
  std::vector<CardFile> sorted;
  sorted.reserve(files.size());
  std::vector<CardRow> rows;
  const CGroupKey* current = nullptr;
  for (size_t index : order) {
    const CGroupKey& key = keys[index];
    if (!current || CGroupKey::Compare(*current, key, FALSE) != 0) {
      rows.push_back({CardRow::kHeader, key.label});
      current = &key;
    }
    // The index is the file's place in `sorted`, taken before it is added. Files of groups A, B, A
    // give header A, 0, 1, header B, 2.
    rows.push_back({static_cast<int>(sorted.size()), {}});
    sorted.push_back(std::move(files[index]));
  }
  files = std::move(sorted);
  return rows;
}
