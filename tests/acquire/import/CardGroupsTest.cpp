// The import list's groups: the files stand under headers of their sort
// column's groups, the groups in the sort's direction, each file once.
#include "acquire/import/CardGroups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/Time.h"

namespace {

// Builds a short list of files with chosen names, sizes and times, groups it by each sort column
// and compares the resulting rows as plain text. Rows refer to files by index, so they are read
// against the same vector that was handed to GroupCardFiles. The current time is passed in, which
// keeps date groups such as "Today" independent of the day the test runs.
CardFile CardGroupsFile(const char* name, uint64_t size, const SYSTEMTIME& written) {
  CardFile file;
  file.name = name;
  file.path = std::string("/DCIM/") + name;
  file.size = size;
  FILETIME local{};
  SystemTimeToFileTime(&written, &local);
  // The given time is local and lastWrite is kept in UTC; without this step a file could land in a
  // neighbouring day's group, depending on the zone.
  LocalFileTimeToFileTime(&local, &file.lastWrite);
  file.created = file.lastWrite;
  return file;
}

// Headers as "[label]", files by name.
std::vector<std::string> CardGroupsShown(const std::vector<CardRow>& rows, const std::vector<CardFile>& files) {
  std::vector<std::string> shown;
  // A header's file field is a marker, not an index, so it must be tested before files is
  // accessed.
  for (const CardRow& row : rows)
    shown.push_back(row.file == CardRow::kHeader ? "[" + row.label + "]" : files[static_cast<size_t>(row.file)].name);
  return shown;
}

}  // namespace

TEST(CardGroups, FilesStandUnderTheirSortColumnsGroups) {
  SYSTEMTIME now{};
  now.wYear = 2026, now.wMonth = 12, now.wDay = 29, now.wHour = 15;
  SYSTEMTIME today = now, old = now;
  today.wHour = 9;
  // Only the year differs, so this file's group is labelled by year, 2019.
  old.wYear = 2019;
  // In the list's sorted order as it comes.
  const std::vector<CardFile> listed = {
      CardGroupsFile("1.jpg", 0, old),
      CardGroupsFile("apple.JPG", 2000000, today),
      CardGroupsFile("Avocado.wav", 300, old),
      CardGroupsFile("banana.jpg", 2000, today),
  };
  const struct {
    const char* what;
    int column;
    bool descending;
    std::vector<std::string> shown;
  } cases[] = {
      {"name", kCardSortName, false,
       {"[A]", "apple.JPG", "Avocado.wav", "[B]", "banana.jpg", "[Other]", "1.jpg"}},
      {"name, descending", kCardSortName, true,
       {"[Other]", "1.jpg", "[B]", "banana.jpg", "[A]", "apple.JPG", "Avocado.wav"}},
      {"type", kCardSortType, false, {"[JPG]", "1.jpg", "apple.JPG", "banana.jpg", "[WAV]", "Avocado.wav"}},
      {"size", kCardSortSize, false,
       {"[Zero]", "1.jpg", "[Very small]", "Avocado.wav", "banana.jpg", "[Large]", "apple.JPG"}},
      {"modification date", kCardSortModified, false,
       {"[2019]", "1.jpg", "Avocado.wav", "[Today]", "apple.JPG", "banana.jpg"}},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.what);
    // A fresh copy for each case, as GroupCardFiles is given the list itself and every case must
    // start from the same order.
    std::vector<CardFile> files = listed;
    const std::vector<CardRow> rows = GroupCardFiles(files, one.column, one.descending, now);
    // Descending turns round the groups only: apple.JPG still stands before Avocado.wav under [A].
    EXPECT_EQ(CardGroupsShown(rows, files), one.shown);
    ASSERT_EQ(files.size(), listed.size()) << "every file once";
  }
  std::vector<CardFile> none;
  EXPECT_TRUE(GroupCardFiles(none, kCardSortName, false, now).empty());
  // A file without a time falls into "Other".
  CardFile undated = listed[0];
  // Only lastWrite is cleared; created keeps its 2019 date and must not be used in its place.
  undated.lastWrite = FILETIME{};
  EXPECT_STREQ(CardGroupOf(undated, kCardSortModified, now).label, "Other");
}
