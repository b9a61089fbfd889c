// The batch rule of recording a burned backup: commit points, batches
// written again after a failed commit, and the end after four retries.
#include "burn/backup/BackupRecords.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

TEST(BackupRecords, CommitsInBatchesAndRewritesOnlyTheFailedOne) {
  struct Case {
    const char* what;
    int rows;
    int failingCommitAt;  // row index whose commit fails; -1 none
    int failures;         // how many times in a row it fails
    std::set<int> unwritable;
    std::vector<int> commitRows;  // rows (from 1) whose commits succeeded
    int writesOfRow22;
    int committed;
    bool complete;
  };
  const Case cases[] = {
      {"45 rows: after the 1st, 21st, 41st and 45th", 45, -1, 0, {}, {1, 21, 41, 45}, 1, 45, true},
      {"the 41st fails once: 22-41 again", 45, 40, 1, {}, {1, 21, 41, 45}, 2, 45, true},
      {"the 41st keeps failing: four retries, then the end", 45, 40, 100, {}, {1, 21}, 5, 21, false},
      {"the last batch fails once: only 42-45 again", 45, 44, 1, {}, {1, 21, 41, 45}, 1, 45, true},
      {"the very first commit is retried too", 3, 0, 1, {}, {1, 3}, 0, 3, true},
      {"a copy without its source is left out and reported", 25, -1, 0, {7}, {1, 21, 25}, 1, 24, false},
  };
  for (const Case& c : cases) {
    std::map<int, int> writes;
    std::vector<int> commits;
    int lastWritten = -1;
    int failuresLeft = c.failures;
    std::vector<int> progress;
    const BackupRecordOutcome outcome = RunBackupRecordBatches(
        c.rows,
        [&](int i) {
          ++writes[i];
          lastWritten = i;
          return c.unwritable.count(i) == 0;
        },
        [&] {
          if (lastWritten == c.failingCommitAt && failuresLeft > 0) {
            --failuresLeft;
            return false;
          }
          commits.push_back(lastWritten + 1);
          return true;
        },
        [&](int position) { progress.push_back(position); });
    EXPECT_EQ(commits, c.commitRows) << c.what;
    EXPECT_EQ(writes[21], c.writesOfRow22) << c.what;
    EXPECT_EQ(outcome.committed, c.committed) << c.what;
    EXPECT_EQ(outcome.complete, c.complete) << c.what;
    EXPECT_EQ(outcome.error.IsEmpty(), c.complete) << c.what;
    for (int position : progress) EXPECT_LE(position, 100) << c.what;
  }
}

}  // namespace
