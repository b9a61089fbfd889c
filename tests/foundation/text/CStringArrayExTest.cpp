/*
 * Checks that InsertSorted puts a text at its place in an array already sorted without regard to
 * case, and returns the index it used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/CStringArrayEx.h"

namespace {

std::vector<std::string> Entries(const CStringArrayEx& array) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) out.emplace_back(array.GetAt(i).GetString());
  return out;
}

TEST(CStringArrayEx, InsertSortedIgnoresCaseAndGoesAfterEqualEntries) {
  const struct {
    const char* what;
    std::vector<const char*> before;
    const char* inserted;
    INT_PTR index;
  } rows[] = {
      {"after an equal entry in other case", {"a", "B", "c"}, "b", 2},
      {"into an empty array", {}, "x", 0},
      {"before everything", {"b", "c"}, "A", 0},
      {"after everything", {"a", "b"}, "Z", 2},
      {"after two equal entries", {"a", "A", "b"}, "a", 2},
  };
  for (const auto& row : rows) {
    CStringArrayEx array;
    // Add only appends, so the rows must list their entries in sorted order themselves.
    for (const char* entry : row.before) array.Add(entry);
    EXPECT_EQ(array.InsertSorted(row.inserted), row.index) << row.what;
    EXPECT_EQ(array.GetAt(row.index), CString(row.inserted)) << row.what;
    EXPECT_EQ(array.GetSize(), static_cast<INT_PTR>(row.before.size() + 1)) << row.what;
  }
  CStringArrayEx array;
  for (const char* entry : {"a", "B", "c"}) array.Add(entry);
  array.InsertSorted("b");
  // For the insertion "B" and "b" are equal, so the new entry lands behind the old one at index 2
  // and both keep their spelling.
  EXPECT_EQ(Entries(array), (std::vector<std::string>{"a", "B", "b", "c"}));
}

}  // namespace
