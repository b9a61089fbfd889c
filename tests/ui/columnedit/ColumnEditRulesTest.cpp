/*
 * Checks two rules behind cell editing with tables of cases: which texts count as a small number,
 * and when a change to several files asks first and may remember the answer. No window is needed.
 */
#include <gtest/gtest.h>

#include "ui/columnedit/ColumnEditRules.h"

namespace {

TEST(ColumnEditRules, YearAndTrackTextsReadOnlyAsDecimalNumbersUpTo9999) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } rows[] = {
      {"0", true, 0},
      {"7", true, 7},
      {"1999", true, 1999},
      {"9999", true, 9999},
      {" 42 ", true, 42},
      {"010", true, 10},
      {"12345", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"-5", false, 0},
      {"0x10", false, 0},
      {"19a", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const auto& row : rows) {
    // Starts at a value that no accepted text yields, so a success that leaves it unset fails
    // below.
    int value = -1;
    EXPECT_EQ(column_edit::ReadSmallNumber(row.text, &value), row.ok) << '"' << row.text << '"';
    if (row.ok) {
      EXPECT_EQ(value, row.value) << row.text;
    }
  }
  int value = 0;
  EXPECT_FALSE(column_edit::ReadSmallNumber(nullptr, &value));
}

// The cases sit on both sides of each limit: 5 files go unasked and 6 ask, 40 still have a
// remember id and 41 get 0. An emptied value asks even for 3 files and gets 0 as well.
TEST(ColumnEditRules, ManyFilesAskAndAbove40OrEmptiedTheAnswerIsNeverRemembered) {
  const struct {
    int files;
    bool empty;
    bool ask;
    UINT rememberId;
  } rows[] = {
      {1, false, false, column_edit::kManyFilesQuestion},
      {3, false, false, column_edit::kManyFilesQuestion},
      {5, false, false, column_edit::kManyFilesQuestion},
      {6, false, true, column_edit::kManyFilesQuestion},
      {40, false, true, column_edit::kManyFilesQuestion},
      {41, false, true, 0},
      {1000, false, true, 0},
      {3, true, true, 0},
      {6, true, true, 0},
  };
  for (const auto& row : rows) {
    const column_edit::BatchQuestion q = column_edit::DecideBatchQuestion(row.files, row.empty);
    EXPECT_EQ(q.ask, row.ask) << row.files << (row.empty ? " emptied" : "");
    EXPECT_EQ(q.rememberId, row.rememberId) << row.files << (row.empty ? " emptied" : "");
  }
}

}  // namespace
